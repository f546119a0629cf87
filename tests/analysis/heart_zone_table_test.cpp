/*
 * Checks the heart-rate zone table, whose rows run down from 100 % in steps of 10 and give a
 * Karvonen rate and an age-formula rate per row. Also checks the heart chart's axes, zone bands
 * and tick rates.
 */
#include "analysis/heart_zone_table.h"

#include <gtest/gtest.h>

#include "analysis/heart_chart_geometry.h"

namespace alt {
namespace {

TEST(HeartZoneTable, KarvonenAndAgeFormulaRoundHalfUp) {
  // With a maximum of 185, rest 40 and age 25 the reserve is 145; the age formula gives 195 for
  // men and 201 for women.
  const HeartZoneRows male = HeartZoneTable(185, 40, 25, false);
  const HeartZoneRows female = HeartZoneTable(185, 40, 25, true);
  struct Case {
    int row, percent, karvonen, male, female;
  } cases[] = {
      {0, 100, 185, 195, 201},
      {1, 90, 171, 176, 181},  // 0.9 × 195 = 175.5; 0.9 × 201 = 180.9
      {3, 70, 142, 137, 141},  // 0.7 × 145 + 40 = 141.5
      {9, 10, 55, 20, 20},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(male[c.row].percent, c.percent);
    EXPECT_EQ(male[c.row].karvonen, c.karvonen) << c.percent;
    EXPECT_EQ(female[c.row].karvonen, c.karvonen) << c.percent;
    EXPECT_EQ(male[c.row].ageFormula, c.male) << c.percent;
    EXPECT_EQ(female[c.row].ageFormula, c.female) << c.percent;
  }
  for (int r = 0; r < kHeartZoneRows; ++r) EXPECT_EQ(male[r].percent, 100 - 10 * r);
}

TEST(HeartZoneTable, RestingRateAboveTheMaximumStillGivesRates) {
  // A rest of 120 above the maximum 0 makes the reserve −120, so 100 % gives 0 and 10 % gives 108.
  const HeartZoneRows rows = HeartZoneTable(0, 120, 100, false);
  EXPECT_EQ(rows[0].karvonen, 0);
  EXPECT_EQ(rows[9].karvonen, 108);  // −12 + 120
  EXPECT_EQ(rows[0].ageFormula, 120);
}

TEST(HeartChartGeometry, AxesBandsAndTicks) {
  EXPECT_EQ(HeartChartY(40), 245);
  EXPECT_EQ(HeartChartY(50), 211);
  EXPECT_EQ(HeartChartY(100), 41);
  // The percent axis falls 3.4 px per percent from 245 at 40 %; the rate axis moves 1.8 px per
  // beat from 53 at 50, so 142 lands at 218.6.
  EXPECT_DOUBLE_EQ(HeartChartY(70), 143);
  EXPECT_EQ(HeartChartX(50), 53);
  EXPECT_DOUBLE_EQ(HeartChartX(142), 218.6);

  const auto& bands = HeartChartBands();
  ASSERT_EQ(bands.size(), 6u);
  EXPECT_EQ(bands.front().fromPercent, 40);
  EXPECT_TRUE(bands.front().name.empty());
  EXPECT_EQ(bands.back().name, "Warnzone");
  for (const auto& b : bands) EXPECT_EQ(HeartChartY(b.fromPercent) - HeartChartY(b.fromPercent + 10), 34);

  const std::vector<int> ticks = HeartChartTickRates();
  EXPECT_EQ(ticks.front(), 50);
  EXPECT_EQ(ticks.back(), 220);  // x = 359; 230 would be 377
  EXPECT_EQ(ticks.size(), 18u);
}

}  // namespace
}  // namespace alt
