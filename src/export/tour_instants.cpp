/*
 * Turns a profile's date and per-point clock times into UTC seconds, and writes such seconds as
 * ISO 8601 text. TourInstantsOf adds a day whenever a clock time drops below its predecessor. It
 * counts from the date's midnight and subtracts the caller's offset, typically from
 * LocalUtcOffsetAtStart. AppendIsoUtc converts back with the inverse day arithmetic.
 */
#include "export/tour_instants.h"

#include <algorithm>

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

#include "model/time_arithmetic.h"
#include "platform/number_format.h"

namespace alt {
namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian calendar).
long long daysFromCivil(int y, int m, int d) {
  // Shifts the year to start in March so the leap day ends it. Check: 1970-01-01 gives era 4, yoe
  // 369, doy 306, doe 135080, and 584388 + 135080 − 719468 = 0.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil: a day count back to year, month and day.
void civilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Negative values are written as 0; the value is zero-padded to `width` and is at most 20 digits.
void appendDigits(std::string& out, long long value, int width) {
  char buffer[24];
  int n = 0;
  if (value < 0) value = 0;
  do {
    buffer[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0 && n < 20);
  for (int k = n; k < width; ++k) out += '0';
  while (n > 0) out += buffer[--n];
}

}  // namespace

int LocalUtcOffsetAtStart(const TProfile& profile) {
  const auto date = parseDate(profile.header.TourDate);
  if (!date) return 0;
  // Falls back to the first point's clock time when StartTime does not parse; the modulo keeps it
  // within one day.
  const int start = ClockToSeconds(profile.header.StartTime).value_or(profile.series.DaySeconds[0]);
  const QDateTime local(QDate(date->year, date->month, date->day), QTime(0, 0).addSecs(start % kSecondsPerDay));
  // A local time that QDateTime rejects gives offset 0, that is, UTC.
  return local.isValid() ? local.offsetFromUtc() : 0;
}

TourInstants TourInstantsOf(const TProfile& p, int utcOffsetSeconds) {
  TourInstants result;
  const auto date = parseDate(p.header.TourDate);
  // LastIndex is clamped to the array slots, and a tour needs at least two points.
  const int last = std::clamp(p.LastIndex, 0, kProfileSlots - 1);
  if (!date || last < 1) return result;
  const TDKPType& s = p.series;
  bool moves = false;
  // A tour whose clock never changes gets no instants.
  for (int i = 1; i <= last && !moves; ++i) moves = s.DaySeconds[i] != s.DaySeconds[0];
  if (!moves) return result;
  const long long midnight = daysFromCivil(date->year, date->month, date->day) * kSecondsPerDay;
  result.utc.resize(static_cast<std::size_t>(last) + 1);
  long long day = 0;
  for (int i = 0; i <= last; ++i) {
    // Each drop adds one day. Example: 86390 then 5 makes the second point midnight + 86400 + 5 −
    // offset.
    if (i > 0 && s.DaySeconds[i] < s.DaySeconds[i - 1]) day += kSecondsPerDay;
    result.utc[static_cast<std::size_t>(i)] = midnight + day + s.DaySeconds[i] - utcOffsetSeconds;
  }
  return result;
}

void AppendIsoUtc(std::string& out, long long t) {
  // Division truncates toward zero, so a negative remainder is moved into the previous day.
  // Example: t = −1 becomes day −1 at 86399, which is 1969-12-31T23:59:59Z.
  long long days = t / kSecondsPerDay;
  long long rest = t % kSecondsPerDay;
  if (rest < 0) {
    rest += kSecondsPerDay;
    --days;
  }
  int y = 0, m = 0, d = 0;
  civilFromDays(days, y, m, d);
  appendDigits(out, y, 4);
  out += '-';
  appendDigits(out, m, 2);
  out += '-';
  appendDigits(out, d, 2);
  out += 'T';
  appendDigits(out, rest / 3600, 2);
  out += ':';
  appendDigits(out, rest / 60 % 60, 2);
  out += ':';
  appendDigits(out, rest % 60, 2);
  out += 'Z';
}

}  // namespace alt
