/*
 * Holds a profile's percent markers as editable text rows. FromProfile copies profile slots
 * 1..MarkerCount into rows. setCell, deleteRow and the shift methods change only these texts.
 * validate checks the whole table, and writeBack, which refuses on any fault, converts the texts
 * back into the profile's slots. Heights are whole numbers in the 32-bit range throughout.
 */
#include "editors/marker_table.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/cp1252.h"
#include "platform/number_format.h"

namespace alt {
namespace {

std::string Clean(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  return out;
}

std::optional<std::int32_t> Height(std::string_view text) {
  const auto v = parseInteger(text);
  // parseInteger's result is kept only when it fits the 32-bit height slot.
  if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(*v);
}

std::string RowName(int r) { return "Zeile " + std::to_string(r + 1); }

}  // namespace

MarkerTable MarkerTable::FromProfile(const TProfile& p) {
  MarkerTable t;
  // Slot 0 holds no row: markers run from slot 1, and a count above kMaxMarkers is read as
  // kMaxMarkers.
  const int n = std::clamp<int>(p.MarkerCount, 0, kMaxMarkers);
  for (int i = 1; i <= n; ++i) {
    const TDKPType& s = p.series;
    t.rows_.push_back({formatFixed(s.MarkerPos[i], 2), std::to_string(s.MarkerHeight[i]), cp1252ToUtf8(s.MarkerText[i])});
  }
  return t;
}

std::string MarkerTable::cell(int r, int column) const {
  switch (column) {
    case kMarkerNumber: return std::to_string(r + 1);
    case kMarkerPos: return rows_[r].pos;
    case kMarkerHeight: return rows_[r].height;
    case kMarkerText: return rows_[r].text;
    default: return {};
  }
}

bool MarkerTable::setCell(int r, int column, std::string_view text) {
  if (r < 0 || r >= rowCount()) return false;
  MarkerRow& row = rows_[r];
  switch (column) {
    // Position and height lose their surrounding blanks; the text keeps them.
    case kMarkerPos: row.pos = Clean(trim(text)); return true;
    case kMarkerHeight: row.height = Clean(trim(text)); return true;
    case kMarkerText: row.text = Clean(text); return true;
    default: return false;
  }
}

void MarkerTable::deleteRow(int r) {
  if (r >= 0 && r < rowCount()) rows_.erase(rows_.begin() + r);
}

int MarkerTable::firstHeight() const {
  if (rows_.empty()) return 0;
  return Height(rows_[0].height).value_or(0);
}

std::optional<MarkerCellFault> MarkerTable::heightFault(int from) const {
  // Empty heights pass here because the shifts count them as 0; only a non-empty cell that is no
  // whole number is a fault.
  for (int r = std::max(from, 0); r < rowCount(); ++r)
    if (!rows_[r].height.empty() && !Height(rows_[r].height))
      return MarkerCellFault{r, kMarkerHeight, "\"" + rows_[r].height + "\" ist kein gültiger ganzzahliger Wert (" + RowName(r) + ")."};
  return std::nullopt;
}

std::optional<MarkerCellFault> MarkerTable::shiftAll(int spin) {
  if (rows_.empty()) return std::nullopt;
  if (auto fault = heightFault(0)) return fault;
  // Example: heights 100, 150 and empty with spin 120 give a delta of 20 and become 120, 170 and
  // 20. The results are clamped to the 32-bit range.
  const long long delta = static_cast<long long>(spin) - Height(rows_[0].height).value_or(0);
  for (MarkerRow& row : rows_)
    row.height = std::to_string(std::clamp<long long>(Height(row.height).value_or(0) + delta, INT32_MIN, INT32_MAX));
  return std::nullopt;
}

std::optional<MarkerCellFault> MarkerTable::shiftFrom(int r, const std::optional<std::string>& answer) {
  if (r < 0 || r >= rowCount()) return std::nullopt;
  if (auto fault = heightFault(r)) return fault;
  long long delta = 0;
  // Without an answer the delta stays 0, so the loop below only rewrites empty cells as "0".
  if (answer) {
    const auto v = Height(*answer);
    if (!v) return std::nullopt;
    delta = static_cast<long long>(*v) - Height(rows_[r].height).value_or(0);
  }
  for (int i = r; i < rowCount(); ++i)
    rows_[i].height = std::to_string(std::clamp<long long>(Height(rows_[i].height).value_or(0) + delta, INT32_MIN, INT32_MAX));
  return std::nullopt;
}

std::optional<MarkerCellFault> MarkerTable::validate() const {
  // Each row is checked for position, then height, then text. Unlike heightFault, an empty height
  // is a fault here.
  for (int r = 0; r < rowCount(); ++r) {
    const MarkerRow& row = rows_[r];
    if (!parseDecimal(row.pos))
      return MarkerCellFault{r, kMarkerPos, "\"" + row.pos + "\" ist kein gültiger Gleitkommawert (" + RowName(r) + ")."};
    if (!Height(row.height))
      return MarkerCellFault{r, kMarkerHeight, "\"" + row.height + "\" ist kein gültiger ganzzahliger Wert (" + RowName(r) + ")."};
    if (trim(row.text).empty())
      return MarkerCellFault{r, kMarkerText, "Der %-Wert in " + RowName(r) +
                                                 " ist leer. Geben Sie einen Text ein oder löschen Sie die Zeile."};
  }
  return std::nullopt;
}

bool MarkerTable::writeBack(TProfile& p) const {
  // A fault or more rows than kMaxMarkers refuses before any slot is touched, so the parse results
  // dereferenced below are known to exist.
  if (validate() || rowCount() > kMaxMarkers) return false;
  TDKPType& s = p.series;
  const int n = rowCount();
  for (int i = 1; i <= n; ++i) {
    const MarkerRow& row = rows_[i - 1];
    s.MarkerPos[i] = *parseDecimal(row.pos);
    s.MarkerHeight[i] = *Height(row.height);
    s.MarkerText[i] = utf8ToCp1252(row.text);
  }
  // Slots after the last row are zeroed, so no marker from before the edit survives.
  for (int i = n + 1; i < kMarkerSlots; ++i) {
    s.MarkerPos[i] = 0;
    s.MarkerHeight[i] = 0;
    s.MarkerText[i].clear();
  }
  if (n == 0) s.MarkerText[0].clear();
  p.MarkerCount = static_cast<std::uint16_t>(n);
  return true;
}

}  // namespace alt
