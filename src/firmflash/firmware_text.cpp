/*
 * Cuts file text into lines and tells header, address, end and data lines apart. It also parses
 * the values of address and data lines. The parsers check every digit and separator and return
 * nullopt on any deviation, never a partial result.
 */
#include "firmflash/firmware_text.h"

#include <cctype>

namespace alt::firm {
namespace {

// `what` must already be upper case: only the line's characters are folded, so "[MP" also matches
// "[mp".
bool containsNoCase(std::string_view line, std::string_view what) {
  if (line.size() < what.size()) return false;
  for (std::size_t i = 0; i + what.size() <= line.size(); ++i) {
    std::size_t k = 0;
    while (k < what.size() && std::toupper(static_cast<unsigned char>(line[i + k])) == what[k]) ++k;
    if (k == what.size()) return true;
  }
  return false;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(begin, i - begin));
    // A CR directly followed by LF is one line end, and a lone CR or LF each ends a line, so
    // "a\n\nb" gives "a", "", "b".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    begin = i + 1;
  }
  if (begin < text.size()) lines.push_back(text.substr(begin));
  return lines;
}

LineKind ClassifyLine(std::string_view line) {
  // Order matters: a line containing a header tag is a header even if it begins with '@' or
  // contains 'q', and an '@' line containing 'q' is still an address.
  if (containsNoCase(line, "[MP")) return LineKind::MainHeader;
  if (containsNoCase(line, "[DP")) return LineKind::DataHeader;
  if (!line.empty() && line.front() == '@') return LineKind::Address;
  if (line.find('q') != std::string_view::npos) return LineKind::End;
  if (line.empty()) return LineKind::End;
  return LineKind::Data;
}

std::optional<std::uint32_t> ParseAddress(std::string_view line) {
  // Requires a non-empty line, as every line classified Address is; the '@' is skipped unchecked.
  std::string_view digits = line.substr(1);
  while (!digits.empty() && isBlank(digits.back())) digits.remove_suffix(1);
  // At most 8 digits keep the value within 32 bits; a blank after '@' fails in hexDigit.
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : digits) {
    const int d = hexDigit(c);
    if (d < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(d);
  }
  // For example, "@10000" parses to 0x10000 and is refused.
  if (value > 0xFFFF) return std::nullopt;
  return value;
}

std::optional<std::vector<std::uint8_t>> ParseDataLine(std::string_view line) {
  while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
  std::vector<std::uint8_t> bytes;
  bytes.reserve(line.size() / 3 + 1);
  // For "01 A2 ff" the pairs sit at 0, 3 and 6 with blanks at 2 and 5, giving {0x01, 0xA2, 0xFF}.
  // "01 A" fails at i = 3 as half a byte, and "01  02" fails on the second blank. A line of blanks
  // gives an empty vector, not nullopt.
  for (std::size_t i = 0; i < line.size(); i += 3) {
    if (i + 2 > line.size()) return std::nullopt;  // half a byte
    const int high = hexDigit(line[i]), low = hexDigit(line[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    if (i + 2 < line.size() && line[i + 2] != ' ') return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return bytes;
}

}  // namespace alt::firm
