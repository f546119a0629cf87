/*
 * Backs the coordinate editor: each profile point becomes a row of texts that the editor changes
 * and checks in place, while the point number and gradient are computed on reading. commitRow and
 * calibrateKm keep distances from running backwards, and deleteRow and the calibrations shift all
 * later rows. Operations that change the data's shape set reshaped_, and the speed filter also
 * sets speedFiltered_. PointListText and the find methods read the same rows.
 */
#include "editors/point_table.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "editors/row_change.h"
#include "platform/cp1252.h"
#include "platform/number_format.h"

namespace alt {
namespace {

// "0.00" as formatFixed writes it. Opening the editor formats two such numbers for each of up to
// 25001 points, so the common case is done here with whole numbers; values close to a half
// hundredth, negative ones and huge ones go to formatFixed, whose rounding decides there.
std::string Hundredths(double v) {
  const double x = v * 100;
  // Negative, NaN and very large values go to formatFixed; below 1e12 the rounded hundredths fit a
  // long long.
  if (!(x >= 0 && x < 1e12)) return formatFixed(v, 2);
  const double below = std::floor(x);
  if (std::abs(x - below - 0.5) < 1e-4) return formatFixed(v, 2);
  // Example: 3.14159 gives x = 314.159, which rounds to 314 and is written digit by digit from the
  // end as "3,14".
  long long n = static_cast<long long>(x - below < 0.5 ? below : below + 1);
  char buf[32];
  char* end = buf + sizeof buf;
  char* p = end;
  for (int i = 0; i < 2; ++i, n /= 10) *--p = static_cast<char>('0' + n % 10);
  *--p = ',';
  do {
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  return std::string(p, end);
}

std::string Km(double km) { return Hundredths(km); }
std::string Whole(long long v) { return std::to_string(v); }
std::string CodeText(int code) { return code == 0 ? std::string("-") : std::to_string(code); }

// A comment goes into one tab-separated line of the profile file.
std::string CleanComment(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  return out;
}

bool Editable(int column) { return column >= kColPulse && column < kPointColumns; }

std::string* Field(PointRow& row, int column) {
  switch (column) {
    case kColPulse: return &row.pulse;
    case kColSpeed: return &row.speed;
    case kColKm: return &row.km;
    case kColAltitude: return &row.altitude;
    case kColSurface: return &row.surface;
    case kColSymbol: return &row.symbol;
    case kColComment: return &row.comment;
    default: return nullptr;
  }
}

}  // namespace

std::string PointListText(const PointTable& t) {
  static const char* const kHeader = "Punkt\t%\tP/Min\tkm/h\tkm\tH\xf6he\tKommentar\r\n";
  std::string out = kHeader;
  for (int r = 0; r < t.rowCount(); ++r) {
    // Cells are taken as displayed, including the computed point number and gradient. Only the
    // comment is converted to Windows-1252, and it loses a leading ";".
    for (int c : {kColPoint, kColGradient, kColPulse, kColSpeed, kColKm, kColAltitude}) out += t.cell(r, c) + '\t';
    std::string_view comment = t.row(r).comment;
    if (!comment.empty() && comment[0] == ';') comment.remove_prefix(1);
    out += utf8ToCp1252(comment);
    out += "\r\n";
  }
  return out;
}

std::optional<double> CellNumber(std::string_view text) { return parseDecimal(text); }

std::optional<long long> CellWhole(std::string_view text) { return parseInteger(text); }

int CellCode(std::string_view text, int limit) {
  // Reads the leading digits only when the first is 1..9 and stops at the first non-digit: "12a"
  // gives 12, while a value over `limit`, "0" or text gives 0.
  if (text.empty() || text[0] < '1' || text[0] > '9') return 0;
  long long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    v = v * 10 + (c - '0');
    if (v > limit) return 0;
  }
  return static_cast<int>(v);
}

PointTable PointTable::FromProfile(const TProfile& p, bool empty) {
  PointTable t;
  if (empty) {
    PointRow row;
    row.km = "0";
    row.altitude = "0";
    t.rows_.push_back(std::move(row));
    return t;
  }
  const TDKPType& s = p.series;
  // A profile yields at least one row and never more than kProfileSlots.
  const int n = std::clamp(p.LastIndex + 1, 1, kProfileSlots);
  t.rows_.resize(n);
  for (int i = 0; i < n; ++i) {
    PointRow& row = t.rows_[i];
    row.pulse = Whole(s.Pulse[i]);
    row.speed = Hundredths(s.Speed[i]);
    row.km = Km(s.Distance[i]);
    row.altitude = Whole(s.Altitude[i]);
    row.surface = CodeText(s.Surface[i]);
    row.symbol = CodeText(s.Symbol[i]);
    row.comment = cp1252ToUtf8(s.PointLabel[i]);
    row.time = s.TimeText[i];
    row.daySeconds = s.DaySeconds[i];
    row.temperature = s.Temperature[i];
    row.cadence = s.Cadence[i];
  }
  return t;
}

void PointTable::replaceRows(int first, size_t remove, const std::vector<PointRow>& insert) {
  ReplaceRows(rows_, first, remove, insert);
}

std::optional<double> PointTable::gradient(int r) const {
  if (r == 0) return 0.0;
  const auto a1 = CellWhole(rows_[r].altitude), a0 = CellWhole(rows_[r - 1].altitude);
  const auto d1 = CellNumber(rows_[r].km), d0 = CellNumber(rows_[r - 1].km);
  if (!a1 || !a0 || !d1 || !d0) return std::nullopt;
  const double metres = (*d1 - *d0) * 1000;
  // Example: from 0.5 to 0.6 km (100 m), with altitudes 200 and 205 m, gives 5 %. Two rows at the
  // same distance give 0 instead of dividing by zero.
  if (std::abs(metres) < 1e-9) return 0.0;
  return static_cast<double>(*a1 - *a0) * 100 / metres;
}

std::string PointTable::cell(int r, int column) const {
  if (column == kColPoint) return Whole(r + 1);
  if (column == kColGradient) {
    const auto g = gradient(r);
    return g ? formatFixed(*g, 1) : std::string("n.a.");
  }
  // const_cast only lets the shared Field lookup run; the field is read, not changed.
  return *Field(const_cast<PointRow&>(rows_[r]), column);
}

bool PointTable::setCell(int r, int column, std::string_view text) {
  if (!Editable(column) || r < 0 || r >= rowCount()) return false;
  std::string* field = Field(rows_[r], column);
  *field = column == kColComment ? CleanComment(text) : CleanComment(trim(text));
  if (column == kColKm) reshaped_ = true;
  return true;
}

void PointTable::commitRow(int r) {
  if (r < 0 || r >= rowCount()) return;
  PointRow& row = rows_[r];
  if (r == 0) {
    row.km = "0";
  } else {
    const double prev = CellNumber(rows_[r - 1].km).value_or(0);
    const double own = CellNumber(row.km).value_or(0);
    const std::optional<double> next = r + 1 < rowCount() ? CellNumber(rows_[r + 1].km) : std::nullopt;
    if (prev > own) {
      // Example: previous 5, own 3, next 5.5: the lift to 6 is capped at 5.5.
      double lifted = prev + 1;
      // The next row's distance caps the lift, but never below the previous row's: distances
      // only ever grow along the table.
      if (next && *next < lifted) lifted = std::max(*next, prev);
      row.km = Km(lifted);
      reshaped_ = true;
    } else if (r + 2 < rowCount() && next && *next < own) {
      row.km = Km(std::max(*next, prev));
      reshaped_ = true;
    }
  }
  const PointRow* above = r > 0 ? &rows_[r - 1] : nullptr;
  for (int column : {kColAltitude, kColPulse, kColSpeed}) {
    std::string* field = Field(row, column);
    // An empty altitude, pulse or speed takes the value of the row above, or "0" on row 0.
    if (field->empty()) *field = above ? *Field(const_cast<PointRow&>(*above), column) : "0";
  }
}

PointRow PointTable::blankRowNear(int r) const {
  PointRow blank;
  // Surface and symbol stay empty; appendRow and deleteRow set them to "-" themselves.
  blank.surface.clear();
  blank.symbol.clear();
  // A new point shares the clock time of its neighbour: time never runs backwards.
  const PointRow& near = rows_[std::clamp(r > 0 ? r - 1 : 0, 0, rowCount() - 1)];
  blank.time = near.time;
  blank.daySeconds = near.daySeconds;
  blank.temperature = near.temperature;
  return blank;
}

bool PointTable::insertRow(int r) {
  if (rowCount() >= kProfileSlots) return false;
  r = std::clamp(r, 0, rowCount());
  rows_.insert(rows_.begin() + r, blankRowNear(r));
  reshaped_ = true;
  return true;
}

bool PointTable::appendRow() {
  if (rowCount() >= kProfileSlots) return false;
  // The new last row continues one kilometre past the old last row and keeps its altitude, pulse
  // and speed.
  const PointRow& last = rows_.back();
  PointRow row = blankRowNear(rowCount());
  row.km = Km(CellNumber(last.km).value_or(0) + 1);
  row.altitude = last.altitude;
  row.pulse = last.pulse;
  row.speed = last.speed;
  row.surface = "-";
  row.symbol = "-";
  rows_.push_back(std::move(row));
  reshaped_ = true;
  return true;
}

void PointTable::deleteRow(int r) {
  if (r < 0 || r >= rowCount()) return;
  reshaped_ = true;
  if (rowCount() == 1) {
    PointRow row = blankRowNear(0);
    row.km = "0";
    row.altitude = "0";
    row.surface = "-";
    row.symbol = "-";
    rows_[0] = std::move(row);
    return;
  }
  // The step is the length of the segment that goes: from the row before to the deleted row, or
  // from row 0 to row 1 when row 0 goes.
  const int a = r == 0 ? 0 : r - 1, b = r == 0 ? 1 : r;
  const auto da = CellNumber(rows_[a].km), db = CellNumber(rows_[b].km);
  const double step = da && db ? *db - *da : 0;
  rows_.erase(rows_.begin() + r);
  if (step == 0) return;
  // Example: distances 0, 1, 3 and 4 with row 2 deleted give a step of 2, and the last row moves
  // to 2.
  for (int i = r; i < rowCount(); ++i)
    if (const auto d = CellNumber(rows_[i].km)) rows_[i].km = Km(*d - step);
}

bool PointTable::calibrateAltitude(int r, std::string_view answer) {
  const auto target = CellWhole(answer);
  if (!target || r < 0 || r >= rowCount()) return false;
  // Every row from r on moves by the same delta. An empty altitude counts as 0, and a cell that is
  // no number stays as it is.
  const long long delta = *target - CellWhole(rows_[r].altitude).value_or(0);
  for (int i = r; i < rowCount(); ++i) {
    std::string& a = rows_[i].altitude;
    if (a.empty()) a = "0";
    if (const auto v = CellWhole(a)) a = Whole(*v + delta);
  }
  reshaped_ = true;
  return true;
}

int PointTable::filterZeroAltitudes() {
  int count = 0;
  for (int i = 1; i < rowCount(); ++i) {
    const auto own = CellWhole(rows_[i].altitude);
    const auto prev = CellWhole(rows_[i - 1].altitude);
    // Rows are taken in order, so a run of zeros after an altitude above 60 takes that altitude
    // all along: 300, 0, 0 becomes 300, 300, 300.
    if (own && *own == 0 && prev && *prev > 60) {
      rows_[i].altitude = rows_[i - 1].altitude;
      ++count;
    }
  }
  if (count) reshaped_ = true;
  return count;
}

EndAdjustment PointTable::adjustEndAltitude(int r, int target) {
  EndAdjustment out;
  const int last = rowCount() - 1;
  auto lastAltitude = [&] { return CellWhole(rows_[last].altitude).value_or(0); };
  if (lastAltitude() == target) {
    out.unchanged = out.reached = true;
    return out;
  }
  r = std::clamp(r, 0, last);
  // m counts the rows from r to the end. diff is never 0 here, because an equal end altitude has
  // already returned above.
  const long long m = rowCount() - r;
  const long long diff = std::llabs(target - lastAltitude());
  long long s = 0;
  // s is the spacing in rows between steps of 1 m. The larger factors only keep s from being 0
  // when diff exceeds m. Example: 100 rows and 30 m give s = 3; 10 rows and 25 m need factor 4 and
  // give s = 1. A diff above 16 times the row count is refused as too large.
  for (long long factor : {1, 2, 4, 6, 8, 16}) {
    s = m * factor / diff;
    if (s > 0) break;
  }
  if (s == 0) {
    out.tooLarge = true;
    return out;
  }
  // One pass moves every altitude from each s-th row on by 1 m: the running offset adds those
  // moves up in one walk instead of shifting the tail once per step.
  std::vector<long long> altitudes(rowCount());
  for (int i = 0; i <= last; ++i) altitudes[i] = CellWhole(rows_[i].altitude).value_or(0);
  // Each pass adds at most one step for each s rows: with s = 1, 10 rows and 25 m, the passes add
  // 9, 9 and 7 m. After 20 passes the loop gives up and reached stays false.
  while (out.passes < 20 && altitudes[last] != target) {
    ++out.passes;
    const long long toward = target > altitudes[last] ? 1 : -1;
    long long needed = std::llabs(target - altitudes[last]);
    long long offset = 0;
    for (long long i = r + s, k = 0; i <= last; ++i, ++k) {
      if (k % s == 0 && needed > 0) {
        offset += toward;
        --needed;
      }
      altitudes[i] += offset;
    }
  }
  for (int i = r; i <= last; ++i) {
    const std::string text = Whole(altitudes[i]);
    // Cells holding text other than a number keep it; only numbers and empty cells are rewritten.
    if (CellWhole(rows_[i].altitude) || rows_[i].altitude.empty()) rows_[i].altitude = text;
  }
  out.reached = altitudes[last] == target;
  reshaped_ = true;
  return out;
}

KmCalibration PointTable::calibrateKm(int r, std::string_view answer) {
  const auto value = CellNumber(answer);
  // A negative distance, text that is no number or a row out of range all report NotANumber.
  if (!value || *value < 0 || r < 0 || r >= rowCount()) return KmCalibration::NotANumber;
  // A new distance below the previous row's would make the distances run backwards.
  if (r > 0 && *value < CellNumber(rows_[r - 1].km).value_or(0) - 1e-9) return KmCalibration::BelowPrevious;
  const double delta = *value - CellNumber(rows_[r].km).value_or(0);
  for (int i = r; i < rowCount(); ++i) {
    std::string& km = rows_[i].km;
    if (km.empty()) km = "0";
    if (const auto v = CellNumber(km)) km = Km(*v + delta);
  }
  reshaped_ = true;
  return KmCalibration::Done;
}

SpeedFilterResult PointTable::filterSpeed(std::string_view threshold) {
  SpeedFilterResult out;
  const auto limit = CellNumber(threshold);
  if (!limit) return out;
  out.done = true;
  for (int i = 1; i < rowCount(); ++i) {
    const auto v = CellNumber(rows_[i].speed);
    // Rows are taken in order, so each fast point in a run takes the speed of the row before the
    // run; row 0 is never changed.
    if (v && *v >= *limit) {
      rows_[i].speed = rows_[i - 1].speed;
      ++out.replaced;
    }
  }
  out.maxSpeed = highestSpeed();
  if (out.replaced) {
    reshaped_ = true;
    speedFiltered_ = true;
  }
  return out;
}

double PointTable::highestSpeed() const {
  double best = 0;
  for (const PointRow& row : rows_) best = std::max(best, CellNumber(row.speed).value_or(0));
  return best;
}

void PointTable::applyComment(CommentFunction f, int r) {
  if (r < 0 || r >= rowCount()) return;
  PointRow& row = rows_[r];
  std::string& c = row.comment;
  switch (f) {
    case CommentFunction::ClockTime: c += "(" + row.time + ")"; break;
    case CommentFunction::RidingTime: {
      long long elapsed = row.daySeconds - rows_[0].daySeconds;
      if (elapsed < 0) elapsed += 86400;  // the tour ran past midnight
      c += "(" + formatTime(elapsed) + ")";
      break;
    }
    case CommentFunction::PrependAltitude: c = row.altitude + "  " + c; break;
    // Everything from the first "(" on, such as an appended time, is dropped; a comment without
    // "(" stays whole.
    case CommentFunction::PrependAltitudeDropTime: c = row.altitude + "  " + c.substr(0, c.find('(')); break;
    case CommentFunction::ToggleHidden:
      if (c.empty()) break;
      // A leading ";" hides the comment; the list text and the printout drop it.
      c = c[0] == ';' ? c.substr(1) : ";" + c;
      break;
  }
}

int PointTable::convertAllComments() {
  int count = 0;
  for (int r = 0; r < rowCount(); ++r) {
    if (rows_[r].comment.empty()) continue;
    applyComment(CommentFunction::PrependAltitudeDropTime, r);
    ++count;
  }
  return count;
}

namespace {

template <class Pred>
std::optional<int> FindWrapping(int rows, int from, Pred pred) {
  // The search starts after `from` and wraps round to row 0, so row `from` itself is tested last.
  for (int i = from + 1; i < rows; ++i)
    if (pred(i)) return i;
  for (int i = 0; i <= std::min(from, rows - 1); ++i)
    if (pred(i)) return i;
  return std::nullopt;
}

}  // namespace

std::optional<int> PointTable::findAltitudeAtLeast(int from, long long altitude) const {
  return FindWrapping(rowCount(), from, [&](int i) {
    const auto v = CellWhole(rows_[i].altitude);
    return v && *v >= altitude;
  });
}

std::optional<int> PointTable::findPulseAtLeast(int from, long long pulse) const {
  return FindWrapping(rowCount(), from, [&](int i) {
    const auto v = CellWhole(rows_[i].pulse);
    return v && *v >= pulse;
  });
}

std::optional<int> PointTable::findSpeedAtLeast(int from, double speed) const {
  return FindWrapping(rowCount(), from, [&](int i) {
    const auto v = CellNumber(rows_[i].speed);
    // The small tolerance lets a speed that reaches the target only through rounding still count.
    return v && *v >= speed - 1e-9;
  });
}

std::optional<int> PointTable::findAltitudeJump(int from, int threshold) const {
  // This search does not wrap: it runs forward from the row after `from` and reports the later row
  // of the first pair whose altitudes differ by more than the threshold.
  for (int i = std::max(from + 1, 1); i < rowCount(); ++i) {
    const auto a = CellWhole(rows_[i].altitude), b = CellWhole(rows_[i - 1].altitude);
    if (a && b && std::llabs(*a - *b) > threshold) return i;
  }
  return std::nullopt;
}

std::optional<int> PointTable::findComment(int from, int step, bool hiddenOnly) const {
  for (int i = from + step; i >= 0 && i < rowCount(); i += step) {
    const std::string& c = rows_[i].comment;
    // step gives the direction, and the search stops at either end. Without hiddenOnly, a comment
    // must be longer than two bytes to count.
    if (hiddenOnly ? (!c.empty() && c[0] == ';') : c.size() > 2) return i;
  }
  return std::nullopt;
}

}  // namespace alt
