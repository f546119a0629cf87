#pragma once
// The small pieces every profile-file reader and the writer share: handing out the lines of a
// text in place, splitting a line into its tab-separated fields, reading the numbers of a field
// without allocating, writing numbers with the decimal comma, and keeping texts from breaking the
// line structure.
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "model/profile_file.h"

namespace alt {

// Lines of a text separated by CR LF, LF or CR; a break at the very end starts no further line.
// The lines are views into the text, which must outlive the cursor.
class LineCursor {
 public:
  explicit LineCursor(std::string_view text);
  // The next line; false when every line has been handed out.
  bool next(std::string_view& line);
  bool atEnd() const { return pos_ >= text_.size(); }
  // 1-based number of the line handed out last.
  int lineNumber() const { return lineNumber_; }

 private:
  std::size_t find(char c) const;

  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t nextCr_;
  std::size_t nextLf_;
  int lineNumber_ = 0;
};

// The reader of the format looks for a separator only within this many characters of what is left
// of the line, so a field of this length or more cannot be read back.
inline constexpr std::size_t kFieldSearchWindow = 255;
// The longest text a field before the last one of its line can carry.
inline constexpr std::size_t kMaxInnerFieldLength = kFieldSearchWindow - 1;

// Splits `line` into `count` fields: count − 1 times the text before the first tab (looked for
// within kFieldSearchWindow characters) is the next field and is removed with the tab; without
// such a tab the field is empty and the text stays. The rest is the last field, so missing fields
// read as empty and surplus fields end up in the last one.
void SplitFields(std::string_view line, std::string_view* fields, int count);

// A whole number of the field; blanks around it are allowed. False otherwise.
bool ParseInt64FieldSlow(std::string_view field, long long& value);
// The form the writer produces, an optional minus and up to 15 digits, is read right here: a
// profile has a quarter of a million such fields.
inline bool ParseInt64Field(std::string_view field, long long& value) {
  const char* p = field.data();
  const char* end = p + field.size();
  const bool negative = p != end && *p == '-';
  p += negative;
  if (p == end || end - p > 15) return ParseInt64FieldSlow(field, value);
  long long v = 0;
  for (; p != end; ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - '0';
    if (digit > 9) return ParseInt64FieldSlow(field, value);
    v = v * 10 + digit;
  }
  value = negative ? -v : v;
  return true;
}
// A whole number of the field that fits `T`.
template <typename T>
bool ParseIntField(std::string_view field, T& value) {
  long long v = 0;
  if (!ParseInt64Field(field, v)) return false;
  if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
      v > static_cast<long long>(std::numeric_limits<T>::max())) {
    return false;
  }
  value = static_cast<T>(v);
  return true;
}

// Numbers written as whole numbers of hundredths or tenths, read back as their value.
inline bool ParseScaledField(std::string_view field, int divisor, double& value) {
  std::int32_t scaled = 0;
  if (!ParseIntField(field, scaled)) return false;
  value = static_cast<double>(scaled) / divisor;
  return true;
}

// A number with a decimal comma (a point is taken too). Our files hold no number beyond the
// 32-bit range; anything larger is refused so that no later computation overflows on it. The
// bound is 2^31 rather than the largest int, so that a value the writer rounds to a whole number
// reads back.
inline constexpr double kLargestDecimal = 2147483648.0;
bool ParseDecimalField(std::string_view field, double& value);

// "-12,5": the decimal form the writer produces, read without the general parser. False for any
// other form (the general parser may still take it).
bool FastDecimal(std::string_view field, double& value);

// The fields of a line shorter than the search window, read one after the other in the forms the
// writer produces. For such a line the splitter finds every tab, so a read that succeeds gives
// what SplitFields and the field parsers give; any other form fails the read, and the caller then
// takes that general way.
class PlainFields {
 public:
  explicit PlainFields(std::string_view line) : p_(line.data()), end_(line.data() + line.size()) {}

  // A whole number followed by a tab; with `last`, followed by the end of the line.
  template <typename T>
  bool integer(T& value, bool last = false) {
    const char* start = p_;
    const bool negative = p_ != end_ && *p_ == '-';
    p_ += negative;
    long long v = 0;
    const char* digits = p_;
    for (; p_ != end_ && p_ - digits < 15; ++p_) {
      const unsigned digit = static_cast<unsigned char>(*p_) - '0';
      if (digit > 9) break;
      v = v * 10 + digit;
    }
    if (p_ == digits || !endField(last)) return false;
    v = negative ? -v : v;
    if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
        v > static_cast<long long>(std::numeric_limits<T>::max())) {
      p_ = start;
      return false;
    }
    value = static_cast<T>(v);
    return true;
  }
  bool scaled(int divisor, double& value) {
    std::int32_t v = 0;
    if (!integer(v)) return false;
    value = static_cast<double>(v) / divisor;
    return true;
  }
  bool decimal(double& value) {
    std::string_view field;
    double v = 0;
    if (!text(field) || !FastDecimal(field, v) || !(v >= -kLargestDecimal && v <= kLargestDecimal)) return false;
    value = v;
    return true;
  }
  // The text up to the next tab.
  bool text(std::string_view& value) {
    const char* start = p_;
    while (p_ != end_ && *p_ != '\t') ++p_;
    value = std::string_view(start, p_ - start);
    return endField(false);
  }
  // The rest of the line.
  std::string_view rest() {
    std::string_view value(p_, end_ - p_);
    p_ = end_;
    return value;
  }

 private:
  bool endField(bool last) {
    if (last) return p_ == end_;
    if (p_ == end_ || *p_ != '\t') return false;
    ++p_;
    return true;
  }

  const char* p_;
  const char* end_;
};

// A clock text "hh:mm:ss" as seconds; nullopt when it is none. Hours of more than five digits are
// no tour's, and their seconds would not fit an int.
std::optional<int> ParseClockField(std::string_view field);

// `value` × 10^decimals rounded to a whole number, halves away from zero on the value's decimal
// form of 15 significant digits (as formatFixed rounds). Saturates far beyond the 64-bit range.
long long RoundScaled(double value, int decimals);

// Appends `value` with `decimals` places and the decimal comma; the same text as formatFixed,
// without allocating.
void AppendFixed(std::string& out, double value, int decimals);
// Appends `value` × 10^decimals rounded to a whole number.
void AppendScaled(std::string& out, double value, int decimals);
void AppendInt(std::string& out, long long value);

// Appends a text as a field: TAB, CR and LF become blanks, so the text cannot shift the fields or
// lines after it; a field before the last one of its line is cut to kMaxInnerFieldLength.
void AppendFieldText(std::string& out, std::string_view text, bool lastField);

// A date "dd.mm.yy" gets its century: a two-digit year above 94 is 19yy, any other 20yy. Every
// other text comes back unchanged.
std::string WidenTwoDigitYear(std::string_view date);

// "Zeile N: what" for the line handed out last, to tell where a file is damaged.
std::string LineDetail(const LineCursor& lines, std::string what);

// The opening every reader of a profile file shares: the magic line, then the version field of
// the header line. UnknownFormat for another first line; Damaged (saying why in `detail`) for a
// missing or unreadable header line; otherwise Ok with `version` set.
ProfileReadStatus ReadProfileVersion(LineCursor& lines, long long& version, std::string& detail);

// The recording interval of the source line, three lines below the cursor (files of versions
// 9..50): 0 when out of 0..500, nothing when the line is missing or unreadable; `missing` tells
// a file that ends before the line.
struct SourceInterval {
  std::optional<int> interval;
  bool missing = false;
};
SourceInterval ReadSourceInterval(LineCursor& lines);

}  // namespace alt
