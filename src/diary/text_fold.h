#pragma once
// Comparing Windows-1252 texts without regard to case: one 256-entry table folds upper-case
// letters (the accented ones included) to lower case, so no text object is built per comparison.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace alt {

namespace detail {
constexpr std::array<std::uint8_t, 256> MakeLowerCaseTable() {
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
}  // namespace detail

inline constexpr std::array<std::uint8_t, 256> kLowerCase = detail::MakeLowerCaseTable();

inline std::uint8_t FoldByte(char c) { return kLowerCase[static_cast<std::uint8_t>(c)]; }
std::string FoldCase(std::string_view bytes);
bool EqualIgnoringCase(std::string_view a, std::string_view b);
// <0, 0, >0 like strcmp, on the folded bytes.
int CompareIgnoringCase(std::string_view a, std::string_view b);
// Whether `needle` (already folded) occurs in `haystack`, folding the haystack as it goes.
bool ContainsFolded(std::string_view haystack, std::string_view foldedNeedle);

}  // namespace alt
