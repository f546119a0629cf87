/*
 * Adds each pulse sample's interval to the profile counter of its heart-rate zone: ZoneOf
 * classifies the pulse against six bounds, and CounterOfZone maps the zone to the counter.
 */
#include "model/zone_seconds.h"

namespace alt {

int ZoneOf(int hr, const HeartZoneBounds& b) {
  if (hr == 0 || hr < b[0]) return 1;
  if (hr <= b[1]) return 2;
  // With bounds 100..120, 130..150 and 160..180, a pulse of 125 or 155 matches no branch and gets
  // kNoZone, so it adds to no counter.
  if (hr >= b[2] && hr <= b[3]) return 3;
  if (hr >= b[4] && hr <= b[5]) return 4;
  if (hr > b[5]) return 5;
  return kNoZone;
}

ZoneCounter CounterOfZone(int zone) {
  static constexpr ZoneCounter kCounters[kZoneCount] = {kBelowZone1, kInZone1, kInZone2, kInZone3, kAboveZone3};
  // zone must be 1..5.
  return kCounters[zone - 1];
}

void ComputeZoneSeconds(TProfile& p, const HeartZoneBounds& bounds) {
  p.ZoneSeconds.fill(0);
  const int interval = p.header.Interval;
  for (int i = 0; i <= p.LastIndex; ++i) {
    const int zone = ZoneOf(p.series.Pulse[i], bounds);
    if (zone != kNoZone) p.ZoneSeconds[CounterOfZone(zone)] += interval;
  }
}

}  // namespace alt
