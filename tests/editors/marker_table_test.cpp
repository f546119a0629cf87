// The percent-marker table: the height shifts and the write-back into the marker slots.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editors/marker_table.h"
#include "model/profile_file.h"

namespace alt {
namespace {

// Builds a table whose row i has the position text "i,50", the given height text and the marker
// text "5 %", so the tests vary only the height column.
MarkerTable Heights(std::vector<std::string> heights) {
  std::vector<MarkerRow> rows;
  for (size_t i = 0; i < heights.size(); ++i) rows.push_back({std::to_string(i) + ",50", heights[i], "5 %"});
  MarkerTable t;
  t.setRows(rows);
  return t;
}

// Collects the height text of every row in table order, so whole columns can be compared at once.
std::vector<std::string> HeightColumn(const MarkerTable& t) {
  std::vector<std::string> out;
  for (const MarkerRow& r : t.rows()) out.push_back(r.height);
  return out;
}

using Texts = std::vector<std::string>;

// shiftAll moves every row by the new value minus row one's height: 100 - 120 = -20 turns 150 into
// 130 and 90 into 70. A false result means no fault was found. An empty first cell counts as 0, so
// shifting to 10 adds 10 to each row and the empty cell becomes "10".
TEST(MarkerTable, ShiftAllMovesRowOneToTheSpinValue) {
  MarkerTable t = Heights({"120", "150", "90"});
  EXPECT_EQ(t.firstHeight(), 120);
  EXPECT_FALSE(t.shiftAll(100));
  EXPECT_EQ(HeightColumn(t), (Texts{"100", "130", "70"}));
  t = Heights({"", "150"});
  EXPECT_FALSE(t.shiftAll(10));
  EXPECT_EQ(HeightColumn(t), (Texts{"10", "160"}));
}

// shiftFrom takes the answer as the new height of the given row and moves that row and every later
// one by the same difference: 200 - 150 = 50 turns 90 into 140. Rows above keep their text.
TEST(MarkerTable, ShiftFromTheCurrentRow) {
  struct Case {
    Texts heights;
    int row;
    std::optional<std::string> answer;
    Texts expected;
  } cases[] = {
      {{"120", "150", "90"}, 1, "200", {"120", "200", "140"}},
      {{"120", "", "90"}, 1, std::nullopt, {"120", "0", "90"}},  // cancelled: empty cells become 0
      {{"120", "", "90"}, 1, "", {"120", "", "90"}},             // no number: nothing changes
      {{"120", "150", "90"}, 1, "hoch", {"120", "150", "90"}},
  };
  for (const Case& c : cases) {
    MarkerTable t = Heights(c.heights);
    // Every case reports no fault, the cancelled and unreadable answers included.
    EXPECT_FALSE(t.shiftFrom(c.row, c.answer));
    EXPECT_EQ(HeightColumn(t), c.expected);
  }
}

// A non-numeric height makes shiftAll report its row and the height column before any row moves,
// so all four texts stay. shiftFrom from row 1 reports a fault as well and also changes nothing.
TEST(MarkerTable, ABadHeightStopsAShiftBeforeItStarts) {
  MarkerTable t = Heights({"120", "150", "abc", "90"});
  const auto fault = t.shiftAll(100);
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->row, 2);
  EXPECT_EQ(fault->column, kMarkerHeight);
  EXPECT_EQ(HeightColumn(t), (Texts{"120", "150", "abc", "90"}));
  EXPECT_TRUE(t.shiftFrom(1, "10"));
  EXPECT_EQ(HeightColumn(t), (Texts{"120", "150", "abc", "90"}));
}

// Each case plants one bad cell in row 2: a position with two commas, a height that is empty or no
// number, or a marker text that is empty or blank. validate names that row and column, and
// writeBack then returns false without touching the profile's count or slots.
TEST(MarkerTable, FaultyCellWritesNothing) {
  struct Case {
    int column;
    std::string text;
  } cases[] = {{kMarkerPos, "1,2,3"}, {kMarkerHeight, "x"}, {kMarkerHeight, ""}, {kMarkerText, ""}, {kMarkerText, "  "}};
  for (const Case& c : cases) {
    auto p = std::make_unique<TProfile>();
    // The slots are filled from index 1, so slot 1 holds the first marker.
    for (int i = 1; i <= 6; ++i) p->series.MarkerText[i] = "alt";
    p->MarkerCount = 6;
    MarkerTable t = Heights({"1", "2", "3", "4", "5"});
    t.setCell(2, c.column, c.text);
    const auto fault = t.validate();
    ASSERT_TRUE(fault) << c.text;
    EXPECT_EQ(fault->row, 2);
    EXPECT_EQ(fault->column, c.column);
    EXPECT_FALSE(t.writeBack(*p));
    EXPECT_EQ(p->MarkerCount, 6);
    EXPECT_EQ(p->series.MarkerText[1], "alt");
  }
}

// A profile with every slot filled opens as kMaxMarkers rows. Writing that full table back
// succeeds, and the last slot keeps "m100".
TEST(MarkerTable, WriteBackClearsEverySlotAfterTheRows) {
  auto p = std::make_unique<TProfile>();
  for (int i = 1; i <= kMaxMarkers; ++i) p->series.MarkerText[i] = "m" + std::to_string(i);
  p->MarkerCount = kMaxMarkers;
  MarkerTable t = MarkerTable::FromProfile(*p);
  ASSERT_EQ(t.rowCount(), kMaxMarkers);
  ASSERT_TRUE(t.writeBack(*p));  // a full table leaves no write past the last slot
  EXPECT_EQ(p->series.MarkerText[kMaxMarkers], "m100");
  // Row 50 is deleted after row 0, so it removes the original 52nd marker. The 98 rows left are
  // packed into slots 1 to 98, which puts "m2" in slot 1 and "m53" in slot 51, and the freed slots
  // are cleared.
  t.deleteRow(0);
  t.deleteRow(50);
  ASSERT_TRUE(t.writeBack(*p));
  EXPECT_EQ(p->MarkerCount, 98);
  EXPECT_EQ(p->series.MarkerText[1], "m2");
  EXPECT_EQ(p->series.MarkerText[51], "m53");
  for (int i = 99; i <= kMaxMarkers; ++i) EXPECT_EQ(p->series.MarkerText[i], "") << i;
  while (t.rowCount()) t.deleteRow(0);
  // An empty table is written as a count of 0 with slot 1 cleared.
  ASSERT_TRUE(t.writeBack(*p));
  EXPECT_EQ(p->MarkerCount, 0);
  EXPECT_EQ(p->series.MarkerText[1], "");
}

// The markers are written, built into file bytes and read back into a fresh profile. The comma
// position "0,5" comes back as 0.5, and the height comes back as the number 330.
TEST(MarkerTable, EditedMarkersSurviveSaveAndLoad) {
  auto p = std::make_unique<TProfile>();
  p->series.Distance[1] = 1;
  p->LastIndex = 1;
  const std::vector<MarkerRow> rows{{"0,25", "310", "7 %"}, {"0,5", "320", "8\t%"}, {"0,75", "330", "9 %"}};
  MarkerTable t;
  t.setRows(rows);
  // Each tab, CR and LF is stored as one space, which turns "8\t%\r\n" into "8 %  " after the
  // round trip.
  t.setCell(1, kMarkerText, "8\t%\r\n");  // typed or pasted control characters
  ASSERT_TRUE(t.writeBack(*p));
  auto back = std::make_unique<TProfile>();
  ASSERT_TRUE(ReadProfileBytes(BuildProfileFile(*p, {}, 0), *back).ok());
  ASSERT_EQ(back->MarkerCount, 3);
  EXPECT_EQ(back->series.MarkerText[2], "8 %  ");
  EXPECT_EQ(back->series.MarkerText[3], "9 %");
  EXPECT_EQ(back->series.MarkerHeight[3], 330);
  EXPECT_DOUBLE_EQ(back->series.MarkerPos[2], 0.5);
}

}  // namespace
}  // namespace alt
