// The fixed-width printout of the coordinate editor's list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/point_print.h"

namespace alt {
namespace {

// Three rows share the same pulse and speed. The last row has five-digit km and altitude values
// and a comment that starts with ";".
PointTable Table() {
  std::vector<PointRow> rows(3);
  const char* km[] = {"0,00", "0,50", "12345,67"};
  const char* altitude[] = {"500", "510", "12345"};
  const char* comment[] = {"", "Br\xc3\xbc" "cke", ";versteckt"};
  for (int i = 0; i < 3; ++i) {
    rows[i].km = km[i];
    rows[i].altitude = altitude[i];
    rows[i].pulse = "120";
    rows[i].speed = "20,00";
    rows[i].comment = comment[i];
  }
  PointTable t;
  t.setRows(rows);
  return t;
}

// The "%" column is the gradient from the previous row. (510 - 500) m over 0,50 km is 10 / 500 =
// 2,0 %, and (12345 - 510) m over 12345,17 km rounds to 0,1 %. Values are right-aligned under the
// heading.
TEST(PointPrint, ColumnsArePaddedUnderTheHeading) {
  const std::vector<std::string> lines = PointPrintLines(Table(), "Runde.alp", false);
  const std::vector<std::string> expected{
      "Punkteliste: Runde.alp",
      "",
      " Punkt      % P/Min    km/h       km   H\xc3\xb6he  Kommentar",
      "     1    0,0   120   20,00     0,00    500",
      "     2    2,0   120   20,00     0,50    510  Br\xc3\xbc" "cke",
      // A hidden comment prints without its ";".
      "     3    0,1   120   20,00 12345,67  12345  versteckt",
  };
  EXPECT_EQ(lines, expected);
}

// With the flag set, only rows with a comment follow the title, blank and heading lines. They keep
// their own numbers 2 and 3 instead of being counted again.
TEST(PointPrint, OnlyCommentedRowsKeepTheirNumbers) {
  const std::vector<std::string> lines = PointPrintLines(Table(), "Runde.alp", true);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[3].substr(0, 6), "     2");
  EXPECT_EQ(lines[4].substr(0, 6), "     3");
}

// A km text wider than its column is still printed whole after one space.
TEST(PointPrint, AnOverlongCellPushesItsLineButKeepsEveryCharacter) {
  PointTable t = Table();
  t.setCell(0, kColKm, "1234567890,12");
  const std::vector<std::string> lines = PointPrintLines(t, "x", false);
  EXPECT_NE(lines[3].find(" 1234567890,12"), std::string::npos) << lines[3];
}

}  // namespace
}  // namespace alt
