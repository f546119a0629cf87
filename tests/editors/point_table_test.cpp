// The coordinate editor's table operations on small tables built from texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/point_table.h"
#include "editors/point_write_back.h"
#include "model/profile_fixture.h"
#include "platform/number_format.h"

namespace alt {
namespace {

// Builds rows from km and altitude texts, with pulse "0" and speed "0,00" in every row.
PointTable Table(std::vector<std::pair<std::string, std::string>> kmAltitude) {
  std::vector<PointRow> rows;
  for (auto& [km, alt] : kmAltitude) {
    PointRow r;
    r.km = km;
    r.altitude = alt;
    r.pulse = "0";
    r.speed = "0,00";
    rows.push_back(r);
  }
  PointTable t;
  t.setRows(rows);
  return t;
}

// Reads one column's cell texts from top to bottom.
std::vector<std::string> Column(const PointTable& t, int column) {
  std::vector<std::string> out;
  for (int r = 0; r < t.rowCount(); ++r) out.push_back(t.cell(r, column));
  return out;
}

using Texts = std::vector<std::string>;

// The km and speed cells must match formatFixed with two decimals exactly. The list holds values
// at or near a rounding half, negatives and very large numbers, followed by generated distances
// with small uneven steps.
TEST(PointTable, OpensWithTheProgramsNumberForms) {
  auto p = std::make_unique<TProfile>();
  const double awkward[] = {2.675, 0.005, 0.015, 1.005, 99.995, 0.125, 1e8 + 0.005, -0.004, -3.125, 12345.678, 1e13};
  int i = 0;
  for (double v : awkward) p->series.Distance[i++] = v;
  for (; i < 3000; ++i) p->series.Distance[i] = i * 0.00537 + (i % 7) * 0.0005;
  p->LastIndex = i - 1;
  // Speed gets the distances in reverse order, so both columns check the same set of values.
  for (int k = 0; k < i; ++k) p->series.Speed[k] = p->series.Distance[i - 1 - k];
  const PointTable t = PointTable::FromProfile(*p, false);
  for (int k = 0; k < i; ++k) {
    ASSERT_EQ(t.cell(k, kColKm), formatFixed(p->series.Distance[k], 2)) << p->series.Distance[k];
    ASSERT_EQ(t.cell(k, kColSpeed), formatFixed(p->series.Speed[k], 2)) << p->series.Speed[k];
  }
}

// Deleting a row subtracts its distance step from every later row, so the other gaps stay the
// same: without the 2 km row, 5 becomes 5 - 2 = 3. Deleting the last row only drops it.
TEST(PointTable, DeleteShiftsLaterDistancesByTheRemovedStep) {
  struct Case {
    int row;
    Texts expected;
  } cases[] = {
      {1, {"0,00", "3,00"}},  // 0/2/5 without the 2 km point
      {0, {"0,00", "3,00"}},  // the first row's step is the one after it
      {2, {"0,00", "2,00"}},
  };
  for (const Case& c : cases) {
    PointTable t = Table({{"0,00", "1"}, {"2,00", "2"}, {"5,00", "3"}});
    t.deleteRow(c.row);
    EXPECT_EQ(Column(t, kColKm), c.expected) << "row " << c.row;
  }
}

// Five deletes on two rows never leave fewer than one row, and that last row is reset to km "0",
// altitude "0" and no comment. Writing it back over a three-point profile leaves a single point
// and no total distance.
TEST(PointTable, DeletingEveryRowKeepsOneEmptyRow) {
  PointTable t = Table({{"0,00", "300"}, {"1,00", "320"}});
  t.setCell(0, kColComment, "Start");
  for (int i = 0; i < 5; ++i) t.deleteRow(0);
  ASSERT_EQ(t.rowCount(), 1);
  EXPECT_EQ(t.cell(0, kColKm), "0");
  EXPECT_EQ(t.cell(0, kColAltitude), "0");
  EXPECT_EQ(t.cell(0, kColComment), "");

  auto p = testing::MakeAltitudes({100, 200, 300});
  TOptions o;
  WriteBack(t, *p, o);
  EXPECT_EQ(p->LastIndex, 0);
  EXPECT_EQ(p->header.TotalDistance, 0);
}

// Each case types a km into one row and commits it, and the committed value never falls below the
// row before it. An accepted value keeps the typed text ("7"), while a replaced one is written
// with two decimals.
TEST(PointTable, CommitKeepsDistancesRising) {
  struct Case {
    Texts km;
    int row;
    std::string typed;
    std::string expected;
  } cases[] = {
      {{"0,00", "4,00", "x"}, 2, "1,5", "5,00"},                // lifted to previous + 1
      {{"0,00", "4,00", "x", "4,50"}, 2, "1,5", "4,50"},        // capped by the next row
      {{"0,00", "4,00", "x", "3,00"}, 2, "1,5", "4,00"},        // a broken next row never makes it fall
      {{"0,00", "1,00", "2,00", "9,00"}, 1, "7", "2,00"},       // above the next row: takes the next one's
      {{"0,00", "1,00", "2,00"}, 1, "7", "7"},                  // only with two rows after it
      {{"3,00", "4,00"}, 0, "2", "0"},                          // the first row starts the tour
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (auto& km : c.km) rows.push_back({km, "0"});
    PointTable t = Table(rows);
    t.setCell(c.row, kColKm, c.typed);
    t.commitRow(c.row);
    EXPECT_EQ(t.cell(c.row, kColKm), c.expected) << c.typed;
  }
}

// Empty altitude and pulse cells take the value of the row above (450 and 130), and an empty speed
// becomes "0,00". The first row has no row above, so its empty altitude becomes "0".
TEST(PointTable, CommitFillsEmptyCellsFromTheRowAbove) {
  PointTable t = Table({{"0,00", "450"}, {"1,00", ""}});
  t.setCell(0, kColPulse, "130");
  t.setCell(1, kColPulse, "");
  t.setCell(1, kColSpeed, "");
  t.commitRow(1);
  EXPECT_EQ(t.cell(1, kColAltitude), "450");
  EXPECT_EQ(t.cell(1, kColPulse), "130");
  EXPECT_EQ(t.cell(1, kColSpeed), "0,00");
  t.setCell(0, kColAltitude, "");
  t.commitRow(0);
  EXPECT_EQ(t.cell(0, kColAltitude), "0");
}

// Starting one row short of kProfileSlots, a single append fills the table. Further appends and
// inserts return false and leave the count. After one delete, insertRow puts an empty row at index
// 5 and moves the old row 5 down.
TEST(PointTable, InsertAndAppendStopAtTheProfileCapacity) {
  PointTable t = Table({{"0,00", "1"}});
  std::vector<PointRow> rows(kProfileSlots - 1, t.row(0));
  t.setRows(rows);
  EXPECT_TRUE(t.appendRow());
  EXPECT_EQ(t.rowCount(), kProfileSlots);
  EXPECT_FALSE(t.appendRow());
  EXPECT_FALSE(t.insertRow(5));
  EXPECT_EQ(t.rowCount(), kProfileSlots);
  t.deleteRow(kProfileSlots - 1);
  EXPECT_TRUE(t.insertRow(5));
  EXPECT_EQ(t.cell(5, kColKm), "");
  EXPECT_EQ(t.cell(6, kColKm), "0,00");
}

// The appended row lies 1 km after the last one (2,50 to 3,50), copies its altitude and pulse, and
// has no surface code.
TEST(PointTable, AppendedRowContinuesTheLastOne) {
  PointTable t = Table({{"0,00", "100"}, {"2,50", "180"}});
  t.setCell(1, kColPulse, "140");
  ASSERT_TRUE(t.appendRow());
  EXPECT_EQ(t.cell(2, kColKm), "3,50");
  EXPECT_EQ(t.cell(2, kColAltitude), "180");
  EXPECT_EQ(t.cell(2, kColPulse), "140");
  EXPECT_EQ(t.cell(2, kColSurface), "-");
}

// filterZeroAltitudes returns how many cells it replaced. A 0 takes the altitude before it when
// that is over 60 m: 500 fills both zeros and 61 fills the last one. Leading zeros and a 0 after
// 50 stay.
TEST(PointTable, ZeroAltitudeFilter) {
  struct Case {
    Texts in, out;
    int count;
  } cases[] = {
      {{"500", "0", "0", "30"}, {"500", "500", "500", "30"}, 2},
      {{"50", "0"}, {"50", "0"}, 0},  // 50 is not above 60
      {{"0", "0", "61", "0"}, {"0", "0", "61", "61"}, 1},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (size_t i = 0; i < c.in.size(); ++i) rows.push_back({std::to_string(i), c.in[i]});
    PointTable t = Table(rows);
    EXPECT_EQ(t.filterZeroAltitudes(), c.count);
    EXPECT_EQ(Column(t, kColAltitude), c.out);
  }
}

// A non-numeric answer returns false and changes nothing. 150 at row 1 is 120 + 30, so that row
// and the later ones gain 30: the empty cell counts as 0 and becomes 30, and 90 becomes 120. Row 0
// stays.
TEST(PointTable, AltitudeCalibrationShiftsFromTheCurrentRow) {
  PointTable t = Table({{"0", "100"}, {"1", "120"}, {"2", ""}, {"3", "90"}});
  EXPECT_FALSE(t.calibrateAltitude(1, "abc"));
  EXPECT_EQ(Column(t, kColAltitude), (Texts{"100", "120", "", "90"}));
  EXPECT_TRUE(t.calibrateAltitude(1, "150"));
  EXPECT_EQ(Column(t, kColAltitude), (Texts{"100", "150", "30", "120"}));
}

// A value below the previous row's km is refused, and so is a negative value or one that is no
// number; the column then stays as it was. Setting row 1 to 2,25 adds 0,25 to it and to every
// later row. Row 0 has no previous row, so 10 moves the whole column by 10. Results carry two
// decimals.
TEST(PointTable, KmCalibrationNeverRunsBackwards) {
  PointTable t = Table({{"0,00", "0"}, {"2,00", "0"}, {"3,00", "0"}});
  EXPECT_EQ(t.calibrateKm(2, "1,5"), KmCalibration::BelowPrevious);
  EXPECT_EQ(t.calibrateKm(2, "-1"), KmCalibration::NotANumber);
  EXPECT_EQ(t.calibrateKm(2, "x"), KmCalibration::NotANumber);
  EXPECT_EQ(Column(t, kColKm), (Texts{"0,00", "2,00", "3,00"}));
  EXPECT_EQ(t.calibrateKm(1, "2,25"), KmCalibration::Done);
  EXPECT_EQ(Column(t, kColKm), (Texts{"0,00", "2,25", "3,25"}));
  EXPECT_EQ(t.calibrateKm(0, "10"), KmCalibration::Done);  // the first row may start anywhere
  EXPECT_EQ(Column(t, kColKm), (Texts{"10,00", "12,25", "13,25"}));
}

// An unreadable threshold sets done to false. With 80, each speed above it takes the previous
// row's speed after that row was filtered, so 95 and then 81 both become 20. maxSpeed is the
// highest speed left, 30, and a second run replaces nothing.
TEST(PointTable, SpeedFilterReplacesFromThePreviousRow) {
  PointTable t = Table({{"0", "0"}, {"1", "0"}, {"2", "0"}, {"3", "0"}});
  const Texts speeds{"20", "95", "81", "30"};
  for (int r = 0; r < 4; ++r) t.setCell(r, kColSpeed, speeds[r]);
  EXPECT_FALSE(t.filterSpeed("viel").done);
  const SpeedFilterResult r = t.filterSpeed("80");
  EXPECT_EQ(r.replaced, 2);
  EXPECT_DOUBLE_EQ(r.maxSpeed, 30);
  EXPECT_EQ(Column(t, kColSpeed), (Texts{"20", "20", "20", "30"}));
  EXPECT_EQ(t.filterSpeed("80").replaced, 0);
}

TEST(PointTable, EndAltitudeAdjustment) {
  // Ten rows at 100 m to a target of 103: every third row from the current one on lifts the rest.
  std::vector<std::pair<std::string, std::string>> rows;
  for (int i = 0; i < 10; ++i) rows.push_back({std::to_string(i), "100"});
  PointTable t = Table(rows);
  // The 103 - 100 = 3 m are spread in a single pass, lifting rows 3, 6 and 9 onward by one metre
  // each.
  EndAdjustment a = t.adjustEndAltitude(0, 103);
  EXPECT_TRUE(a.reached);
  EXPECT_EQ(a.passes, 1);
  EXPECT_EQ(Column(t, kColAltitude), (Texts{"100", "100", "100", "101", "101", "101", "102", "102", "102", "103"}));

  // From row 8 (two rows to the end) a difference of 20 takes all 20 passes of 1 m.
  t = Table(rows);
  // Row 8 keeps its altitude, and only row 9 moves down to the target.
  a = t.adjustEndAltitude(8, 80);
  EXPECT_FALSE(a.tooLarge);
  EXPECT_TRUE(a.reached);
  EXPECT_EQ(a.passes, 20);
  EXPECT_EQ(t.cell(8, kColAltitude), "100");
  EXPECT_EQ(t.cell(9, kColAltitude), "80");

  // A difference beyond 16 times the rows left cannot be spread.
  t = Table(rows);
  // 100 m over the two rows from row 8 is too large, so the table stays as it was.
  a = t.adjustEndAltitude(8, 200);
  EXPECT_TRUE(a.tooLarge);
  EXPECT_EQ(t.cell(9, kColAltitude), "100");

  // The passes stop at 20 even when the target is still away.
  t = Table(rows);
  // From the last row, 10 m is not too large, yet after 20 passes the target is still not reached.
  a = t.adjustEndAltitude(9, 110);
  EXPECT_FALSE(a.tooLarge);
  EXPECT_EQ(a.passes, 20);
  EXPECT_FALSE(a.reached);
}

// Row 0 is at 23:59:00 and row 1 at 00:10:05. The clock-time function appends row 1's time text.
// The riding time counts from row 0 across midnight, 60 s + 605 s = 665 s, written 00:11:05. Each
// case works on a copy, so the comment always starts as "Pass".
TEST(PointTable, CommentFunctions) {
  PointTable t = Table({{"0", "412"}, {"1", "530"}});
  std::vector<PointRow> rows = t.rows();
  rows[0].daySeconds = 23 * 3600 + 59 * 60;
  rows[1].time = "00:10:05";
  rows[1].daySeconds = 605;
  rows[1].comment = "Pass";
  t.setRows(rows);
  struct Case {
    CommentFunction f;
    std::string expected;
  } cases[] = {
      {CommentFunction::ClockTime, "Pass(00:10:05)"},
      {CommentFunction::RidingTime, "Pass(00:11:05)"},  // across midnight
      {CommentFunction::PrependAltitude, "530  Pass"},
      {CommentFunction::ToggleHidden, ";Pass"},
  };
  for (const Case& c : cases) {
    PointTable copy = t;
    copy.applyComment(c.f, 1);
    EXPECT_EQ(copy.cell(1, kColComment), c.expected);
  }
  // The time in parentheses is removed but the space before it stays, giving "530  Pass ".
  t.setCell(1, kColComment, "Pass (12:00:00)");
  t.applyComment(CommentFunction::PrependAltitudeDropTime, 1);
  EXPECT_EQ(t.cell(1, kColComment), "530  Pass ");
  t.applyComment(CommentFunction::ToggleHidden, 0);
  EXPECT_EQ(t.cell(0, kColComment), "");  // empty stays empty
}

// setCell stores each tab, CR and LF as one space.
TEST(PointTable, CommentsLoseControlCharacters) {
  PointTable t = Table({{"0", "0"}});
  t.setCell(0, kColComment, "a\tb\r\nc");
  EXPECT_EQ(t.cell(0, kColComment), "a b  c");
}

// The gradient of row 1 is (150 - 100) m over 0,50 km, 50 / 500 = 10,0 %. findAltitudeJump returns
// the first row after the start whose step from its predecessor reaches the threshold: 50 m meets
// 40, but neither 50 nor 60 reaches 80. findAltitudeAtLeast starts after the given row, so row 4's
// own 400 m is skipped, and 150 m, equal to the bound, counts.
TEST(PointTable, SearchesAndGradient) {
  PointTable t = Table({{"0,00", "100"}, {"0,50", "150"}, {"0,50", "90"}, {"1,00", "x"}, {"2,00", "400"}});
  EXPECT_EQ(t.cell(1, kColGradient), "10,0");
  EXPECT_EQ(t.cell(2, kColGradient), "0,0");  // no distance step
  EXPECT_EQ(t.cell(3, kColGradient), "n.a.");
  EXPECT_EQ(t.findAltitudeJump(0, 80), std::nullopt);  // a cell without a number breaks no jump
  EXPECT_EQ(t.findAltitudeJump(0, 40), 1);
  EXPECT_EQ(t.findAltitudeJump(1, 40), 2);
  EXPECT_EQ(t.findAltitudeAtLeast(4, 150), 1);  // wraps to the start
  EXPECT_EQ(t.findAltitudeAtLeast(0, 1000), std::nullopt);
}

// The saved list uses tab-separated cells and CRLF line ends. It leaves out the surface code and
// the leading ";" of a hidden comment, and writes non-ASCII letters as single bytes. Row 2's
// gradient is 10 m over 500 m, 2,0 %.
TEST(PointTable, SavedListLeavesOutCodesAndHiddenMarks) {
  PointTable t = Table({{"0,00", "500"}, {"0,50", "510"}});
  t.setCell(0, kColSurface, "2");
  t.setCell(1, kColComment, ";Brücke");
  EXPECT_EQ(PointListText(t),
            "Punkt\t%\tP/Min\tkm/h\tkm\tH\xf6he\tKommentar\r\n"
            "1\t0,0\t0\t0,00\t0,00\t500\t\r\n"
            "2\t2,0\t0\t0,00\t0,50\t510\tBr\xfc" "cke\r\n");
}

// CellCode reads leading digits ("12abc" gives 12). It returns 0 for anything above the limit, for
// non-digits and for empty text, and it accepts the limit itself.
TEST(CellCode, SurfaceAndSymbolRanges) {
  struct Case {
    const char* text;
    int limit;
    int code;
  } cases[] = {{"3", 4, 3}, {"7", 4, 0}, {"-", 4, 0}, {"0", 4, 0}, {"42", 42, 42},
               {"43", 42, 0}, {"300", 42, 0}, {"12abc", 42, 12}, {"", 42, 0}};
  for (const Case& c : cases) EXPECT_EQ(CellCode(c.text, c.limit), c.code) << c.text;
}

// WriteBack turns a non-numeric speed into 0, caps the pulse at 65535 and drops surface 7 as out
// of range. It copies the label and altitude into the import series as well and leaves the time
// texts alone. Row 1's speed of 30 becomes 0, yet the stored maximum stays 30. The altitude
// extremes are recomputed as 520 and -20.
TEST(WriteBack, ReadsCellsAsTheProfileHoldsThem) {
  auto p = testing::MakeProfile({{0, 500, "10:00:00", 120, 20}, {1, 520, "10:03:00", 125, 30},
                                 {2, 480, "10:06:00", 130, 25}});
  p->header.MaxSpeed = 30;
  TOptions o;
  PointTable t = PointTable::FromProfile(*p, false);
  t.setCell(1, kColSpeed, "schnell");
  t.setCell(1, kColPulse, "70000");
  t.setCell(1, kColSurface, "7");
  t.setCell(2, kColSurface, "2");
  t.setCell(2, kColSymbol, "41");
  t.setCell(2, kColAltitude, "-20");
  t.setCell(2, kColComment, "Gipfel ä");
  WriteBack(t, *p, o);
  const TDKPType& s = p->series;
  EXPECT_EQ(s.Speed[1], 0);
  EXPECT_EQ(s.Pulse[1], 65535);
  EXPECT_EQ(s.Surface[1], 0);
  EXPECT_EQ(s.Surface[2], 2);
  EXPECT_EQ(s.Symbol[2], 41);
  EXPECT_EQ(s.PointLabel[2], "Gipfel \xe4");
  EXPECT_EQ(p->import.PointLabel[2], "Gipfel \xe4");
  EXPECT_EQ(p->import.Altitude[2], -20);
  EXPECT_EQ(s.TimeText[2], "10:06:00");
  EXPECT_EQ(p->header.MaxSpeed, 30);  // only raised
  EXPECT_EQ(p->header.MaxAltitude, 520);
  EXPECT_EQ(p->header.MinAltitude, -20);
  EXPECT_TRUE(o.Changed);
  EXPECT_FALSE(o.Loaded);  // three points only
}

// The extremes come from the altitudes themselves, so with every point below sea level the maximum
// is -10, not 0. Four points set Loaded.
TEST(WriteBack, TourBelowSeaLevelKeepsItsMaximum) {
  auto p = testing::MakeAltitudes({-30, -10, -50, -40});
  TOptions o;
  WriteBack(PointTable::FromProfile(*p, false), *p, o);
  EXPECT_EQ(p->header.MaxAltitude, -10);
  EXPECT_EQ(p->header.MinAltitude, -50);
  EXPECT_TRUE(o.Loaded);
}

// After row 1 is deleted, the time texts move up with their points. The old 3 km point then lies
// at 3 - 1 = 2 km, and the total distance follows it.
TEST(WriteBack, RowsAndTimesMoveTogether) {
  auto p = testing::MakeProfile({{0, 500, "10:00:00"}, {1, 520, "10:03:00"}, {2, 480, "10:06:00"},
                                 {3, 470, "10:09:00"}});
  TOptions o;
  PointTable t = PointTable::FromProfile(*p, false);
  t.deleteRow(1);
  WriteBack(t, *p, o);
  EXPECT_EQ(p->LastIndex, 2);
  EXPECT_EQ(p->series.TimeText[1], "10:06:00");
  EXPECT_EQ(p->series.Altitude[1], 480);
  EXPECT_DOUBLE_EQ(p->series.Distance[2], 2);
  EXPECT_DOUBLE_EQ(p->header.TotalDistance, 2);
}

}  // namespace
}  // namespace alt

