#pragma once
// GPX 1.0 and 1.1 files read as a tour: the track points of every track and segment in order, or,
// when the file has no track, the points of its first route. Elevation and time come from the
// standard elements, heart rate, cadence and air temperature from the track-point extensions
// (any namespace: elements named "hr", "cad", "atemp"), the label from the point's name. The
// distance is measured along the positions.
#include <string_view>

#include "import/tour_read_result.h"
#include "model/profile_records.h"

namespace alt {

// True when the start of the file looks like GPX (a "<gpx" element near the top).
bool LooksLikeGpx(std::string_view bytes);

// Damaged for XML that does not read, NoData for a file without track or route points.
TourReadResult ReadGpxTour(std::string_view bytes, TProfile& staged, const TourReadSettings& settings,
                           IDecodeHost& host);

}  // namespace alt
