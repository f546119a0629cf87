#pragma once
// Time spent in the five heart-rate zones and how the page "Intensitätszonen" presents it.
// Zone membership itself (ZoneOf) lives with the profile, which counts the seconds on import.
#include <array>
#include <cstdint>
#include <string>

#include "model/options.h"
#include "model/profile_records.h"
#include "model/zone_seconds.h"

namespace alt {

// Zone seconds from the points with the current user's limits.
void ComputeZoneTimes(TProfile& profile, const TOptions& options);
// The same; the name the profile loader uses when "HF-Zonen neuberechnen" (PN) is on.
void RecomputeZoneSeconds(TProfile& profile, const TOptions& options);
// Before the page is shown or after the limits were edited: recompute only when PN is on.
// Returns whether it did.
bool RecomputeZoneSecondsIfSet(TProfile& profile, const TOptions& options);

// Seconds of zone 1..5 out of the profile's counters.
std::int32_t ZoneSecondsOf(const TProfile& profile, int zone);

// "< 133", "133-155", "156-175", "176-186", "> 186".
std::string ZoneLabel(int zone, const HeartZoneBounds& bounds);

// A duration text with a "0" put in front when it has 7 characters or fewer ("1:02:03").
std::string ShownDuration(const std::string& totalTime);

// zone seconds × 100 / total seconds, rounded; 0 when the tour has no duration.
int ZonePercent(long long zoneSeconds, long long totalSeconds);

inline constexpr int kZoneBarWidth = 418;
inline constexpr int kZoneBarHeight = 20;

// One zone's part of the stacked bar, in pixels [left, right).
struct BarSegment {
  int left = 0;
  int right = 0;
  bool operator==(const BarSegment&) const = default;
};

// Side by side from the left, each starting at the earlier percentages × width / 100. The zone
// seconds come from interval × points and the total from the duration text, so the sum can pass
// 100: what lies beyond the bar is cut off.
std::array<BarSegment, kZoneCount> ZoneBarSegments(const std::array<int, kZoneCount>& percents,
                                                   int width = kZoneBarWidth);

struct IntensityZoneRow {
  std::string label;
  std::string name;
  std::string time;  // hh:mm:ss
  int percent = 0;
};

// Everything the page shows.
struct IntensityZones {
  std::string duration;
  std::array<IntensityZoneRow, kZoneCount> rows;
  std::array<int, kZoneCount> percents{};
  std::string percentSumText;  // e.g. "100%"; need not say 100 when heart rates fell into gaps
};

IntensityZones IntensityZonesOf(const TProfile& profile, const TOptions& options);

}  // namespace alt
