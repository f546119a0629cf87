/*
 * Checks that the log column widths, kept as one comma-separated text, are read into an array of
 * kLogColumns values and written back. Reading trims blanks, puts 64 wherever a field is empty,
 * unreadable, not positive or absent, ignores fields past the sixteenth and lowers 99999 to 4000.
 */
#include "diary/grid_layout.h"

#include <gtest/gtest.h>

namespace alt {
namespace {

TEST(GridLayout, StoredWidthsWithGapsAndDamage) {
  struct Case {
    const char* text;
    int first, second, third, last;
  } cases[] = {
      {"", 64, 64, 64, 64},                                  // nothing stored yet
      {"100,90,80", 100, 90, 80, 64},                        // fewer than 16 widths
      {"100,,abc,1,1,1,1,1,1,1,1,1,1,1,1,33", 100, 64, 64, 33},  // empty and unreadable fields
      {"0,-5, 70 ,1,1,1,1,1,1,1,1,1,1,1,1,1,999", 64, 64, 70, 1},  // non-positive, blanks, a 17th value
      {"99999,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1", 4000, 1, 1, 1},     // wider than any screen
  };
  for (const Case& c : cases) {
    const auto w = ColumnWidthsFromText(c.text);
    EXPECT_EQ(w[0], c.first) << c.text;
    EXPECT_EQ(w[1], c.second) << c.text;
    EXPECT_EQ(w[2], c.third) << c.text;
    EXPECT_EQ(w[15], c.last) << c.text;
  }
}

TEST(GridLayout, WidthsRoundTrip) {
  std::array<int, kLogColumns> widths{};
  for (int i = 0; i < kLogColumns; ++i) widths[static_cast<std::size_t>(i)] = 20 + 7 * i;
  const std::string text = ColumnWidthsText(widths);
  // Writing joins the values in column order with commas, and reading that text back gives the
  // same array.
  EXPECT_EQ(text.substr(0, 9), "20,27,34,");
  EXPECT_EQ(ColumnWidthsFromText(text), widths);
}

}  // namespace
}  // namespace alt
