/*
 * Splits text-format tour files into line and field views, and parses their numbers without
 * allocating per line or per field. CountTextLines and TextLines share lineEnd, so the count used
 * to reserve space matches the lines produced. The parsers return nullopt for any text that is not
 * wholly a number.
 */
#include "import/import_text.h"

#include <charconv>
#include <cmath>

#include "platform/number_format.h"

namespace alt {
namespace {

// The end of the line that starts at `at`, and where the next one starts.
std::size_t lineEnd(std::string_view text, std::size_t at, std::size_t& next) {
  const std::size_t end = text.find_first_of("\r\n", at);
  if (end == std::string_view::npos) {
    next = text.size();
    return text.size();
  }
  next = end + 1;
  // CR LF is one line end, while a lone CR or a lone LF each end a line: "a\r\rb" holds the three
  // lines a, an empty line and b.
  if (text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
  return end;
}

}  // namespace

std::size_t CountTextLines(std::string_view text) {
  std::size_t count = 0;
  // The loop stops at the end of the text, so "a\n" is one line and "" is none.
  for (std::size_t at = 0, next = 0; at < text.size(); at = next) {
    lineEnd(text, at, next);
    ++count;
  }
  return count;
}

std::vector<std::string_view> TextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  lines.reserve(CountTextLines(text));
  for (std::size_t at = 0, next = 0; at < text.size(); at = next) {
    const std::size_t end = lineEnd(text, at, next);
    lines.push_back(text.substr(at, end - at));
  }
  return lines;
}

int SplitTabFields(std::string_view line, std::string_view* fields, int max) {
  int count = 0;
  while (count < max) {
    const std::size_t tab = line.find('\t');
    // With no TAB left, the rest of the line is the last field. "a\tb\t" yields three fields, the
    // last one empty; with max 2, "a\tb\tc" yields "a" and "b".
    fields[count++] = line.substr(0, tab);
    if (tab == std::string_view::npos) break;
    line.remove_prefix(tab + 1);
  }
  return count;
}

std::optional<double> ParseDecimalWith(std::string_view text, char separator) {
  text = trim(text);
  // Room for any number a tour file holds; a longer text is none.
  char buffer[64];
  // This also rejects a text that was empty or blank before trimming.
  if (text.empty() || text.size() >= sizeof buffer) return std::nullopt;
  std::size_t length = 0;
  bool digit = false, separatorSeen = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digit = true;
      buffer[length++] = c;
    } else if (c == '-' && i == 0) {
      buffer[length++] = c;
    } else if (c == separator && !separatorSeen) {
      // The separator is copied as '.', the form from_chars reads. A second separator makes the
      // text no number, as in "1,234,5" with ','.
      separatorSeen = true;
      buffer[length++] = '.';
    } else {
      return std::nullopt;
    }
  }
  // A text such as "-" or "," alone has no digit and is no number.
  if (!digit) return std::nullopt;
  double value = 0;
  // The fixed format refuses exponents, and the isfinite check below refuses infinities.
  const auto res = std::from_chars(buffer, buffer + length, value, std::chars_format::fixed);
  if (res.ec != std::errc() || res.ptr != buffer + length || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<long long> ParseWholeIn(std::string_view text, long long minimum, long long maximum) {
  const auto value = parseInteger(text);
  if (!value || *value < minimum || *value > maximum) return std::nullopt;
  return value;
}

}  // namespace alt
