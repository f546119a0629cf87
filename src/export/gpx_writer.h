#pragma once
// A tour as GPX 1.1: a track of one segment when the tour has times, a route when it has none.
// Elevation and time go into the standard elements; heart rate, cadence and air temperature into
// the Garmin track-point extension (v1) that common GPX readers understand. A point label becomes
// the point's name. Channels a point did not record (heart rate 0, cadence 0, temperature -39 °C
// or below) are left out.
#include <string>

#include "model/profile_records.h"

namespace alt {

struct GpxWriteOptions {
  int utcOffsetSeconds = 0;  // local clock time minus UTC at the start
};

std::string BuildGpx(const TProfile& profile, const GpxWriteOptions& options);

}  // namespace alt
