/*
 * Reading and writing helpers for the profile text format. LineCursor hands out lines as views
 * into one text and counts them, so LineDetail can name the line a reader stopped on. SplitFields
 * and the field parsers turn a line's tab-separated fields into numbers; the writer's own digit
 * forms take a short path, and other forms fall back to the general parsers. The Append functions
 * add the writer's fields to one growing string, and RoundScaled gives AppendFixed and
 * AppendScaled the same rounding. ReadProfileVersion and ReadSourceInterval read fixed lines
 * through a cursor that the caller positions.
 */
#include "model/profile_fields.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "model/time_arithmetic.h"
#include "platform/number_format.h"

namespace alt {

// Both next-break positions are found up front; next() searches again only once a cached position
// has fallen behind pos_.
LineCursor::LineCursor(std::string_view text) : text_(text) {
  nextCr_ = find('\r');
  nextLf_ = find('\n');
}

std::size_t LineCursor::find(char c) const {
  // "Not found" is reported as the text's size, so next() can take the smaller of both positions
  // as the end of the line in every case.
  if (pos_ >= text_.size()) return text_.size();
  const void* hit = std::memchr(text_.data() + pos_, c, text_.size() - pos_);
  return hit ? static_cast<const char*>(hit) - text_.data() : text_.size();
}

bool LineCursor::next(std::string_view& line) {
  if (pos_ >= text_.size()) {
    line = {};
    return false;
  }
  // Each kind of break is searched once per occurrence, so a whole text costs two scans.
  if (nextCr_ < pos_) nextCr_ = find('\r');
  if (nextLf_ < pos_) nextLf_ = find('\n');
  // Whichever break comes first ends the line; with neither left, the line runs to the end of the
  // text.
  const std::size_t end = std::min(nextCr_, nextLf_);
  line = text_.substr(pos_, end - pos_);
  ++lineNumber_;
  pos_ = end + 1;
  // A CR directly followed by LF is one break: for "a\r\nb", end is 1 and pos_ becomes 2, then
  // moves to 3, so no empty line appears between. A break that is the text's last character leaves
  // pos_ at the size, and the next call returns false.
  if (end < text_.size() && text_[end] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  return true;
}

void SplitFields(std::string_view line, std::string_view* fields, int count) {
  for (int k = 0; k + 1 < count; ++k) {
    // Fields are short: a plain loop beats a library search here.
    const std::size_t window = std::min(line.size(), kFieldSearchWindow);
    std::size_t at = 0;
    while (at < window && line[at] != '\t') ++at;
    // With no tab inside the window the field is empty and `line` is left whole, so the next field
    // searches the same text again.
    if (at == window) {
      fields[k] = {};
      continue;
    }
    fields[k] = line.substr(0, at);
    line.remove_prefix(at + 1);
  }
  // Whatever is left, tabs included, becomes the last field.
  if (count > 0) fields[count - 1] = line;
}

namespace {

// The forms the writer produces, read without the general parsers: an optional minus and digits.
// Returns the end of the digits; `value` holds them.
const char* ScanDigits(const char* p, const char* end, long long& value) {
  value = 0;
  for (; p != end; ++p) {
    // Characters below '0' wrap around to a large unsigned value, so one comparison rejects
    // everything that is not a digit.
    const unsigned digit = static_cast<unsigned char>(*p) - '0';
    if (digit > 9) break;
    value = value * 10 + digit;
  }
  return p;
}

constexpr int kFastDigits = 15;  // below 2^53: exact in a double as well
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

}  // namespace

bool ParseInt64FieldSlow(std::string_view field, long long& value) {
  const auto v = parseInteger(field);
  if (!v) return false;
  value = *v;
  return true;
}

// The quotient of two exact doubles is rounded once, so it is the double nearest to the decimal,
// as the general parser gives.
bool FastDecimal(std::string_view field, double& value) {
  const char* p = field.data();
  const char* end = p + field.size();
  const bool negative = p != end && *p == '-';
  p += negative;
  // At most 16 characters may follow the minus: up to 15 digits and a comma.
  if (p == end || end - p > kFastDigits + 1) return false;
  long long whole = 0;
  const char* q = ScanDigits(p, end, whole);
  if (q == p) return false;
  int decimals = 0;
  if (q != end) {
    // Only a comma with at least one digit after it is taken; a point or a trailing comma is left
    // to the general parser.
    if (*q != ',' || q + 1 == end) return false;
    long long fraction = 0;
    const char* f = ScanDigits(q + 1, end, fraction);
    if (f != end) return false;
    decimals = static_cast<int>(end - q - 1);
    // The digits are joined into one integer: "-12,5" gives whole 125 and decimals 1, and the
    // value becomes -(125 / 10).
    whole = whole * static_cast<long long>(kPowersOfTen[decimals]) + fraction;
  }
  const double magnitude = static_cast<double>(whole) / kPowersOfTen[decimals];
  value = negative ? -magnitude : magnitude;
  return true;
}

bool ParseDecimalField(std::string_view field, double& value) {
  double v = 0;
  if (!FastDecimal(field, v)) {
    const auto general = parseDecimal(field);
    if (!general) return false;
    v = *general;
  }
  // The bound applies to both paths, so a value is refused here however it was written.
  if (std::fabs(v) > kLargestDecimal) return false;
  value = v;
  return true;
}

std::optional<int> ParseClockField(std::string_view field) {
  // "hh:mm:ss" as written, read directly.
  if (field.size() == 8 && field[2] == ':' && field[5] == ':') {
    long long h = 0, m = 0, sec = 0;
    const char* p = field.data();
    if (ScanDigits(p, p + 2, h) == p + 2 && ScanDigits(p + 3, p + 5, m) == p + 5 &&
        ScanDigits(p + 6, p + 8, sec) == p + 8 && m <= 59 && sec <= 59) {
      // The fast path bounds minutes and seconds but not hours, which two digits keep at 99 or
      // below.
      return static_cast<int>(h * 3600 + m * 60 + sec);
    }
  }
  constexpr std::size_t kMostHourDigits = 5;
  field = trim(field);
  const std::size_t colon = field.find(':');
  // A colon after the fifth character means more than five hour digits, and such a text is refused
  // before ClockToSeconds sees it.
  if (colon == std::string_view::npos || colon > kMostHourDigits) return std::nullopt;
  return ClockToSeconds(field);
}

long long RoundScaled(double value, int decimals) {
  if (!std::isfinite(value)) return 0;
  // "d.ddddddddddddddde±x": the 15 significant digits a person would have typed.
  char buf[40];
  // Precision 14 gives 15 significant digits as "d.dddddddddddddde±x": the point is at index 1 and
  // the exponent follows 'e'.
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
  const char* e = static_cast<const char*>(std::memchr(buf, 'e', res.ptr - buf));
  int exponent = 0;
  // std::from_chars accepts no leading plus, so the plus is skipped.
  std::from_chars(e + 1 + (e[1] == '+'), res.ptr, exponent);
  char digits[15];
  digits[0] = buf[0];
  std::memcpy(digits + 1, buf + 2, 14);

  // Example: 2.345 with decimals 2 gives "2.34500000000000e+00", exponent 0 and keep 3; q is 234,
  // and because digits[3] is '5' the result is 235.
  const int keep = exponent + 1 + decimals;  // digits down to the place 10^-decimals
  constexpr int kMaxKeep = 18;               // 10^18 still fits a long long
  long long q = 0;
  if (keep <= 0) {
    // No digit reaches the kept place. At keep 0 the first digit decides: 0.006 with 2 decimals
    // has exponent -3, so keep is 0 and the result rounds to 1.
    q = (keep == 0 && digits[0] >= '5') ? 1 : 0;
  } else if (keep > kMaxKeep) {
    q = std::numeric_limits<long long>::max();
  } else {
    const int whole = std::min(keep, 15);
    for (int i = 0; i < whole; ++i) q = q * 10 + (digits[i] - '0');
    for (int i = whole; i < keep; ++i) q *= 10;
    if (keep < 15 && digits[keep] >= '5') ++q;
  }
  return value < 0 ? -q : q;
}

void AppendInt(std::string& out, long long value) {
  char buf[24];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, res.ptr);
}

void AppendScaled(std::string& out, double value, int decimals) { AppendInt(out, RoundScaled(value, decimals)); }

void AppendFixed(std::string& out, double value, int decimals) {
  const long long q = RoundScaled(value, decimals);
  if (q < 0) out += '-';
  // The negation is done in unsigned arithmetic, so the magnitude stays defined even for the most
  // negative long long.
  const unsigned long long magnitude = q < 0 ? 0ULL - static_cast<unsigned long long>(q) : q;
  unsigned long long unit = 1;
  for (int i = 0; i < decimals; ++i) unit *= 10;
  char buf[24];
  auto res = std::to_chars(buf, buf + sizeof buf, magnitude / unit);
  out.append(buf, res.ptr);
  if (decimals <= 0) return;
  out += ',';
  res = std::to_chars(buf, buf + sizeof buf, magnitude % unit);
  // The fraction is padded with leading zeros to `decimals` places: 0.05 at 2 decimals gives q 5,
  // whole part "0" and fraction "05", so the text is "0,05".
  out.append(static_cast<std::size_t>(decimals - (res.ptr - buf)), '0');
  out.append(buf, res.ptr);
}

void AppendFieldText(std::string& out, std::string_view text, bool lastField) {
  if (!lastField && text.size() > kMaxInnerFieldLength) text = text.substr(0, kMaxInnerFieldLength);
  const std::size_t start = out.size();
  out.append(text);
  // Only the newly appended part, from `start` on, is scanned, so text already in `out` keeps its
  // tabs and line breaks.
  for (std::size_t i = start; i < out.size(); ++i) {
    if (out[i] == '\t' || out[i] == '\r' || out[i] == '\n') out[i] = ' ';
  }
}

std::string WidenTwoDigitYear(std::string_view date) {
  auto digit = [&](std::size_t i) { return date[i] >= '0' && date[i] <= '9'; };
  const bool shortDate = date.size() == 8 && digit(0) && digit(1) && date[2] == '.' && digit(3) && digit(4) &&
                         date[5] == '.' && digit(6) && digit(7);
  if (!shortDate) return std::string(date);
  const int year = (date[6] - '0') * 10 + (date[7] - '0');
  std::string widened(date.substr(0, 6));
  // Example: "12.05.03" becomes "12.05.2003" and "12.05.97" becomes "12.05.1997".
  widened += year > 94 ? "19" : "20";
  widened += date.substr(6);
  return widened;
}

std::string LineDetail(const LineCursor& lines, std::string what) {
  return "Zeile " + std::to_string(lines.lineNumber()) + ": " + std::move(what);
}

ProfileReadStatus ReadProfileVersion(LineCursor& lines, long long& version, std::string& detail) {
  std::string_view line;
  // The magic line is compared whole; any other first line, or an empty text, counts as an unknown
  // format rather than as damage.
  if (!lines.next(line) || line != kProfileMagic) return ProfileReadStatus::UnknownFormat;
  if (!lines.next(line)) {
    detail = LineDetail(lines, "Kopfzeile fehlt");
    return ProfileReadStatus::Damaged;
  }
  std::string_view header[2];
  // Only the first field is needed; the rest of the header line stays in the second field and is
  // not looked at.
  SplitFields(line, header, 2);
  if (!ParseInt64Field(header[0], version)) {
    detail = LineDetail(lines, "Version ist keine Zahl");
    return ProfileReadStatus::Damaged;
  }
  return ProfileReadStatus::Ok;
}

SourceInterval ReadSourceInterval(LineCursor& lines) {
  std::string_view line;
  // The third line read is the source line; a text that ends earlier reports it as missing.
  for (int skip = 0; skip < 3; ++skip) {
    if (!lines.next(line)) return {std::nullopt, true};
  }
  std::string_view f[2];
  SplitFields(line, f, 2);
  long long value = 0;
  if (!ParseInt64Field(f[0], value)) return {};
  // An unreadable value gives no interval, while a readable value outside 0..500 becomes 0.
  return {(value < 0 || value > 500) ? 0 : int(value), false};
}

}  // namespace alt
