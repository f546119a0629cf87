/*
 * Checks the balance chart geometry. BalanceFrame maps 1-based day slots to x and back and gives
 * the baseline, MonthBars does the same for bar edges and months, and ChosenMonths and
 * BalanceMonths narrow and clamp month ranges. A range is a half-open month pair, so {1, 13} is
 * the whole year of 372 slots at 31 per month.
 */
#include "balance/balance_layout.h"

#include <gtest/gtest.h>

namespace alt {
namespace {

TEST(BalanceLayout, SlotsOfTheTwoStyles) {
  // 2D: xs = (1000 − 100) / 372; 3D: xs = (1000 − 180) / 372
  const BalanceFrame flat{1000, 600, false, {1, 13}};
  // Slot 0 lies on the 50 px left margin and slot 372 on 950, so the flat plot keeps 50 px free on
  // each side.
  EXPECT_EQ(flat.SlotX(0), 50);
  EXPECT_EQ(flat.SlotX(1), 52);          // 52.42
  EXPECT_EQ(flat.SlotX(372), 950);
  const BalanceFrame deep{1000, 600, true, {1, 13}};
  // 70 + 2.20 gives 72.20, so the deep plot runs from 70 to 890 and leaves 110 px on the right.
  EXPECT_EQ(deep.SlotX(1), 72);          // 72.20
  EXPECT_EQ(deep.SlotX(372), 890);
  // Here the baseline sits 100 px above the bottom of the 600 px frame.
  EXPECT_EQ(flat.BaseY(), 500);
}

TEST(BalanceLayout, SlotAndMonthUnderThePointer) {
  const BalanceFrame f{720, 400, false, {3, 6}};  // March to May: 93 slots of 6.67 px
  EXPECT_EQ(f.SlotAt(f.SlotX(1)), 1);
  EXPECT_EQ(f.SlotAt(f.SlotX(93)), 93);
  // 40 is left of the 50 px margin and 700 is past the last slot at 670, so neither maps to a
  // slot.
  EXPECT_EQ(f.SlotAt(40), std::nullopt);
  EXPECT_EQ(f.SlotAt(700), std::nullopt);
  // MonthAt counts from 0 at the range start. Slot 31 is the last slot of March and slot 32 the
  // first of April, as DayOfSlot confirms.
  EXPECT_EQ(f.MonthAt(f.SlotX(31)), 0);
  EXPECT_EQ(f.MonthAt(f.SlotX(32)), 1);
  const SlotDay d = DayOfSlot(f.range, 32);
  EXPECT_EQ(d.month, 4);
  EXPECT_EQ(d.day, 1);
}

TEST(BalanceLayout, ChosenMonthsInEitherOrder) {
  const BalanceMonths year{1, 13};
  // The two indices are 0-based months inside the given range and may come in either order. Index
  // 12 does not exist in a 12-month range, and neither does −1, so both give nullopt.
  EXPECT_EQ(ChosenMonths(year, 2, 4), (BalanceMonths{3, 6}));
  EXPECT_EQ(ChosenMonths(year, 4, 2), (BalanceMonths{3, 6}));
  EXPECT_EQ(ChosenMonths(year, 11, 11), (BalanceMonths{12, 13}));
  EXPECT_EQ(ChosenMonths(year, 0, 12), std::nullopt);
  const BalanceMonths spring{3, 6};
  EXPECT_EQ(ChosenMonths(spring, 1, 1), (BalanceMonths{4, 5}));
  EXPECT_EQ(ChosenMonths(spring, -1, 1), std::nullopt);
}

TEST(BalanceLayout, MonthBarsTouchAndFillTheMonth) {
  const MonthBars four{1050, 500, {1, 13}, true};  // xs = 900 / 372
  // Four bars a month give 48 edges running from 70 to 970, which is 900 px.
  EXPECT_EQ(four.BarX(0), 70);
  EXPECT_EQ(four.BarX(4), four.BarX(0) + 75);     // one month: 31 slots of 2.42 px
  EXPECT_EQ(four.BarX(48), 970);
  const MonthBars three{1050, 500, {1, 13}, false};
  // With three bars a month, edge 3 is where February starts: 70 + 75.
  EXPECT_EQ(three.BarX(3), 145);
  EXPECT_EQ(three.MonthAt(69), std::nullopt);
  EXPECT_EQ(three.MonthAt(70), 0);
  EXPECT_EQ(three.MonthAt(146), 1);
  // x = 971 lies past the last edge at 970.
  EXPECT_EQ(three.MonthAt(971), std::nullopt);
}

TEST(BalanceLayout, RangesAreKeptInsideTheYear) {
  // The start is raised to 1 and the end lowered to 13. An empty range is widened to one month.
  EXPECT_EQ((BalanceMonths{0, 20}.Clamped()), (BalanceMonths{1, 13}));
  EXPECT_EQ((BalanceMonths{7, 7}.Clamped()), (BalanceMonths{7, 8}));
  EXPECT_EQ((BalanceMonths{12, 13}.Slots()), 31);
}

}  // namespace
}  // namespace alt
