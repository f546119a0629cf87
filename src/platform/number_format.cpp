/*
 * Converts numbers, times and dates to and from the German text forms with std::to_chars,
 * std::from_chars and snprintf with integer formats, so no locale is read. The parsers share trim
 * and parseInteger and reject out-of-range input. The formatters clamp instead: negative seconds,
 * decimals outside 0..15 and non-finite values.
 */
#include "platform/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace alt {

// Only the end drops '\r', so a line from a CRLF file parses cleanly.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::string formatFixed(double value, int decimals, char separator) {
  if (decimals < 0) decimals = 0;
  if (decimals > 15) decimals = 15;
  if (!std::isfinite(value)) value = 0;
  // 15 significant digits give the decimal form a person typed; round that half away from zero.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
  std::string sci(buf, res.ptr);
  const auto e = sci.find('e');
  std::string digits = sci.substr(0, 1) + sci.substr(2, e - 2);  // 15 digits
  const int exponent = std::stoi(sci.substr(e + 1));
  // digits[i] has the place value 10^(exponent - i); keep those down to 10^-decimals.
  const int keep = exponent + 1 + decimals;
  std::string kept;
  if (keep <= 0) {
    // A keep of 0 means the first digit lies just below the last kept place. For 0.005 with 2
    // decimals the exponent is -3 and keep is 0, so it rounds to one unit, "0,01".
    kept = (keep == 0 && digits[0] >= '5') ? "1" : "0";
  } else if (keep >= static_cast<int>(digits.size())) {
    kept = digits + std::string(keep - digits.size(), '0');
  } else {
    kept = digits.substr(0, keep);
    if (digits[keep] >= '5') {
      int i = keep - 1;
      while (i >= 0 && kept[i] == '9') kept[i--] = '0';
      // A carry through nines adds a digit: 9.996 with 2 decimals turns "999" into "1000", printed
      // "10,00".
      if (i < 0) kept.insert(kept.begin(), '1');
      else ++kept[i];
    }
  }
  // `kept` is an integer counting units of 10^-decimals.
  if (static_cast<int>(kept.size()) <= decimals) kept.insert(0, decimals + 1 - kept.size(), '0');
  std::string intPart = kept.substr(0, kept.size() - decimals);
  std::string frac = kept.substr(kept.size() - decimals);
  const auto nz = intPart.find_first_not_of('0');
  intPart = nz == std::string::npos ? "0" : intPart.substr(nz);
  // A value that rounds to all zeros, such as -0.001 with 2 decimals, prints without a minus sign.
  const bool zero = intPart == "0" && frac.find_first_not_of('0') == std::string::npos;
  std::string out = (value < 0 && !zero) ? "-" : "";
  out += intPart;
  if (decimals > 0) {
    out += separator;
    out += frac;
  }
  return out;
}

std::optional<double> parseDecimal(std::string_view text) {
  text = trim(text);
  if (text.empty()) return std::nullopt;
  std::string s(text);
  int separators = 0;
  for (char& c : s) {
    if (c == ',' || c == '.') {
      c = '.';
      ++separators;
    }
  }
  // Comma and point both count as the decimal separator, so a grouped "1.234,5" is rejected rather
  // than misread.
  if (separators > 1) return std::nullopt;
  // from_chars accepts a minus but not a plus. chars_format::fixed also rejects exponent forms
  // such as "1e3".
  if (s.front() == '+') s.erase(0, 1);
  double v = 0;
  auto res = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
  if (res.ec != std::errc() || res.ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<long long> parseInteger(std::string_view text) {
  text = trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  long long v = 0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), v);
  if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<int> parseInt(std::string_view text) {
  auto v = parseInteger(text);
  if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
  return static_cast<int>(*v);
}

std::string formatTime(long long seconds) {
  if (seconds < 0) seconds = 0;
  char buf[32];
  // 90061 seconds print as "25:01:01".
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", seconds / 3600, (seconds / 60) % 60, seconds % 60);
  return buf;
}

std::optional<int> parseTime(std::string_view text) {
  text = trim(text);
  long long parts[3] = {0, 0, 0};
  int count = 0;
  while (count < 3) {
    const auto colon = text.find(':');
    auto field = text.substr(0, colon);
    auto v = parseInteger(field);
    // parseInteger accepts signs, so signed fields such as "-0" or "+5" are refused here. An empty
    // field, as in "1::2", fails inside parseInteger.
    if (!v || *v < 0 || field.empty() || field.front() == '-' || field.front() == '+') return std::nullopt;
    parts[count++] = *v;
    if (colon == std::string_view::npos) break;
    text.remove_prefix(colon + 1);
    // A colon after the third field means too many fields.
    if (count == 3) return std::nullopt;
  }
  // A lone number is rejected. "1:30" gives 5400 seconds, and hours are not limited to 23.
  if (count < 2 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
  // Hours beyond what a day count in an int can hold are not a time but damage.
  if (parts[0] > (INT32_MAX - 3599) / 3600) return std::nullopt;
  return static_cast<int>(parts[0] * 3600 + parts[1] * 60 + parts[2]);
}

bool isValidDate(const Date& d) {
  if (d.year < 1 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1) return false;
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Under this Gregorian rule 2000 is a leap year and 1900 is not.
  const bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
  const int max = days[d.month - 1] + (d.month == 2 && leap ? 1 : 0);
  return d.day <= max;
}

std::string formatDate(const Date& d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d.day, d.month, d.year);
  return buf;
}

std::optional<Date> parseDate(std::string_view text) {
  text = trim(text);
  int parts[3];
  for (int i = 0; i < 3; ++i) {
    const auto dot = text.find('.');
    // Exactly two dots are required: the first two fields must end at one, and the last must have
    // none.
    if ((dot == std::string_view::npos) != (i == 2)) return std::nullopt;
    auto v = parseInt(text.substr(0, dot));
    if (!v || *v < 0) return std::nullopt;
    parts[i] = *v;
    if (dot != std::string_view::npos) text.remove_prefix(dot + 1);
  }
  Date d{parts[2], parts[1], parts[0]};
  // Any year below 100 counts as two-digit, however it was typed: 26 gives 2026 and 75 gives 1975.
  if (d.year < 100) d.year += d.year < 50 ? 2000 : 1900;
  if (!isValidDate(d)) return std::nullopt;
  return d;
}

std::string formatThousands(long long value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  std::string out;
  const int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    // A dot goes before each digit that has a multiple of three digits after it. 1234567 has 7
    // digits, so dots go before the 2nd and the 5th.
    if (i > 0 && (n - i) % 3 == 0) out += '.';
    out += digits[i];
  }
  return value < 0 ? "-" + out : out;
}

}  // namespace alt
