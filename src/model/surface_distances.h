#pragma once
// The distance ridden on each road surface. A surface code on a point starts that surface there
// and holds until the next code.
#include <array>

#include "model/profile_records.h"

namespace alt {

inline constexpr int kSurfaceCodes = 5;

// Kilometres indexed by surface code 1..5; slot 0 stays 0. The stretch before the first code
// counts as surface 1. A code outside 1..5 (a damaged file) is no surface change.
using SurfaceDistanceTable = std::array<double, kSurfaceCodes + 1>;

SurfaceDistanceTable SurfaceDistances(const TProfile& profile);

}  // namespace alt
