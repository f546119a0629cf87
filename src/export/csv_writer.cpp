/*
 * Writes each point from 0 to LastIndex, clamped into the profile's slots, as one CSV line in the
 * header's column order. The CP1252 texts are turned into UTF-8, and numbers get a point as the
 * decimal separator.
 */
#include "export/csv_writer.h"

#include <algorithm>

#include "export/export_columns.h"
#include "export/markup_text.h"
#include "platform/cp1252.h"
#include "platform/number_format.h"

namespace alt {
namespace {

void appendField(std::string& out, std::string_view utf8) {
  // A field is quoted only when needed, with each inner quote doubled: Pass "Nord" becomes "Pass
  // ""Nord""".
  if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += utf8;
    return;
  }
  out += '"';
  for (char c : utf8) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

std::string BuildCsv(const TProfile& p) {
  // Clamped, so a negative LastIndex still writes point 0.
  const int last = std::clamp(p.LastIndex, 0, kProfileSlots - 1);
  const TDKPType& s = p.series;
  std::string out;
  // Reserves about 64 bytes per line plus room for the header.
  out.reserve(static_cast<std::size_t>(last + 1) * 64 + 256);
  out += kCsvHeader;
  out += "\r\n";
  for (int i = 0; i <= last; ++i) {
    appendField(out, cp1252ToUtf8(s.TimeText[i]));
    out += ',';
    out += formatFixed(s.Distance[i], 2, '.');
    out += ',';
    AppendInteger(out, s.Altitude[i]);
    out += ',';
    out += formatFixed(s.Speed[i], 1, '.');
    out += ',';
    if (s.Pulse[i] > 0) AppendInteger(out, s.Pulse[i]);
    out += ',';
    // Only temperatures above -39 are written.
    if (s.Temperature[i] > -39.0) out += formatFixed(s.Temperature[i], 1, '.');
    out += ',';
    if (s.Cadence[i] > 0) AppendInteger(out, s.Cadence[i]);
    out += ',';
    out += formatFixed(GradientAt(s, i), 1, '.');
    out += ',';
    appendField(out, cp1252ToUtf8(s.PointLabel[i]));
    out += "\r\n";
  }
  return out;
}

}  // namespace alt
