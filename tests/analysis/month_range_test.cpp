/*
 * Checks the month range choice of the year summary. Each quarter, half or free from/to pair
 * becomes a month range, a count of 31-day slots and a caption, and opening a range preselects the
 * choice that matches it. A fake month source feeds totals through RangeSums, and SummaryOf
 * formats the result as German texts; one unreadable month in the range means no sums at all.
 */
#include "analysis/month_range.h"

#include <gtest/gtest.h>

#include <map>

namespace alt {
namespace {

TEST(MonthRange, QuartersHalvesAndFreeMonths) {
  // Ranges end one past their last month, so Quarter1 is {1, 4}, and each month counts 31 slots:
  // three months give 93. Free input is put in order and clamped: 11 and 2 give {2, 12}, and 0 and
  // 99 give all twelve months.
  struct Case {
    MonthChoice choice;
    int from, to;
    MonthRange range;
    int slots;
    const char* caption;
  } cases[] = {
      {MonthChoice::Quarter1, 0, 0, {1, 4}, 93, "1. Quartal"},
      {MonthChoice::Quarter2, 0, 0, {4, 7}, 93, "2. Quartal"},
      {MonthChoice::Quarter3, 0, 0, {7, 10}, 93, "3. Quartal"},
      {MonthChoice::Quarter4, 0, 0, {10, 13}, 93, "4. Quartal"},
      {MonthChoice::Half1, 0, 0, {1, 7}, 186, "1. Halbjahr"},   {MonthChoice::Half2, 0, 0, {7, 13}, 186, "2. Halbjahr"},
      {MonthChoice::Free, 3, 5, {3, 6}, 93, "von/bis"},         {MonthChoice::Free, 11, 2, {2, 12}, 310, "von/bis"},
      {MonthChoice::Free, 0, 99, {1, 13}, 372, "von/bis"},      {MonthChoice::Free, 8, 8, {8, 9}, 31, "von/bis"},
  };
  for (const Case& c : cases) {
    const MonthRange r = RangeOfChoice(c.choice, c.from, c.to);
    EXPECT_EQ(r, c.range) << c.caption << " " << c.from;
    EXPECT_EQ(DaySlots(r), c.slots) << c.caption;
    EXPECT_EQ(MonthChoiceCaption(c.choice), c.caption);
  }
}

TEST(MonthRange, OpeningPreselectsTheMatchingQuarterOrHalf) {
  for (MonthChoice choice : kMonthChoices) {
    if (choice == MonthChoice::Free) continue;
    EXPECT_EQ(PreselectedChoice(RangeOfChoice(choice)), choice) << MonthChoiceCaption(choice);
  }
  // All twelve months, or a span that is no quarter or half, open as Free.
  EXPECT_EQ(PreselectedChoice({1, 13}), MonthChoice::Free);
  EXPECT_EQ(PreselectedChoice({2, 5}), MonthChoice::Free);
}

// A month missing from the map reads as zero totals, while the month equal to unreadable reads as
// nothing.
class FakeYear : public MonthSumsSource {
 public:
  std::map<int, MonthTotals> months;
  int unreadable = 0;
  std::optional<MonthTotals> SumsOfMonth(int month) const override {
    if (month == unreadable) return std::nullopt;
    const auto it = months.find(month);
    return it == months.end() ? MonthTotals{} : it->second;
  }
};

TEST(MonthRange, SumsOfTheChosenMonthsAsTheSummaryShowsThem) {
  FakeYear year;
  year.months[6] = {2, 100.5, 1500, 4 * 3600, 280, 2, 50, 2};
  year.months[7] = {3, 150.25, 2000, 6 * 3600 + 61, 0, 0, 75, 3};
  year.months[12] = {1, 20, 100, 3600, 120, 1, 20, 1};
  // Half2 runs from July to December, so month 6 is left out: 3 + 1 entries, 150,25 + 20 km and
  // 6:01:01 + 1:00:00 h.
  const auto sums = RangeSums(year, RangeOfChoice(MonthChoice::Half2));
  ASSERT_TRUE(sums);
  EXPECT_EQ(sums->entries, 4);
  const RangeSummary s = SummaryOf(*sums, RangeOfChoice(MonthChoice::Half2));
  EXPECT_EQ(s.entries, "4");
  EXPECT_EQ(s.distance, "170,25 km");
  EXPECT_EQ(s.climb, "2100 hm");
  EXPECT_EQ(s.period, "Jul - Dez");
  EXPECT_EQ(s.avgDistance, "42,56 km");
  EXPECT_EQ(s.avgClimb, "525 hm");
  EXPECT_EQ(s.duration, "07:01:01 h");
  // This is not distance over time. 23,75 matches (75 + 20) / (3 + 1) from the last two fields,
  // and the pulse of 120 likewise matches (0 + 120) / (0 + 1).
  EXPECT_EQ(s.avgSpeed, "23,75 km/h");
  EXPECT_EQ(s.avgPulse, "120 P/min");

  // With no entries the averages stay blank instead of being divided by zero.
  const RangeSummary empty = SummaryOf(MonthTotals{}, RangeOfChoice(MonthChoice::Quarter1));
  EXPECT_EQ(empty.period, "Jan - Mrz");
  EXPECT_EQ(empty.avgDistance, "");
  EXPECT_EQ(empty.avgSpeed, "");
  EXPECT_EQ(empty.avgPulse, "");
  EXPECT_EQ(empty.duration, "00:00:00 h");

  year.unreadable = 9;
  // Month 9 lies in Quarter3, so that range has no sums; Quarter1 does not touch it.
  EXPECT_FALSE(RangeSums(year, RangeOfChoice(MonthChoice::Quarter3)));
  EXPECT_TRUE(RangeSums(year, RangeOfChoice(MonthChoice::Quarter1)));
}

}  // namespace
}  // namespace alt
