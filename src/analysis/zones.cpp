/*
 * Turns the profile's zone-second counters into what the intensity-zone page shows. The compute
 * entry points pass the user's heart-rate bounds to ComputeZoneSeconds. IntensityZonesOf labels
 * each zone from the bounds and gives its time as a clock text and as a rounded share of the
 * tour's duration.
 */
#include "analysis/zones.h"

#include <algorithm>

#include "model/rounding.h"
#include "model/time_arithmetic.h"

namespace alt {

void ComputeZoneTimes(TProfile& p, const TOptions& o) { ComputeZoneSeconds(p, o.personal.HFZones); }

void RecomputeZoneSeconds(TProfile& p, const TOptions& o) { ComputeZoneTimes(p, o); }

bool RecomputeZoneSecondsIfSet(TProfile& p, const TOptions& o) {
  if (o.PN == 0) return false;
  ComputeZoneTimes(p, o);
  return true;
}

std::int32_t ZoneSecondsOf(const TProfile& p, int zone) { return p.ZoneSeconds[CounterOfZone(zone)]; }

std::string ZoneLabel(int zone, const HeartZoneBounds& b) {
  auto range = [](int from, int to) { return std::to_string(from) + "-" + std::to_string(to); };
  switch (zone) {
    // With bounds 133,155,156,175,176,186, zone 3 reads its own pair and shows "156-175".
    case 1: return "< " + std::to_string(b[0]);
    case 2: return range(b[0], b[1]);
    case 3: return range(b[2], b[3]);
    case 4: return range(b[4], b[5]);
    default: return "> " + std::to_string(b[5]);
  }
}

std::string ShownDuration(const std::string& totalTime) {
  // "1:02:03" becomes "01:02:03"; an 8-character text stays as it is.
  return totalTime.size() <= 7 ? "0" + totalTime : totalTime;
}

int ZonePercent(long long zoneSeconds, long long totalSeconds) {
  if (totalSeconds <= 0) return 0;
  return static_cast<int>(RoundedQuotient(zoneSeconds * 100, totalSeconds));
}

std::array<BarSegment, kZoneCount> ZoneBarSegments(const std::array<int, kZoneCount>& percents, int width) {
  std::array<BarSegment, kZoneCount> segments;
  long long before = 0;
  auto clip = [width](long long x) { return static_cast<int>(std::clamp<long long>(x, 0, width)); };
  for (int z = 0; z < kZoneCount; ++z) {
    const long long after = before + percents[z];
    // The edges come from the running sum, so the segments leave no gaps. With width 418, 30% then
    // 25% give [0,125) and [125,229).
    segments[z] = {clip(before * width / 100), clip(after * width / 100)};
    before = after;
  }
  return segments;
}

IntensityZones IntensityZonesOf(const TProfile& p, const TOptions& o) {
  IntensityZones z;
  z.duration = ShownDuration(p.header.TotalTime);
  // An unreadable duration counts as 0, which makes every percentage 0.
  const long long total = ClockToSeconds(z.duration).value_or(0);
  int sum = 0;
  for (int zone = 1; zone <= kZoneCount; ++zone) {
    IntensityZoneRow& row = z.rows[zone - 1];
    const std::int32_t seconds = ZoneSecondsOf(p, zone);
    row.label = ZoneLabel(zone, o.personal.HFZones);
    row.name = o.Zones[zone - 1];
    row.time = SecondsToClock(seconds);
    row.percent = ZonePercent(seconds, total);
    z.percents[zone - 1] = row.percent;
    sum += row.percent;
  }
  z.percentSumText = std::to_string(sum) + "%";
  return z;
}

}  // namespace alt
