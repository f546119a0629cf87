#pragma once
// The length of the tour and the distance step of the chart's x axis that suits it.
#include "model/profile_records.h"

namespace alt {

// The last point's distance when the series starts beyond 0, otherwise `TotalDistance`.
double TourLength(const TProfile& profile);

// km per grid step for a tour of `km`, rounded to whole km (halves to the even neighbour):
// up to 20 → 1, 30 → 2, 60 → 5, 150 → 10, 250 → 20, 500 → 25; nothing, or more → 50.
double AxisStepForDistance(double km);

}  // namespace alt
