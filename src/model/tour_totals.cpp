/*
 * Recomputes a profile's derived totals after its points changed: one pass over the altitudes
 * gives climb, descent and range, then the zone seconds, the tour class and the x-axis step follow
 * in that order.
 */
#include "model/tour_totals.h"

#include <algorithm>

#include "model/climb.h"
#include "model/tour_classification.h"
#include "model/tour_length.h"
#include "model/zone_seconds.h"

namespace alt {
namespace {

void recomputeClimbAndRange(TProfile& p, const TOptions& o) {
  const TDKPType& s = p.series;
  ClimbState climb = StartClimb(ClimbDeadBand(o.SourceCode, o.StoredSourceCode, o.HKF), s.Altitude[0]);
  std::int32_t low = s.Altitude[0], high = s.Altitude[0];
  for (int i = 0; i <= p.LastIndex; ++i) {
    ClimbStep(s.Altitude[i], climb);
    low = std::min(low, s.Altitude[i]);
    high = std::max(high, s.Altitude[i]);
  }
  p.header.Climb = static_cast<std::int32_t>(climb.climb);
  p.header.Descent = static_cast<std::int32_t>(climb.descent);
  p.header.MinAltitude = low;
  p.header.MaxAltitude = high;
}

}  // namespace

void RecomputeTourTotals(TProfile& p, TOptions& o) {
  recomputeClimbAndRange(p, o);
  ComputeZoneSeconds(p, o.personal.HFZones);
  // The classification reads the Climb just written by recomputeClimbAndRange, so that call must
  // stay first.
  const TourClass c = ClassifyTour(p.header.Climb, p.header.AvgPulsePercent);
  p.header.Category = c.category;
  p.header.Difficulty = c.difficulty;
  o.XSkala = AxisStepForDistance(TourLength(p));
}

}  // namespace alt
