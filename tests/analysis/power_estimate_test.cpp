/*
 * Checks the power estimate for each point of a tour. A point's speed maps onto a piecewise curve,
 * a climb term adds lifting power from the altitude gain, and the raw values are averaged over a
 * ring of up to three. At intervals below ten seconds only every fourth point is estimated and the
 * points between are interpolated, with a separate rule for points after the last fourth. The same
 * estimate runs on the overlay series, and HasPower and HasCadence look only at inner points.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "analysis/power_estimate.h"
#include "model/options.h"
#include "model/profile_records.h"

namespace alt {
namespace {

// A tour with one point every `interval` seconds starting at 10:00:00, flat unless changed.
struct Tour {
  std::unique_ptr<TProfile> profile = std::make_unique<TProfile>();
  TOptions options;

  // Every point starts with the same speed and an altitude of 500 m, so the power comes from the
  // speed term alone until a test changes a channel. The average pulse is 120 and the weight 80
  // kg.
  Tour(int lastIndex, int interval, double speed = 30) {
    profile->LastIndex = lastIndex;
    profile->header.Interval = static_cast<std::uint16_t>(interval);
    profile->header.AvgPulse = 120;
    options.personal.Weight = 80;
    for (int k = 0; k <= lastIndex; ++k) {
      profile->series.DaySeconds[k] = 36000 + k * interval;
      profile->series.Speed[k] = speed;
      profile->series.Altitude[k] = 500;
    }
  }
  std::vector<double>& power() { return profile->series.Power; }
  void estimate() { EstimateProfilePower(*profile, options); }
};

struct SpeedCase {
  double speed;
  double watts;
};

class SpeedTermTest : public ::testing::TestWithParam<SpeedCase> {};

// One moving point on the flat: its power is the speed term alone, rounded.
TEST_P(SpeedTermTest, FlatPowerFollowsTheSpeedCurve) {
  // Point 0 is always 0 and does not join the ring, so point 1 shows its raw value alone.
  Tour tour(1, 10, GetParam().speed);
  tour.estimate();
  EXPECT_EQ(tour.power()[1], GetParam().watts) << "at " << GetParam().speed << " km/h";
}

INSTANTIATE_TEST_SUITE_P(Table, SpeedTermTest,
                         ::testing::Values(SpeedCase{30, 138},     // 120 + 2 × 80 / 9 = 137.8
                                           SpeedCase{20, 71},      // 40 + 5 × 80 / 13 = 70.8
                                           SpeedCase{0.5, 1},      // 0.5 × 40 / 15 = 1.3
                                           SpeedCase{15, 40},      // a corner belongs to the segment above
                                           SpeedCase{28, 120},
                                           SpeedCase{59.9, 518},   // 440 + 4.9 × 16 = 518.4
                                           SpeedCase{60, 520},
                                           SpeedCase{100, 1557},   // 520 + 40 × 5055 / 195 = 1556.9
                                           SpeedCase{254.9, 5572},
                                           SpeedCase{255, 0},      // off the curve
                                           SpeedCase{300, 0},
                                           SpeedCase{0, 0},        // standing: no value at all
                                           SpeedCase{-3, 0}));

struct ClimbCase {
  const char* what;
  int rise;          // m from point 0 to point 1
  int seconds;       // clock difference between them
  double weight;     // kg
  double watts;
};

class ClimbTermTest : public ::testing::TestWithParam<ClimbCase> {};

// The climb term is weight × 9,81 × rise / seconds: 80 × 9,81 × 2 / 10 = 156,96 W, added to the
// 70,8 W of 20 km/h.
TEST_P(ClimbTermTest, ClimbAddsLiftingPower) {
  const ClimbCase& c = GetParam();
  Tour tour(1, 10, 20);
  tour.options.personal.Weight = c.weight;
  tour.profile->series.Altitude[1] = 500 + c.rise;
  tour.profile->series.DaySeconds[1] = tour.profile->series.DaySeconds[0] + c.seconds;
  tour.estimate();
  EXPECT_EQ(tour.power()[1], c.watts) << c.what;
}

// The weight is first rounded to whole kilograms, and the sum never drops below 0. A time
// difference of zero or less drops the climb term instead of dividing by it.
INSTANTIATE_TEST_SUITE_P(
    Table, ClimbTermTest,
    ::testing::Values(ClimbCase{"2 m in 10 s: 70.8 + 156.96", 2, 10, 80, 228},
                      ClimbCase{"a weight of 79.5 counts as 80", 2, 10, 79.5, 228},
                      ClimbCase{"a weight of 79.4 counts as 79: 70.8 + 155.0", 2, 10, 79.4, 226},
                      ClimbCase{"a steep descent gives 0, never less", -10, 10, 80, 0},
                      ClimbCase{"a gentle descent lowers the power: 70.8 - 39.2", -1, 20, 80, 32},
                      ClimbCase{"no time between the points: no climb term", 2, 0, 80, 71},
                      ClimbCase{"the clock going back: no climb term", 2, -5, 80, 71}));

// A standstill gives 0 and restarts the ring, so point 4 averages only itself. A speed of 255 is
// off the curve, yet its 0 still joins the ring at point 8.
TEST(PointPower, RingAveragesUpToThreeValuesAndAStandstillBreaksIt) {
  Tour tour(8, 10);
  const double speeds[] = {0, 30, 20, 0, 15, 28, 37, 44, 255};
  for (int k = 0; k <= 8; ++k) tour.profile->series.Speed[k] = speeds[k];
  tour.estimate();
  // Raw values 138, 71, none, 40, 120, 200, 280, 0.
  const std::vector<double> expected = {0, 138, (138 + 71) / 2.0, 0, 40, (40 + 120) / 2.0, (40 + 120 + 200) / 3.0,
                                        (120 + 200 + 280) / 3.0, (200 + 280 + 0) / 3.0};
  EXPECT_EQ(std::vector<double>(tour.power().begin(), tour.power().begin() + 9), expected);
}

// At 5 s intervals only points 4 and 8 are estimated, and the ring runs over those estimates, so
// point 8 averages 138 and 71. The points between are linear steps from point 0, which is 0,
// through point 4.
TEST(PointPower, ShortIntervalsEstimateEveryFourthPointAndInterpolateBetween) {
  Tour tour(8, 5);
  for (int k : {1, 2, 3, 5, 6, 7}) tour.profile->series.Speed[k] = 50;  // not looked at
  tour.profile->series.Speed[8] = 20;
  tour.estimate();
  const double p4 = 138;
  const double p8 = (138 + 71) / 2.0;
  const std::vector<double> expected = {0,  p4 / 4,          p4 / 2,          p4 * 3 / 4,         p4,
                                        p8 + 3 * (p4 - p8) / 4, p8 + (p4 - p8) / 2, p8 + (p4 - p8) / 4, p8};
  EXPECT_EQ(std::vector<double>(tour.power().begin(), tour.power().begin() + 9), expected);
}

TEST(PointPower, ShortIntervalsMeasureTheClimbOverFourPoints) {
  Tour tour(4, 5);
  // The climb is measured from point 0 to point 4 over 20 s: 80 × 9,81 × 8 / 20 = 313,92 W.
  tour.profile->series.Altitude[3] = 400;  // between the two ends: not looked at
  tour.profile->series.Altitude[4] = 508;  // 8 m in 20 s at 80 kg: 313.92 W
  tour.estimate();
  EXPECT_EQ(tour.power()[4], 452);  // 137.8 + 313.9
}

TEST(PointPower, IntervalOfTenSecondsEstimatesEveryPoint) {
  Tour tour(3, 10);
  tour.profile->series.Speed[2] = 20;
  tour.estimate();
  EXPECT_EQ(tour.power()[1], 138);
  EXPECT_EQ(tour.power()[2], (138 + 71) / 2.0);
  EXPECT_EQ(tour.power()[3], (138 + 71 + 138) / 3.0);
}

TEST(PointPower, PointZeroIsZeroWhateverWasThere) {
  Tour tour(4, 10);
  tour.power()[0] = 77;
  tour.estimate();
  EXPECT_EQ(tour.power()[0], 0);
}

class TailTest : public ::testing::TestWithParam<int> {};

// A longer, slower tour was estimated before; the channels keep its values where the new tour
// does not reach (clearing a profile leaves speed and power alone).
TEST_P(TailTest, PointsAfterTheLastFourthAreNotLeftFromTheTourBefore) {
  // For lastIndex 9, 10 or 11 the last fourth is point 8, so with a heart rate the points after it
  // are reset to 0 instead of keeping the older tour's values.
  const int lastIndex = GetParam();
  Tour tour(40, 5, 20);
  tour.estimate();
  ASSERT_GT(tour.power()[lastIndex], 0);

  tour.profile->LastIndex = lastIndex;
  for (int k = 0; k <= lastIndex; ++k) tour.profile->series.Speed[k] = 30;
  tour.estimate();
  // Dividing by 4 and multiplying back rounds down to a multiple of four: 9, 10 and 11 all give 8.
  const int lastFourth = lastIndex / 4 * 4;
  EXPECT_EQ(tour.power()[lastFourth], 138);
  for (int k = lastFourth + 1; k <= lastIndex; ++k) EXPECT_EQ(tour.power()[k], 0) << "point " << k;
}

// Without heart rate, a pass over every point comes first; the tail keeps that estimate of this
// tour, smoothed over the points before it like any other.
TEST_P(TailTest, WithoutHeartRateTheTailKeepsItsOwnEstimate) {
  const int lastIndex = GetParam();
  Tour tour(40, 5, 20);
  tour.estimate();
  tour.profile->LastIndex = lastIndex;
  tour.profile->header.AvgPulse = 0;
  const int lastFourth = lastIndex / 4 * 4;
  for (int k = 0; k <= lastIndex; ++k) tour.profile->series.Speed[k] = 30;
  const double speeds[] = {20, 30, 15, 28, 37};  // raw 71, 138, 40, 120, 200
  for (int j = 0; j < 5; ++j) tour.profile->series.Speed[lastFourth - 1 + j] = speeds[j];
  tour.estimate();
  // The five speeds cover points 7 to 11, so point 9 averages the raw values of points 7, 8 and 9:
  // 71, 138 and 40.
  const double tail[] = {(71 + 138 + 40) / 3.0, (138 + 40 + 120) / 3.0, (40 + 120 + 200) / 3.0};
  for (int k = lastFourth + 1; k <= lastIndex; ++k)
    EXPECT_DOUBLE_EQ(tour.power()[k], tail[k - lastFourth - 1]) << "point " << k;
  // Elsewhere the every-fourth pass decides, as with heart rate.
  EXPECT_EQ(tour.power()[1], 138 / 4.0);
  // Point 1 lies a quarter of the way from 0 at point 0 to 138 at point 4.
  EXPECT_EQ(tour.power()[lastFourth], 138);
}

INSTANTIATE_TEST_SUITE_P(FourKPlus, TailTest, ::testing::Values(9, 10, 11));

// A LastIndex past the channels is held to the last slot, and that slot is still estimated.
TEST(PointPower, ClaimedPointCountBeyondTheChannelsStopsAtTheirEnd) {
  Tour tour(kProfileSlots - 1, 10);
  tour.profile->LastIndex = kProfileSlots + 500;
  tour.estimate();
  EXPECT_EQ(tour.power()[kProfileSlots - 1], 138);
}

// The same rules run on the overlay series, with the point count and interval passed in. The 999
// left in Power is overwritten, point 0 included.
TEST(OverlayPower, EstimatesTheSecondSeriesLikeTheProfile) {
  auto overlay = std::make_unique<TDKP2Type>();
  TOptions options;
  options.personal.Weight = 80;
  for (int k = 0; k <= 9; ++k) {
    overlay->DaySeconds[k] = 1000 + 5 * k;
    overlay->Speed[k] = 30;
    overlay->Power[k] = 999;
  }
  for (int k = 4; k <= 9; ++k) overlay->Altitude[k] = 8;  // 8 m in the 20 s up to point 4
  EstimateOverlayPower(*overlay, 9, 5, options);
  EXPECT_EQ(overlay->Power[0], 0);
  EXPECT_EQ(overlay->Power[4], 452);
  // Point 8 averages the estimates at points 4 and 8; point 9 lies past the last fourth.
  EXPECT_EQ(overlay->Power[8], (452 + 138) / 2.0);
  EXPECT_EQ(overlay->Power[9], 138) << "no heart rate anywhere: the tail has its every-point estimate";

  overlay->Pulse[3] = 110;
  EstimateOverlayPower(*overlay, 9, 5, options);
  // A heart rate at a single point is enough to leave the tail unestimated.
  EXPECT_EQ(overlay->Power[9], 0) << "with heart rate the tail is not estimated";
}

// At this interval every point is estimated, so there is no tail, and the heart rate at point 1
// leaves point 3 with its value.
TEST(OverlayPower, IntervalAboveNineEstimatesEveryPoint) {
  auto overlay = std::make_unique<TDKP2Type>();
  TOptions options;
  for (int k = 0; k <= 3; ++k) {
    overlay->DaySeconds[k] = 10 * k;
    overlay->Speed[k] = 30;
  }
  overlay->Pulse[1] = 100;
  EstimateOverlayPower(*overlay, 3, 10, options);
  EXPECT_EQ(overlay->Power[3], 138);
}

struct InnerCase {
  const char* what;
  std::vector<int> marked;  // points that carry the value
  int lastIndex;
  bool expected;
};

class HasPowerTest : public ::testing::TestWithParam<InnerCase> {};

// Only points 1 to LastIndex − 1 count, and a value of 0,5 is enough.
TEST_P(HasPowerTest, OnlyInnerPointsCount) {
  const InnerCase& c = GetParam();
  auto profile = std::make_unique<TProfile>();
  profile->LastIndex = c.lastIndex;
  for (int k : c.marked) profile->series.Power[k] = 0.5;
  EXPECT_EQ(HasPower(*profile), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, HasPowerTest,
                         ::testing::Values(InnerCase{"none", {}, 10, false},
                                           InnerCase{"first point only", {0}, 10, false},
                                           InnerCase{"last point only", {10}, 10, false},
                                           InnerCase{"beyond the tour", {11}, 10, false},
                                           InnerCase{"point 1", {1}, 10, true},
                                           InnerCase{"point LastIndex - 1", {9}, 10, true}));

class HasCadenceTest : public ::testing::TestWithParam<InnerCase> {};

// More than six inner points must carry a cadence; point 0, LastIndex and points past the tour do
// not count.
TEST_P(HasCadenceTest, NeedsMoreThanSixInnerPoints) {
  const InnerCase& c = GetParam();
  auto profile = std::make_unique<TProfile>();
  profile->LastIndex = c.lastIndex;
  for (int k : c.marked) profile->series.Cadence[k] = 80;
  EXPECT_EQ(HasCadence(*profile), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, HasCadenceTest,
                         ::testing::Values(InnerCase{"six", {1, 2, 3, 4, 5, 6}, 20, false},
                                           InnerCase{"seven", {1, 2, 3, 4, 5, 6, 7}, 20, true},
                                           InnerCase{"seven with the ends", {0, 1, 2, 3, 4, 5, 20}, 20, false},
                                           InnerCase{"seven, one past the tour", {1, 2, 3, 4, 5, 6, 21}, 20, false}));

}  // namespace
}  // namespace alt
