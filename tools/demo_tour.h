#pragma once
// A made-up but plausible mountain tour for demonstrations, screenshots and benchmarks:
// about 80 km over two passes, recorded every 4 seconds, with heart rate, speed, cadence,
// temperature, road surfaces, waypoints, labels and percent markers. The same every time.
#include "model/options.h"
#include "model/profile_records.h"

namespace alt {

// Fills a cleared profile with the demo tour; `pointCount` 0 gives the natural length.
void BuildDemoTour(TProfile& profile, TOptions& options, int pointCount = 0);

}  // namespace alt
