/*
 * Checks the climb power calculator and its time fields. EstimateClimbPower turns distance, climb,
 * weight and seconds into a gradient, powers, energy and a pass index under a chosen gradient
 * rule. FormatClimbPower renders these as German texts, which ClimbCopyText joins for copying.
 * NormaliseTimeFields rolls the hour, minute and second fields over as they are stepped or typed.
 */
#include <gtest/gtest.h>

#include "analysis/climb_power.h"
#include "analysis/time_fields.h"

namespace alt {
namespace {

// 10 km, 800 m up and 80 kg in one hour give a gradient of 800 / 10000 = 8 % at 10 km/h and 800
// m/h.
ClimbInput workedExample() {
  ClimbInput in;
  in.distance = 10;
  in.climb = 800;
  in.weight = 80;
  in.seconds = 3600;
  return in;
}

TEST(ClimbPower, WorkedExampleShowsTheKnownFigures) {
  const ClimbInput in = workedExample();
  const ClimbPowerTexts t = FormatClimbPower(in, EstimateClimbPower(in, GradientRule::WhenDistance));
  EXPECT_EQ(t.distance, "10,00");
  EXPECT_EQ(t.climb, "800");
  EXPECT_EQ(t.gradient, "8,0");
  EXPECT_EQ(t.speed, "10,00");
  EXPECT_EQ(t.climbRate, "800,0");
  // 80 kg × 9,81 × 800 m / 3600 s = 174,4 W, and the kJ figure is the kcal figure times 4,1868.
  EXPECT_EQ(t.climbingPower, "174,4");
  EXPECT_EQ(t.air, "5,2");
  EXPECT_EQ(t.rolling, "11,12");
  EXPECT_EQ(t.total, "190,75");
  EXPECT_EQ(t.kcal, "713,1");
  EXPECT_EQ(t.kJ, "2985,6");
  EXPECT_EQ(t.passIndex, "96,0");
  EXPECT_EQ(PassIndexCaption(t), "(Passindex: 96,0)");
}

TEST(ClimbPower, DescentHasNoPassIndexAndNegativeClimbingPower) {
  ClimbInput in = workedExample();
  in.climb = -800;
  const ClimbPower p = EstimateClimbPower(in, GradientRule::WhenDistance);
  const ClimbPowerTexts t = FormatClimbPower(in, p);
  EXPECT_EQ(t.gradient, "-8,0");
  EXPECT_EQ(t.climbingPower, "-174,4");
  EXPECT_EQ(t.climbRate, "-800,0");
  // The air and rolling terms are the same as when climbing, 190,75 − 174,4 = 16,35, so the total
  // is 16,35 − 174,4.
  EXPECT_EQ(t.total, "-158,05") << "nothing is clamped";
  EXPECT_EQ(PassIndexCaption(t), "(Passindex: n.a.)");
}

TEST(ClimbPower, FlatHasNoPassIndex) {
  ClimbInput in = workedExample();
  in.climb = 0;
  const ClimbPower p = EstimateClimbPower(in, GradientRule::WhenDistance);
  EXPECT_EQ(p.gradient, 0);
  EXPECT_FALSE(p.passIndex);
}

TEST(ClimbPower, NoTimeGivesZerosButKeepsTheGradient) {
  ClimbInput in = workedExample();
  // Without seconds every rate, power and energy falls to zero. The gradient and the pass index
  // depend only on distance and climb.
  in.seconds = 0;
  const ClimbPowerTexts t = FormatClimbPower(in, EstimateClimbPower(in, GradientRule::WhenDistance));
  EXPECT_EQ(t.speed, "0,00");
  EXPECT_EQ(t.climbRate, "0,0");
  EXPECT_EQ(t.climbingPower, "0,0");
  EXPECT_EQ(t.air, "0,0");
  EXPECT_EQ(t.rolling, "0,00");
  EXPECT_EQ(t.total, "0,00");
  EXPECT_EQ(t.kcal, "0,0");
  EXPECT_EQ(t.kJ, "0,0");
  EXPECT_EQ(t.gradient, "8,0");
  EXPECT_EQ(t.passIndex, "96,0");
}

struct GradientCase {
  const char* what;
  double distance;
  double climb;
  double given;
  GradientRule rule;
  double gradient;
};

class GradientRuleTest : public ::testing::TestWithParam<GradientCase> {};

// Each rule decides whether the gradient is recomputed as climb over distance or the given one is
// kept: 100 m over 2 km is 5 %.
TEST_P(GradientRuleTest, GradientIsComputedOrKept) {
  const GradientCase& c = GetParam();
  ClimbInput in = workedExample();
  in.distance = c.distance;
  in.climb = c.climb;
  in.gradient = c.given;
  EXPECT_DOUBLE_EQ(EstimateClimbPower(in, c.rule).gradient, c.gradient) << c.what;
}

// WhenDistance recomputes whenever there is a distance, even giving 0 % on the flat.
// WhenDistanceAndClimb needs both a distance and a climb, and AsGiven never recomputes.
INSTANTIATE_TEST_SUITE_P(
    Table, GradientRuleTest,
    ::testing::Values(GradientCase{"stretch", 2, 100, 3, GradientRule::WhenDistance, 5},
                      GradientCase{"stretch without distance keeps", 0, 100, 3, GradientRule::WhenDistance, 3},
                      GradientCase{"stretch on the flat", 2, 0, 3, GradientRule::WhenDistance, 0},
                      GradientCase{"calculator", 2, 100, 3, GradientRule::WhenDistanceAndClimb, 5},
                      GradientCase{"calculator without climb keeps", 2, 0, 3, GradientRule::WhenDistanceAndClimb, 3},
                      GradientCase{"calculator without distance keeps", 0, 100, 3,
                                   GradientRule::WhenDistanceAndClimb, 3},
                      GradientCase{"typed over", 2, 100, 12.5, GradientRule::AsGiven, 12.5}));

TEST(ClimbPower, TypedGradientDrivesThePassIndexOnly) {
  ClimbInput in = workedExample();
  in.gradient = 10;
  const ClimbPower typed = EstimateClimbPower(in, GradientRule::AsGiven);
  const ClimbPower computed = EstimateClimbPower(in, GradientRule::WhenDistance);
  ASSERT_TRUE(typed.passIndex);
  // With a typed 10 % the pass index is 100 × 10 × 0,1 + 40 = 140, while the climbing power still
  // comes from the measured climb.
  EXPECT_DOUBLE_EQ(*typed.passIndex, 100 * 10 * 0.1 + 40);
  EXPECT_EQ(typed.climbingPower, computed.climbingPower);
}

TEST(ClimbPower, WithoutRealDistancesThePowersStayAtZero) {
  const ClimbInput in = workedExample();
  // With the third argument false, the climbing power, total and energies show a plain "0", while
  // air, rolling and speed are still shown.
  const ClimbPowerTexts t = FormatClimbPower(in, EstimateClimbPower(in, GradientRule::WhenDistance), false);
  EXPECT_EQ(t.climbingPower, "0");
  EXPECT_EQ(t.total, "0");
  EXPECT_EQ(t.kcal, "0");
  EXPECT_EQ(t.kJ, "0");
  EXPECT_EQ(t.air, "5,2");
  EXPECT_EQ(t.rolling, "11,12");
  EXPECT_EQ(t.speed, "10,00");
}

TEST(ClimbPower, CopyTextQuotesTheShownFigures) {
  const ClimbInput in = workedExample();
  const ClimbPowerTexts t = FormatClimbPower(in, EstimateClimbPower(in, GradientRule::WhenDistance));
  // Weight and time are passed in as the texts their fields show. Lines are joined by carriage
  // returns, with " \r" lines between the groups.
  EXPECT_EQ(ClimbCopyText(t, "80,0", "01", "00", "00"),
            "Distanz: 10,00 km\rAnstieg: 800 hm\rGewicht: 80,0 kg\rZeit: 01:00:00\r \r"
            "Steigung: 8,0 %\rAufstiegsrate: 800,0 m/h\r \r"
            "Steigungsleistung: 174,4 Watt\rLuftwiderstand: 5,2 Watt\rRollwiderstand: 11,12 Watt\r \r"
            "Gesamtleistung: 190,75 Watt\rDurchschnittstempo: 10,00 km/h\r \r"
            "geschätzter Kalorienverbrauch: 713,1 kcal / 2985,6 KJ");
}

struct RollCase {
  TimeFields in;
  TimeFields out;
};

class TimeRollTest : public ::testing::TestWithParam<RollCase> {};

TEST_P(TimeRollTest, FieldsRollOver) {
  const TimeFields got = NormaliseTimeFields(GetParam().in);
  const TimeFields& want = GetParam().out;
  EXPECT_EQ(got, want) << got.hours << ":" << got.minutes << ":" << got.seconds;
}

// A minute or second value above 59 becomes 0 and carries one into the field above, whatever was
// typed. A value below 0 borrows one from the field above, or becomes 59 without borrowing when
// that field is already 0.
INSTANTIATE_TEST_SUITE_P(Table, TimeRollTest,
                         ::testing::Values(RollCase{{2, 30, 15}, {2, 30, 15}},
                                           RollCase{{1, 60, 0}, {2, 0, 0}},    // minutes stepped up from 59
                                           RollCase{{1, 75, 9}, {2, 0, 9}},    // typed past 59
                                           RollCase{{1, -1, 0}, {0, 59, 0}},
                                           RollCase{{0, -1, 7}, {0, 59, 7}},   // no hour to take
                                           RollCase{{-1, 10, 0}, {0, 59, 0}},
                                           RollCase{{0, 10, 60}, {0, 11, 0}},
                                           RollCase{{0, 59, 60}, {1, 0, 0}},   // seconds carry on to the hour
                                           RollCase{{3, 0, -1}, {2, 59, 59}},
                                           RollCase{{0, 0, -1}, {0, 59, 59}}));

TEST(TimeFields, TextsAndSeconds) {
  // Values are padded to two digits but longer ones are never cut, and SplitSeconds does not wrap
  // the hours at 24.
  EXPECT_EQ(TimeFieldText(0), "00");
  EXPECT_EQ(TimeFieldText(7), "07");
  EXPECT_EQ(TimeFieldText(42), "42");
  EXPECT_EQ(TimeFieldText(123), "123");
  EXPECT_EQ(TotalSeconds({1, 2, 3}), 3723);
  EXPECT_EQ(SplitSeconds(3723), (TimeFields{1, 2, 3}));
  EXPECT_EQ(SplitSeconds(100 * 3600 + 59), (TimeFields{100, 0, 59}));
}

}  // namespace
}  // namespace alt
