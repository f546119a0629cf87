/*
 * Compares and searches byte texts through FoldByte one byte at a time. Only FoldCase builds a new
 * string; the other functions never copy.
 */
#include "diary/text_fold.h"

namespace alt {

std::string FoldCase(std::string_view bytes) {
  std::string out(bytes);
  for (char& c : out) c = static_cast<char>(FoldByte(c));
  return out;
}

// The size test runs first, so texts of different lengths are never scanned.
bool EqualIgnoringCase(std::string_view a, std::string_view b) { return a.size() == b.size() && CompareIgnoringCase(a, b) == 0; }

int CompareIgnoringCase(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const int d = int(FoldByte(a[i])) - int(FoldByte(b[i]));
    if (d != 0) return d;
  }
  // When one text is a prefix of the other, the shorter sorts first: "ab" against "abc" gives −1.
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

bool ContainsFolded(std::string_view haystack, std::string_view needle) {
  if (needle.empty()) return true;
  if (needle.size() > haystack.size()) return false;
  const std::uint8_t first = static_cast<std::uint8_t>(needle[0]);
  // The last possible start position. The earlier size check keeps this subtraction from wrapping.
  const std::size_t last = haystack.size() - needle.size();
  for (std::size_t i = 0; i <= last; ++i) {
    // The needle's bytes are compared unfolded, so an unfolded needle such as "Rad" never matches.
    if (FoldByte(haystack[i]) != first) continue;
    std::size_t k = 1;
    while (k < needle.size() && FoldByte(haystack[i + k]) == static_cast<std::uint8_t>(needle[k])) ++k;
    if (k == needle.size()) return true;
  }
  return false;
}

}  // namespace alt
