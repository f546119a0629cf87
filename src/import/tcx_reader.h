#pragma once
// Training Center (TCX) files read as a tour: the track points of the first activity (or, in a
// file of courses, the first course) in order, with time, altitude, the distance the file states
// (measured along the positions where it states none), heart rate and cadence. The notes of a
// lap become the label of the lap's first point.
#include <string_view>

#include "import/tour_read_result.h"
#include "model/profile_records.h"

namespace alt {

bool LooksLikeTcx(std::string_view bytes);

// Damaged for XML that does not read, NoData for a file without track points.
TourReadResult ReadTcxTour(std::string_view bytes, TProfile& staged, const TourReadSettings& settings,
                           IDecodeHost& host);

}  // namespace alt
