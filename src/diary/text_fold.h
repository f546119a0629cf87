#pragma once
// Comparing Windows-1252 texts without regard to case: one 256-entry table folds upper-case
// letters (the accented ones included) to lower case, so no text object is built per comparison.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace alt {

const std::array<std::uint8_t, 256>& LowerCaseTable();

inline std::uint8_t FoldByte(char c) { return LowerCaseTable()[static_cast<std::uint8_t>(c)]; }
std::string FoldCase(std::string_view bytes);
bool EqualIgnoringCase(std::string_view a, std::string_view b);
// <0, 0, >0 like strcmp, on the folded bytes.
int CompareIgnoringCase(std::string_view a, std::string_view b);
// Whether `needle` (already folded) occurs in `haystack`, folding the haystack as it goes.
bool ContainsFolded(std::string_view haystack, std::string_view foldedNeedle);

}  // namespace alt
