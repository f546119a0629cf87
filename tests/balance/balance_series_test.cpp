/*
 * Checks the helpers that turn the day cells of a YearBalanceRecord into chart series. YearDays
 * lists the slots of a range and marks tour days, and LargestOfYear takes their maxima.
 * DaySeriesValue keeps personal values that are in bounds for a style, and DaySeriesY maps them to
 * y. MarkerPicture picks a day's marker and DayOfRange finds the cell behind a slot. The records
 * are built with the TourDay and DetailsDay fixtures.
 */
#include "balance/balance_series.h"

#include <gtest/gtest.h>

#include "balance_fixture.h"

namespace alt {
namespace {

using testing::Cell;
using testing::DetailsDay;
using testing::TourDay;

TEST(BalanceSeries, YearDaysCountToursButNotDetailsOnlyDays) {
  YearBalanceRecord r = EmptyYearBalance();
  TourDay(r, 3, 2, 120, 800, "04:30:00", 150, 26.5f);
  DetailsDay(r, 3, 5).Weight = 72;
  TourDay(r, 4, 1, 40, 3500, "kaputt", 0, 0);  // unreadable duration counts 0
  // March and April at 31 slots each make 62 entries. Index 1 is March 2, index 4 is March 5 and
  // index 31 is April 1.
  const std::vector<YearDay> days = YearDays(r, {3, 5});
  ASSERT_EQ(days.size(), 62u);
  EXPECT_TRUE(days[1].counted);
  EXPECT_EQ(days[1].seconds, 4 * 3600 + 30 * 60);
  EXPECT_EQ(days[1].pulse, 150);
  EXPECT_FALSE(days[4].counted);  // "Mood"
  // A tour with an unreadable duration still counts as a tour day; only its seconds fall to 0.
  EXPECT_TRUE(days[31].counted);
  EXPECT_EQ(days[31].seconds, 0);
  const YearLargest l = LargestOfYear(days);
  // Distance and pulse share one maximum, as in the YearAxisRange case of 150 beside 120 km.
  EXPECT_EQ(l.distanceOrPulse, 150);  // the pulse beats the 120 km
  EXPECT_EQ(l.climb, 3500);
}

// Bounds differ per series and some per style. A resting pulse of 11 and a mood of 0 pass. A
// weight of 30 fails. −25 °C fails in 2D but passes in 3D. A weather of 10 fails in 3D.
TEST(BalanceSeries, DaySeriesBoundsPerStyle) {
  YearBalanceRecord r = EmptyYearBalance();
  DayEntry& d = DetailsDay(r, 1, 1);
  d.RestingPulse = 11;
  d.Weight = 30;
  d.Temperature = -25;
  d.Mood = 0;
  d.Weather = 10;
  struct Case {
    DaySeries series;
    bool threeD;
    std::optional<double> value;
  } cases[] = {
      {DaySeries::RestingPulse, false, 11},       {DaySeries::Weight, false, std::nullopt},
      {DaySeries::Temperature, false, std::nullopt}, {DaySeries::Temperature, true, -25},
      {DaySeries::Mood, false, 0},                 {DaySeries::Weather, true, std::nullopt},
  };
  // The series number and style are streamed to identify a failing row.
  for (const Case& c : cases) EXPECT_EQ(DaySeriesValue(d, c.series, c.threeD), c.value) << int(c.series) << c.threeD;
  // A default DayEntry is a day with no entry, so even a plausible resting pulse of 60 yields no
  // value.
  DayEntry empty;
  empty.RestingPulse = 60;
  EXPECT_EQ(DaySeriesValue(empty, DaySeries::RestingPulse, false), std::nullopt);  // no entry that day
}

TEST(BalanceSeries, MoodIsDrawnUpsideDown) {
  // H = 800: y0 = 700, (H − 100) / 7 = 100 per step, mood drawn 10 px higher, weather 10 px lower
  EXPECT_DOUBLE_EQ(DaySeriesY(DaySeries::Mood, 0, 800, false), 700 - 600 - 10);  // "sehr gut" at 6
  EXPECT_DOUBLE_EQ(DaySeriesY(DaySeries::Mood, 5, 800, false), 700 - 100 - 10);  // "kränklich" at 1
  EXPECT_DOUBLE_EQ(DaySeriesY(DaySeries::Weather, 5, 800, false), 700 - 100 + 10);
  // 3D: (H − 200) / 6 = 100 per step
  EXPECT_DOUBLE_EQ(DaySeriesY(DaySeries::Mood, 0, 800, true), 100);
  // 60 beats sit 40 above the foot of the resting-pulse scale, at 630 / 80 px per beat. The weight
  // of 80 in 3D sits 50 above its foot, at 620 / 110 px per unit.
  EXPECT_DOUBLE_EQ(DaySeriesY(DaySeries::RestingPulse, 60, 800, false), 700 - 40 * 630.0 / 80);
  EXPECT_DOUBLE_EQ(DaySeriesY(DaySeries::Weight, 80, 800, true), 700 - 50 * 620.0 / 110);
}

TEST(BalanceSeries, MarkerPriority) {
  struct Case {
    int super, over, mood, event;
    std::optional<int> picture;
  } cases[] = {
      {1, 1, 5, 1, 2}, {0, 1, 5, 1, 0}, {0, 0, 5, 1, 1}, {0, 0, 4, 1, 4},
      {0, 0, 10, 2, 3}, {0, 0, 10, 0, std::nullopt}, {0, 0, 0, 3, std::nullopt},
  };
  for (const Case& c : cases) {
    DayEntry d;
    d.SupercompensationMarker = static_cast<std::uint8_t>(c.super);
    d.OvertrainingMarker = static_cast<std::uint8_t>(c.over);
    d.Mood = static_cast<std::uint8_t>(c.mood);
    d.EventMarker = static_cast<std::uint8_t>(c.event);
    EXPECT_EQ(MarkerPicture(d), c.picture) << c.super << c.over << c.mood << c.event;
  }
}

// DayOfRange counts slots from 1 within the range. Slot 31 of February is a real cell, while slot
// 32 of a one-month range and slot 0 give nullptr.
TEST(BalanceSeries, DayOfRangeFollowsTheMonthBlocks) {
  YearBalanceRecord r = EmptyYearBalance();
  Cell(r, 2, 31).Comment = "Schalttag?";  // a slot February does not have is still a cell
  EXPECT_EQ(DayOfRange(r, {2, 3}, 31)->Comment, "Schalttag?");
  EXPECT_EQ(DayOfRange(r, {2, 3}, 32), nullptr);
  EXPECT_EQ(DayOfRange(r, {2, 3}, 0), nullptr);
}

}  // namespace
}  // namespace alt
