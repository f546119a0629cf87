#pragma once
// The finishing steps every importer shares: speed treatment of short-interval recordings, the
// moving-time recount, the copy of the import buffer into the profile series with the running
// totals, and the tour's classification.
//
// All of them work on the profile they are given, which during an import is the staging profile,
// so the current profile is only replaced once the whole import has succeeded.
#include <cstdint>

#include "model/profile_records.h"
#include "model/zone_seconds.h"

namespace alt {

// What the hand-over needs from the settings and the run state.
struct HandOverSettings {
  std::uint8_t sourceCode = 0;  // selects the climb dead band
  int hkf = 1;                  // climb filter, m
  HeartZoneBounds zones{133, 155, 156, 175, 176, 186};
};

// Smooths (`interpolate` off) or puts on a 20-second grid (`interpolate` on, the Z4SP setting) the
// `Speed` channel of the import buffer, points 0..lastIndex, and recomputes `MaxSpeed`. Periods
// other than 2, 5 and 10 s, and a tour whose last point has distance 0, are left alone.
void TreatSpeeds(TProfile& profile, int lastIndex, int period, bool interpolate);

// Seconds of points 1..lastIndex whose speed is 2 km/h or more, one period each.
int RecountMovingTime(const THRMType& buffer, int lastIndex, int period);

// Copies import points 0..lastIndex into the series and computes climb, descent, the altitude
// range and the zone seconds on the way; `LastIndex` becomes lastIndex. `MinAltitude` and
// `MaxAltitude` go on from the values the header holds (a cleared header: 5000 and -1000).
void HandOverToProfile(TProfile& profile, int lastIndex, const HandOverSettings& settings);

// `Category` and `Difficulty` from `Climb` and `AvgPulsePercent`.
void ClassifyImportedTour(THRMGenType& header);

// The chart's lowest altitude after an import whose lowest point is `minAltitude`: stepped down
// to the next of -200, -400, -600, -800 when the tour reaches below `currentBound`.
int LowerChartBound(int minAltitude, int currentBound);

}  // namespace alt
