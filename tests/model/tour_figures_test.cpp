// Heart-rate averages, temperature, surfaces, tour length, axis step and classification.
#include <gtest/gtest.h>

#include "model/average_temperature.h"
#include "model/pulse_averages.h"
#include "model/surface_distances.h"
#include "model/tour_classification.h"
#include "model/tour_length.h"
#include "profile_fixture.h"

namespace alt {
namespace {

// The sum divided by the count is truncated, so 1499 / 10 gives 149. A user maximum of zero or
// below is replaced by 200. Percentages are truncated too: 190 of 180 gives 105 and 149 of 180
// gives 82. A count of zero returns false, zeroes the figures and keeps a positive user maximum.
TEST(PulseAverages, SumBecomesAverageAndPercentsOfTheUsersMaximum) {
  struct Case {
    int sum, count, userMax, maxPulse;
    int avg, usedMax, maxPercent, avgPercent;
    bool curve;
  } cases[] = {
      {1499, 10, 180, 190, 149, 180, 105, 82, true},
      {1500, 10, 0, 190, 150, 200, 95, 75, true},
      {1500, 10, -5, 100, 150, 200, 50, 75, true},
      {1500, 0, 190, 0, 0, 190, 0, 0, false},
  };
  for (const auto& c : cases) {
    THRMGenType h;
    h.AvgPulse = c.sum;
    h.UserMaxPulse = c.userMax;
    h.MaxPulse = c.maxPulse;
    EXPECT_EQ(PulseAverages(h, c.count), c.curve);
    EXPECT_EQ(h.AvgPulse, c.avg);
    EXPECT_EQ(h.UserMaxPulse, c.usedMax);
    EXPECT_EQ(h.MaxPulsePercent, c.maxPercent);
    EXPECT_EQ(h.AvgPulsePercent, c.avgPercent);
  }
}

TEST(AverageTemperature, MeanOverAllPointsOrNotGivenBelowTwoPoints) {
  auto one = testing::MakeProfile({{}});
  one->series.Temperature[0] = 20;
  // With a single point the average is set to -40, not to that point's 20.
  AverageTemperature(*one);
  EXPECT_EQ(one->header.AvgTemperature, -40);

  auto three = testing::MakeProfile({{}, {}, {}});
  three->series.Temperature[0] = 10;
  three->series.Temperature[1] = 15;
  three->series.Temperature[2] = -40;  // not recorded, averaged all the same
  AverageTemperature(*three);
  // -40 is averaged in like any other reading: (10 + 15 - 40) / 3 = -5.
  EXPECT_FLOAT_EQ(three->header.AvgTemperature, -5);
}

// Gives each point a distance and a surface code, with the last given point as the tour's last
// index.
SurfaceDistanceTable surfaces(std::initializer_list<std::pair<double, int>> kmAndCode) {
  auto p = std::make_unique<TProfile>();
  int i = 0;
  for (auto [km, code] : kmAndCode) {
    p->series.Distance[i] = km;
    p->series.Surface[i] = static_cast<std::uint16_t>(code);
    ++i;
  }
  p->LastIndex = i - 1;
  return SurfaceDistances(*p);
}

// A mark assigns the stretch up to the next mark to its code, and an unmarked start counts as code
// 1. For example, marks 3 at 2 km and 2 at 5 km give code 1 2 km, code 3 3 km and code 2 5 km.
// Codes 9 and 300 neither open a stretch nor end the current one.
TEST(SurfaceDistances, MarksSplitTheTourAndStrayCodesChangeNothing) {
  struct Case {
    const char* what;
    SurfaceDistanceTable got;
    SurfaceDistanceTable expected;
  } cases[] = {
      {"no marks", surfaces({{0, 0}, {4, 0}, {10, 0}}), {0, 10, 0, 0, 0, 0}},
      {"marks", surfaces({{0, 0}, {2, 3}, {5, 2}, {10, 0}}), {0, 2, 5, 3, 0, 0}},
      {"first point marked", surfaces({{0, 4}, {6, 5}, {10, 0}}), {0, 0, 0, 0, 6, 4}},
      {"code 9 midway", surfaces({{0, 0}, {2, 3}, {5, 9}, {10, 0}}), {0, 2, 0, 8, 0, 0}},
      {"code 300 first", surfaces({{0, 300}, {3, 2}, {10, 0}}), {0, 3, 7, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    for (int code = 0; code <= kSurfaceCodes; ++code) EXPECT_DOUBLE_EQ(c.got[code], c.expected[code]) << c.what << " " << code;
  }
}

TEST(TourLength, LastDistanceOnlyWhenTheSeriesStartsBeyondZero) {
  // When the first distance is 0, the header's total of 30 is returned. When the first distance is
  // 0.5, the last point's 12.5 is returned instead.
  auto p = testing::MakeProfile({{0.0}, {12.5}});
  p->header.TotalDistance = 30;
  EXPECT_EQ(TourLength(*p), 30);
  p->series.Distance[0] = 0.5;
  EXPECT_EQ(TourLength(*p), 12.5);
}

// The cases fit a distance rounded half to even before being compared with the bounds 20, 30, 60,
// 150, 250 and 500 km: 20.5 gives 20 and step 1, while 21.5 gives 22 and step 2. A distance that
// rounds to zero or below gives 50.
TEST(AxisStepForDistance, StepsAtTheirBoundaries) {
  struct Case {
    double km, step;
  } cases[] = {
      {20.4, 1}, {20.6, 2}, {20.5, 1}, {21.5, 2}, {0.6, 1},  {0.4, 50},  {1, 1},     {20, 1},  {30, 2},
      {30.5, 2}, {31, 5},   {60, 5},   {61, 10},  {150, 10}, {151, 20},  {250, 20},  {251, 25}, {500, 25},
      {501, 50}, {0, 50},   {-3, 50},
  };
  for (const auto& c : cases) EXPECT_EQ(AxisStepForDistance(c.km), c.step) << c.km;
}

// Each case sits on a bound of both scales at once. Climb bounds of 300, 600, 1100, 1500 and 3000
// m and percent bounds of 49, 65, 75, 82 and 90 are the highest values of their class.
TEST(ClassifyTour, CategoryByClimbAndDifficultyByAverageHeartRate) {
  struct Case {
    long long climb;
    int percent;
    int category, difficulty;
  } cases[] = {
      {0, 0, 1, 1},       {300, 49, 1, 1},   {301, 50, 2, 2},   {600, 65, 2, 2},   {601, 66, 3, 3},
      {1100, 75, 3, 3},   {1101, 76, 4, 4},  {1500, 82, 4, 4},  {1501, 83, 5, 5},  {3000, 90, 5, 5},
      {3001, 91, 6, 6},   {50000, 250, 6, 6},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClassifyTour(c.climb, c.percent), (TourClass{static_cast<std::uint8_t>(c.category),
                                                            static_cast<std::uint8_t>(c.difficulty)}))
        << c.climb << " m, " << c.percent << " %";
  }
}

}  // namespace
}  // namespace alt