#include "editors/row_change.h"

namespace alt {
namespace {

// DiffRows returns the first differing index and the rows replaced there, before and after.
// ReplaceRows applied one way reproduces the new rows, and applied the other way restores the old
// ones. With no change, first is the row count and both lists are empty. {1,1,1} to {1,1} keeps
// two rows in front and removes the third.
TEST(RowChange, UndoAndRedoReplayEveryKindOfEdit) {
  using Rows = std::vector<int>;
  struct Case {
    Rows before, after;
    int first;
    size_t changed;
  } cases[] = {
      {{1, 2, 3, 4}, {1, 2, 9, 3, 4}, 2, 0},  // a row inserted
      {{1, 2, 3, 4}, {1, 3, 4}, 1, 1},        // a row deleted
      {{1, 2, 3, 4}, {1, 2, 7, 4}, 2, 1},     // a cell edited
      {{1, 2, 3, 4}, {1, 2, 3, 4}, 4, 0},     // nothing
      {{1, 1, 1}, {1, 1}, 2, 1},              // equal rows: still one row less
      {{5}, {6, 7, 8}, 0, 1},
  };
  for (const Case& c : cases) {
    const RowChange<int> change = DiffRows(c.before, c.after);
    EXPECT_EQ(change.first, c.first);
    EXPECT_EQ(change.before.size(), c.changed);
    Rows rows = c.before;
    ReplaceRows(rows, change.first, change.before.size(), change.after);
    EXPECT_EQ(rows, c.after);
    ReplaceRows(rows, change.first, change.after.size(), change.before);
    EXPECT_EQ(rows, c.before);
  }
}

}  // namespace
}  // namespace alt
