/*
 * Builds the raw-data rows from a ZEL tour list or an XT list text, numbers them by date and start
 * time, and sorts them by column. Both builders call NumberRows last, so rows arrive in date order
 * numbered 1..n. SortRows can reorder them afterwards with a stable sort. compare turns the stored
 * texts into keys, so dates, durations and numbers sort by value rather than as text.
 */
#include "devices/raw_rows.h"

#include <algorithm>
#include <array>

#include "import/zel_decoder.h"
#include "import/zel_import.h"
#include "platform/number_format.h"

namespace alt {
namespace {

std::vector<std::string> splitAt(const std::string& line, char separator) {
  // Starting with one field makes n separators give n + 1 fields, and an empty line give one empty
  // field. CR and LF are dropped from field text.
  std::vector<std::string> fields(1);
  for (char c : line) {
    if (c == separator) fields.emplace_back();
    else if (c != '\r' && c != '\n') fields.back() += c;
  }
  return fields;
}

int digits(const std::string& text, std::size_t at) {
  // Needs two digit characters at `at`; a short string or a non-digit gives -1.
  if (text.size() < at + 2) return -1;
  const char a = text[at], b = text[at + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
  return (a - '0') * 10 + (b - '0');
}

long dateKey(const std::string& date) {
  const auto d = parseDate(date);
  // Day d, month m and year y give y*10000 + m*100 + d, so integer order follows calendar order.
  // An unreadable date keys as 0.
  return d ? d->year * 10000L + d->month * 100L + d->day : 0;
}

// Unreadable times and numbers key as 0 and sort among zero values.
long timeKey(const std::string& time) { return parseTime(time).value_or(0); }

double decimalKey(const std::string& text) { return parseDecimal(text).value_or(0); }
long long integerKey(const std::string& text) { return parseInteger(text).value_or(0); }

// -1, 0, 1 as `a` sorts before, with or after `b` in `column`, ascending.
int compare(const RawRow& a, const RawRow& b, RawColumn column) {
  auto order = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
  switch (column) {
    case RawColumn::Mode: return order(a.picture, b.picture);
    case RawColumn::Date: {
      const int byDate = order(dateKey(a.date), dateKey(b.date));
      // Rows with equal dates are ordered by start time.
      return byDate ? byDate : order(timeKey(a.time), timeKey(b.time));
    }
    case RawColumn::Time: return order(timeKey(a.time), timeKey(b.time));
    case RawColumn::Duration: return order(DurationSeconds(a.duration), DurationSeconds(b.duration));
    case RawColumn::Distance: return order(decimalKey(a.distance), decimalKey(b.distance));
    case RawColumn::Altitude: return order(integerKey(a.altitude), integerKey(b.altitude));
    case RawColumn::Interval: return order(integerKey(a.interval), integerKey(b.interval));
  }
  return 0;
}

}  // namespace

int PictureOfTourClass(int tourClass) {
  static constexpr std::array<int, 5> pictures{43, 7, 16, 45, 46};
  // A tour class outside 0..4 has no picture.
  return tourClass >= 0 && tourClass < 5 ? pictures[tourClass] : kNoPicture;
}

int Zel4TourClass(const std::string& kindCode) {
  std::string code = kindCode;
  // Upper-casing lets lower-case codes such as "a1" match the table.
  for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const char* c : {"A1", "61", "E1", "27", "67", "3E", "FE", "B1"})
    if (code == c) return 0;
  if (code == "2E" || code == "EE") return 1;
  if (code == "91" || code == "17") return 3;
  // Codes not listed fall into class 2.
  return 2;
}

int DurationSeconds(const std::string& duration) {
  // The separators at characters 3 and 6 are not checked: "01:23:45" gives 3600 + 1380 + 45 =
  // 5025.
  const int h = digits(duration, 0), m = digits(duration, 3), s = digits(duration, 6);
  if (h < 0 || m < 0 || s < 0) return 0;
  return h * 3600 + m * 60 + s;
}

std::vector<RawRow> ZelRows(const std::vector<std::string>& tourList, int deviceClass, const TVelmoDirekt* decoder) {
  std::vector<RawRow> rows;
  for (std::size_t i = 1; i < tourList.size(); ++i) {
    const auto line = ParseTourLine(tourList[i]);
    if (!line) continue;
    RawRow r;
    // Classes 1 and 2, or a missing decoder, use the ZEL4 code table; other classes ask the
    // decoder.
    const bool byCode = deviceClass == 1 || deviceClass == 2 || !decoder;
    r.picture = PictureOfTourClass(byCode ? Zel4TourClass(line->kindCode) : decoder->TourClass(line->kindCode));
    r.date = line->date;
    r.time = line->startTime;
    r.duration = line->duration;
    r.distance = line->distance;
    r.altitude = std::to_string(line->startAltitude);
    r.interval = std::to_string(line->period);
    r.headerPosition = line->headerPosition;
    r.endPosition = line->endPosition;
    rows.push_back(std::move(r));
  }
  NumberRows(rows);
  return rows;
}

std::vector<RawRow> XtRows(const std::string& listText) {
  std::vector<RawRow> rows;
  int running = 0;
  for (const std::string& line : splitAt(listText, '\n')) {
    if (line.empty()) continue;
    const std::vector<std::string> f = splitAt(line, '\t');
    // Lines with fewer than seven fields are skipped and use no running number.
    if (f.size() < 7) continue;
    RawRow r;
    r.running = ++running;
    r.fileName = f[0];
    r.date = f[1];
    r.time = f[2];
    r.duration = f[3];
    // The distance field holds hundredths as an integer: "1234" becomes "12.34".
    r.distance = formatFixed(integerKey(f[4]) * 0.01, 2);
    r.altitude = f[5];
    const auto mode = parseInt(f[6]);
    // Only modes 0..2 get a picture; other or unreadable modes get none.
    r.picture = mode && *mode >= 0 && *mode <= 2 ? PictureOfTourClass(*mode) : kNoPicture;
    rows.push_back(std::move(r));
  }
  NumberRows(rows);
  return rows;
}

void NumberRows(std::vector<RawRow>& rows) {
  // Re-sorting first means the numbers always follow date order, whatever order the rows had
  // before.
  SortRows(rows, RawColumn::Date, 1);
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].number = static_cast<int>(i) + 1;
}

void SortRows(std::vector<RawRow>& rows, RawColumn column, int direction) {
  std::stable_sort(rows.begin(), rows.end(), [&](const RawRow& a, const RawRow& b) {
    // Multiplying by -1 reverses the order. Equal rows compare as 0, never less, so stable_sort
    // keeps their order.
    return compare(a, b, column) * direction < 0;
  });
}

}  // namespace alt
