#pragma once
// The text exports the XT import library makes of XT tour files, read as a tour:
//
//   0 "XTFile"   1 "4"   2 header: "4", start altitude, start date, start time, mode, end date,
//   end time, distance, duration, count   3 total distance   4 record count
//   5.. data lines: elapsed s, time of day s (not wrapped at midnight), distance × 100,
//       speed × 100, heart rate, altitude m, marker flag, cadence, temperature
//
// Points are 20 s apart. A data line that does not read is skipped.
#include <string_view>

#include "import/tour_read_result.h"
#include "model/profile_records.h"

namespace alt {

inline constexpr char kXTTextMark[] = "XTFile";

// Reads the file's text into `staged` (cleared) and hands the tour over there. NoData when the
// header line does not read or fewer than two data lines do.
TourReadResult ReadXTTextExport(std::string_view text, TProfile& staged, const DecodeSettings& settings,
                                IDecodeHost& host);

}  // namespace alt
