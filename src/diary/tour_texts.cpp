/*
 * Parses and formats the duration and date texts of tour records. A duration is split at its first
 * two colons into three all-digit parts, so the hours may exceed 24. DurationText formats seconds
 * back into that form. A date with a two-digit year is widened with 95 as the pivot, and TourDayOf
 * then reads the widened date and checks it against the calendar.
 */
#include "diary/tour_texts.h"

#include <charconv>
#include <cstdio>

#include "platform/number_format.h"

namespace alt {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<long long> wholeNumber(std::string_view part) {
  // Twelve digits at most keep from_chars well inside long long. Empty or signed parts are
  // refused, so "12" counts but "+5" and "" do not.
  if (part.empty() || part.size() > 12) return std::nullopt;
  for (char c : part) {
    if (!isDigit(c)) return std::nullopt;
  }
  long long v = 0;
  std::from_chars(part.data(), part.data() + part.size(), v);
  return v;
}

int twoDigits(std::string_view text, std::size_t at) {
  if (text.size() < at + 2 || !isDigit(text[at]) || !isDigit(text[at + 1])) return -1;
  return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

}  // namespace

std::optional<long long> DurationSeconds(std::string_view text) {
  const auto first = text.find(':');
  if (first == std::string_view::npos) return std::nullopt;
  // Everything after the second colon goes into the seconds, so "1:2:3:4" fails because "3:4" is
  // not all digits.
  const auto second = text.find(':', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const auto h = wholeNumber(text.substr(0, first));
  const auto m = wholeNumber(text.substr(first + 1, second - first - 1));
  const auto s = wholeNumber(text.substr(second + 1));
  if (!h || !m || !s) return std::nullopt;
  return *h * 3600 + *m * 60 + *s;
}

long long DurationSecondsOrZero(std::string_view text) { return DurationSeconds(text).value_or(0); }

std::string DurationText(long long t) {
  if (t < 0) t = 0;
  const long long h = t / 3600;
  const long long m = (t - 3600 * h) / 60;
  const long long s = t % 60;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", h, m, s);
  return buf;
}

std::string WidenTourDate(std::string_view date) {
  if (date.size() >= 10) return std::string(date);
  const int yy = twoDigits(date, 6);
  if (yy < 0) return std::string(date);
  // "05.06.98" becomes "05.06.1998" and "05.06.03" becomes "05.06.2003".
  return std::string(date.substr(0, 6)) + (yy < 95 ? "20" : "19") + std::string(date.substr(6, 2));
}

std::optional<TourDay> TourDayOf(std::string_view text) {
  const std::string date = WidenTourDate(text);
  // The dots must stand at positions 2 and 5, and four year digits must follow; characters after
  // the tenth are ignored.
  if (date.size() < 10 || date[2] != '.' || date[5] != '.') return std::nullopt;
  const int day = twoDigits(date, 0), month = twoDigits(date, 3);
  const int hi = twoDigits(date, 6), lo = twoDigits(date, 8);
  if (day < 0 || month < 0 || hi < 0 || lo < 0) return std::nullopt;
  const TourDay d{day, month, hi * 100 + lo};
  if (!isValidDate(Date{d.year, d.month, d.day})) return std::nullopt;
  return d;
}

}  // namespace alt
