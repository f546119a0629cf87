/*
 * Writes a profile as tab-separated text and names the file it goes to. Each row feeds its clock
 * text to one RidingTimeColumn in point order, and decimals are written with '.' as the separator.
 */
#include "export/text_export.h"

#include <algorithm>

#include "export/export_columns.h"
#include "model/time_arithmetic.h"
#include "platform/cp1252.h"
#include "platform/number_format.h"

namespace alt {

std::string BuildTextExport(const TProfile& p) {
  const int last = std::clamp(p.LastIndex, 0, kProfileSlots - 1);
  const TDKPType& s = p.series;
  // The head is UTF-8 in the source, so it is converted to give "Höhe" in Windows-1252 like the
  // rest of the file.
  std::string out = utf8ToCp1252("Fahrzeit:\tUhrzeit:\tStrecke:\tHöhe:\tGeschw:\tPuls:\tTemperatur:\tProzent:\tCadence:");
  out += "\r\n";
  RidingTimeColumn riding(ClockToSeconds(p.header.StartTime).value_or(0));
  for (int i = 0; i <= last; ++i) {
    out += riding.Next(s.TimeText[i]);
    out += '\t';
    // The clock text is copied as it stands in the record, without conversion.
    out += s.TimeText[i];
    out += '\t';
    out += formatFixed(s.Distance[i], 2, '.');
    out += '\t';
    out += std::to_string(s.Altitude[i]);
    out += '\t';
    out += formatFixed(s.Speed[i], 1, '.');
    out += '\t';
    out += std::to_string(s.Pulse[i]);
    out += '\t';
    out += formatFixed(s.Temperature[i], 1, '.');
    out += '\t';
    out += formatFixed(GradientAt(s, i), 1, '.');
    out += '\t';
    out += std::to_string(s.Cadence[i]);
    out += "\r\n";
  }
  return out;
}

std::filesystem::path TextExportPath(const std::filesystem::path& personalFolder, const std::string& fileName) {
  // Only the name part is kept: "Tour 1.alp" gives "Exporte/Tour 1.txt" in the personal folder.
  std::filesystem::path name = std::filesystem::path(fileName).filename();
  name.replace_extension(".txt");
  return personalFolder / "Exporte" / name;
}

}  // namespace alt
