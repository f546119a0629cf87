#pragma once
// The text export of a profile: one tab-separated line per point, Windows-1252, every line ending
// with CR LF (the last included), decimals with a point whatever the locale or the separator the
// program shows on screen.
//
//   Fahrzeit:  Uhrzeit:  Strecke:  Höhe:  Geschw:  Puls:  Temperatur:  Prozent:  Cadence:
#include <filesystem>
#include <string>

#include "model/profile_records.h"

namespace alt {

// The file's bytes for points 0..LastIndex; the riding time counts from the header's start time.
std::string BuildTextExport(const TProfile& profile);

// "Exporte" in the personal folder + the profile's file name with ".txt".
std::filesystem::path TextExportPath(const std::filesystem::path& personalFolder, const std::string& fileName);

inline constexpr char kTextExportDoneBegin[] = "\rTextdatei wurde im Verzeichnis\r\n";
inline constexpr char kTextExportDoneEnd[] = "\r\nerstellt.";

}  // namespace alt
