#include "diary/text_fold.h"

namespace alt {
namespace {

std::array<std::uint8_t, 256> makeTable() {
  std::array<std::uint8_t, 256> t{};
  for (int i = 0; i < 256; ++i) t[i] = static_cast<std::uint8_t>(i);
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = static_cast<std::uint8_t>(c + 32);
  // À..Þ except the multiplication sign.
  for (int c = 0xC0; c <= 0xDE; ++c) {
    if (c != 0xD7) t[c] = static_cast<std::uint8_t>(c + 32);
  }
  t[0x8A] = 0x9A;  // Š
  t[0x8C] = 0x9C;  // Œ
  t[0x8E] = 0x9E;  // Ž
  t[0x9F] = 0xFF;  // Ÿ
  return t;
}

}  // namespace

const std::array<std::uint8_t, 256>& LowerCaseTable() {
  static const std::array<std::uint8_t, 256> table = makeTable();
  return table;
}

std::string FoldCase(std::string_view bytes) {
  std::string out(bytes);
  for (char& c : out) c = static_cast<char>(FoldByte(c));
  return out;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) { return a.size() == b.size() && CompareIgnoringCase(a, b) == 0; }

int CompareIgnoringCase(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const int d = int(FoldByte(a[i])) - int(FoldByte(b[i]));
    if (d != 0) return d;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

bool ContainsFolded(std::string_view haystack, std::string_view needle) {
  if (needle.empty()) return true;
  if (needle.size() > haystack.size()) return false;
  const std::uint8_t first = static_cast<std::uint8_t>(needle[0]);
  const std::size_t last = haystack.size() - needle.size();
  for (std::size_t i = 0; i <= last; ++i) {
    if (FoldByte(haystack[i]) != first) continue;
    std::size_t k = 1;
    while (k < needle.size() && FoldByte(haystack[i + k]) == static_cast<std::uint8_t>(needle[k])) ++k;
    if (k == needle.size()) return true;
  }
  return false;
}

}  // namespace alt
