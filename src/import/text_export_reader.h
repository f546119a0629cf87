#pragma once
// The program's own tab-separated text exports, read back as a tour. Line 1 is a header whose
// first field names the layout; every further line is a point:
//
//   "Zeit:"      time of day, distance km, altitude m, speed km/h, heart rate, temperature °C
//   "Fahrzeit:"  ride time, time of day, distance, altitude, speed, heart rate, temperature
//
// Further fields (the export writes gradient and cadence) are ignored. Decimals carry the
// separator the user chose for text imports; a line that does not read is skipped.
#include <string_view>

#include "import/tour_read_result.h"
#include "model/profile_records.h"

namespace alt {

inline constexpr char kTextExportTimeHeader[] = "Zeit:";
inline constexpr char kTextExportRideTimeHeader[] = "Fahrzeit:";

// Reads the file's text into `staged` (cleared) and hands the tour over there. The whole file,
// header line included, may hold at most as many lines as an import may bring points.
TourReadResult ReadTextExport(std::string_view text, TProfile& staged, const TourReadSettings& settings,
                              IDecodeHost& host);

}  // namespace alt
