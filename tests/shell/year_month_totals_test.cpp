/*
 * Writes a year balance file with four days to disk, reads it back as month totals and sums the
 * second half-year as the year chart does. Only the July and August tours count: the "Mood" day in
 * September and the June day outside the half are left out. A missing file and a month past
 * December give no sums.
 */
#include "shell/year_month_totals.h"

#include <gtest/gtest.h>

#include "diary/year_balance_file.h"
#include "platform/atomic_file.h"
#include "settings_test_support.h"

namespace alt {
namespace {

// Builds a day entry with a tour comment and profile file; the caller can overwrite any field, as
// the mood day does with its comment.
DayEntry Tour(float km, int climb, const char* duration, int pulse, float speed) {
  DayEntry d;
  d.Comment = "Runde";
  d.ProfileFile = "Runde.alp";
  d.Distance = km;
  d.Climb = climb;
  d.Duration = duration;
  d.AvgPulse = static_cast<std::uint16_t>(pulse);
  d.AvgSpeed = speed;
  return d;
}

TEST(YearFileMonthTotals, TheRangeOfAYearFileAsTheYearChartCountsIt) {
  YearBalanceRecord year = EmptyYearBalance();
  year.Days[*DayCell(7, 3)] = Tour(50.5f, 800, "02:00:00", 130, 25.25f);
  year.Days[*DayCell(8, 31)] = Tour(20, 100, "01:00:30", 0, 20);
  DayEntry mood = Tour(99, 999, "09:00:00", 99, 9);
  mood.Comment = "Mood";  // a day of personal values only: not counted
  year.Days[*DayCell(9, 1)] = mood;
  year.Days[*DayCell(6, 30)] = Tour(10, 10, "00:30:00", 100, 10);  // outside the half

  testing::TempDir dir;
  const auto file = dir.path() / "stats" / "B2024.dat";
  std::filesystem::create_directories(file.parent_path());
  ASSERT_TRUE(writeFileAtomic(file, EncodeYearBalance(year)));
  const YearFileMonthTotals source(file);
  ASSERT_TRUE(source.readable());
  const MonthRange half = RangeOfChoice(MonthChoice::Half2);
  const auto sums = RangeSums(source, half);
  ASSERT_TRUE(sums);
  const RangeSummary s = SummaryOf(*sums, half);
  // Two entries: the July and August tours.
  EXPECT_EQ(s.entries, "2");
  // 50.5 + 20 km, printed with a decimal comma and two places.
  EXPECT_EQ(s.distance, "70,50 km");
  EXPECT_EQ(s.climb, "900 hm");
  // 02:00:00 + 01:00:30.
  EXPECT_EQ(s.duration, "03:00:30 h");
  // The August tour's pulse of 0 is left out of the average; averaging it in would give 65.
  EXPECT_EQ(s.avgPulse, "130 P/min");
  // The mean of 25.25 and 20 is 22.625, shown rounded as 22,63.
  EXPECT_EQ(s.avgSpeed, "22,63 km/h");
  EXPECT_EQ(s.period, "Jul - Dez");

  const YearFileMonthTotals missing(dir.path() / "stats" / "B1999.dat");
  EXPECT_FALSE(missing.readable());
  EXPECT_FALSE(RangeSums(missing, half));
  // Months run 1 to 12, so 13 gives no sums.
  EXPECT_FALSE(source.SumsOfMonth(13));
}

}  // namespace
}  // namespace alt
