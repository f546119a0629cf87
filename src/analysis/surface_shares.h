#pragma once
// The distance page of the analysis window: the kilometres ridden on each of the four road
// surfaces and their shares of the tour, as a table and a pie.
#include <array>
#include <string>

#include "model/options.h"
#include "model/profile_records.h"

namespace alt {

inline constexpr int kSurfaceNames = 4;
inline constexpr const char* kSurfaceDiagramTitle = "Wegeverteilung";
inline constexpr const char* kSurfaceCopyTitle = "WEGEVERTEILUNG:";

struct SurfaceRow {
  std::string caption;  // the surface's name + ":", or "Total:" (UTF-8)
  std::string km;       // "12,34 km"
  std::string share;    // "45,6 %"
};

struct SurfacePage {
  std::array<SurfaceRow, kSurfaceNames + 1> rows;  // four surfaces, then the total
  std::array<double, kSurfaceNames> kilometres{};
  std::array<int, kSurfaceNames> percents{};       // whole percents of the pie
  bool fullPie = false;                            // no distance: one full circle
};

// The surface names are the user's ("Straße", "Forstweg", "Schotter", "Trail" when new).
SurfacePage BuildSurfacePage(const TProfile& profile, const TOptions& options);

}  // namespace alt
