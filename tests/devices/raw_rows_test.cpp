/*
 * ZelRows parses semicolon-separated ZEL tour lines, drops lines that do not parse, orders the
 * rest by date then start time and numbers them from 1. XtRows does the same for tab-separated XT
 * lines. SortRows reorders rows by a column while each row keeps its number. DurationSeconds reads
 * hh:mm:ss only at fixed positions.
 */
#include <gtest/gtest.h>

#include "devices/raw_rows.h"

namespace alt {
namespace {

std::vector<std::string> ZelList() {
  // Of these six lines, the first and "not a tour line" are dropped, leaving four rows. The 2E
  // line stays despite its unreadable duration.
  return {"B715;10:00:00;100;0;0;1.6.2024;;0;0;;;;",
          "A1;14:10;02.06.2024;01:00:00;20,50;300;100;200;20",
          "2E;09:05;02.06.2024;xx:yy:zz;5,25;280;300;400;10",
          "91;18:30;01.06.2024;00:30:15;100,00;410;500;600;5",
          "not a tour line",
          "FF;07:00;15.05.2024;02:00:00;3,00;90;700;800;20"};
}

std::vector<int> Numbers(const std::vector<RawRow>& rows) {
  std::vector<int> n;
  for (const RawRow& r : rows) n.push_back(r.number);
  return n;
}

TEST(ZelRows, NumberedByDateThenStartTimeWithPicturesOfTheTourKind) {
  // The rows are built for device class 2 with no scanner.
  const std::vector<RawRow> rows = ZelRows(ZelList(), 2, nullptr);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].date, "15.05.2024");
  EXPECT_EQ(rows[1].date, "01.06.2024");
  EXPECT_EQ(rows[2].time, "09:05");
  EXPECT_EQ(rows[3].time, "14:10");
  EXPECT_EQ(Numbers(rows), (std::vector<int>{1, 2, 3, 4}));
  // "FF" is another code: class 2; "91" class 3; "2E" class 1; "A1" class 0.
  EXPECT_EQ(rows[0].picture, 16);
  EXPECT_EQ(rows[1].picture, 45);
  EXPECT_EQ(rows[2].picture, 7);
  EXPECT_EQ(rows[3].picture, 43);
  // The A1 line's seventh, eighth and last fields become header position 100, end position 200 and
  // interval "20".
  EXPECT_EQ(rows[3].headerPosition, 100);
  EXPECT_EQ(rows[3].endPosition, 200);
  EXPECT_EQ(rows[3].interval, "20");
}

TEST(RawRowSorting, SameColumnTwiceReversesAndRowNumbersStayWithTheirRows) {
  std::vector<RawRow> rows = ZelRows(ZelList(), 2, nullptr);
  SortRows(rows, RawColumn::Duration, 1);
  // The unreadable duration counts as 0 and comes first.
  EXPECT_EQ(Numbers(rows), (std::vector<int>{3, 2, 4, 1}));
  SortRows(rows, RawColumn::Duration, -1);
  EXPECT_EQ(Numbers(rows), (std::vector<int>{1, 4, 2, 3}));
  SortRows(rows, RawColumn::Distance, 1);
  // Distances sort as numbers with a decimal comma: 3,00 < 5,25 < 20,50 < 100,00, although
  // "100,00" would come first as text.
  EXPECT_EQ(Numbers(rows), (std::vector<int>{1, 3, 4, 2}));
  SortRows(rows, RawColumn::Altitude, -1);
  // Altitudes descending are 410, 300, 280 and 90.
  EXPECT_EQ(Numbers(rows), (std::vector<int>{2, 4, 3, 1}));
  SortRows(rows, RawColumn::Mode, 1);
  EXPECT_EQ(Numbers(rows), (std::vector<int>{3, 1, 4, 2}));
}

TEST(DurationSeconds, ReadsFixedPositionsOrGivesZero) {
  EXPECT_EQ(DurationSeconds("01:02:03"), 3723);
  // 99 × 3600 + 59 × 60 + 59 = 359999.
  EXPECT_EQ(DurationSeconds("99:59:59"), 359999);
  // A one-digit hour shifts the fixed positions, so the result is 0, as it is for a short or empty
  // text.
  EXPECT_EQ(DurationSeconds("1:02:03"), 0);
  EXPECT_EQ(DurationSeconds("01:02"), 0);
  EXPECT_EQ(DurationSeconds(""), 0);
}

TEST(XtRows, DistanceInTensOfMetresAndPictureByMode) {
  // The fields are name, date, time, duration, distance in tens of metres, altitude and mode. The
  // two-field line is dropped.
  const std::vector<RawRow> rows = XtRows(
      "b.xt\t03.07.2024\t10:00\t01:00:00\t2575\t420\t1\n"
      "a.xt\t03.07.2024\t08:00\t00:10:00\t5\t400\t7\n"
      "short\tline\n"
      "c.xt\t01.07.2024\t12:00\t00:20:00\t100\t380\t0\n");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].fileName, "c.xt");
  EXPECT_EQ(rows[0].running, 3);
  EXPECT_EQ(rows[0].picture, 43);
  EXPECT_EQ(rows[1].fileName, "a.xt");
  // 5 tens of metres is 0,05 km, and 2575 is 25,75 km.
  EXPECT_EQ(rows[1].distance, "0,05");
  // Mode 7 has no picture.
  EXPECT_EQ(rows[1].picture, kNoPicture);
  EXPECT_EQ(rows[2].distance, "25,75");
  EXPECT_EQ(rows[2].picture, 7);
  EXPECT_EQ(rows[2].running, 1);
  EXPECT_EQ(Numbers(rows), (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace alt
