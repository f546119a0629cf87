#pragma once
// A tour as comma-separated values for spreadsheets and scripts: UTF-8, CR LF line ends, a
// header line naming each column with its unit, decimals with a point whatever the locale. A
// channel the point did not record (heart rate 0, cadence 0, temperature -39 °C or below) is an
// empty field; a label with a comma, quote or line end is quoted.
#include <string>

#include "model/profile_records.h"

namespace alt {

inline constexpr char kCsvHeader[] =
    "Uhrzeit,Strecke (km),Höhe (m),Geschwindigkeit (km/h),Puls (1/min),Temperatur (°C),"
    "Trittfrequenz (1/min),Steigung (%),Bezeichnung";

std::string BuildCsv(const TProfile& profile);

}  // namespace alt
