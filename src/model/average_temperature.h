#pragma once
#include "model/profile_records.h"

namespace alt {

inline constexpr float kTemperatureNotGiven = -40;

// Mean of `Temperature` over all points, kept in `AvgTemperature`; a profile of fewer than two
// points has none. Points whose sensor recorded nothing (-39 °C and below) take part like any
// other: diary entries were always filled with this mean.
void AverageTemperature(TProfile& profile);

}  // namespace alt
