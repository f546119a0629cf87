/*
 * Checks the small value rules of curve drawing one function at a time. They cover the felt
 * temperature from air temperature and speed, a step's gradient and its limits, and which points
 * gradients are computed for. They also cover whether a point's temperature, comment, symbol,
 * surface or percent label is used. Each test feeds boundary values such as 8 km/h, index 15000,
 * −39 or codes 0, 41 and 42 to pin down where each rule changes.
 */
#include "chart/curve_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace alt {
namespace {

TEST(Windchill, BelowEightKilometresAnHourIsTheAirTemperature) {
  // Speeds under 8 km/h, and a NaN speed, return the air temperature unchanged.
  EXPECT_DOUBLE_EQ(Windchill(5, 0), 5);
  EXPECT_DOUBLE_EQ(Windchill(-10, 7.99), -10);
  EXPECT_DOUBLE_EQ(Windchill(12.5, std::numeric_limits<double>::quiet_NaN()), 12.5);
}

// The formula already applies at exactly 8 km/h, as the second case shows.
TEST(Windchill, FromEightKilometresAnHourTheFormulaApplies) {
  // (0.478 + 0.237 × √20 − 0.0124 × 20) × (0 − 33) + 33
  EXPECT_NEAR(Windchill(0, 20), -9.5666, 1e-3);
  // at 8 km/h: (0.478 + 0.6703 − 0.0992) × (−23) + 33
  EXPECT_NEAR(Windchill(10, 8), 8.8698, 1e-3);
  // the felt temperature is lower than the air's whenever it is cold
  EXPECT_LT(Windchill(5, 30), 5);
}

TEST(StepGradient, PercentOfTheStep) {
  // The first value is metres of climb and the second kilometres: 45 m over 0.1 km is 45 %, and
  // −12 m over 0.2 km is −6 %.
  EXPECT_DOUBLE_EQ(StepGradient(45, 0.1), 45);
  EXPECT_DOUBLE_EQ(StepGradient(-12, 0.2), -6);
  EXPECT_DOUBLE_EQ(StepGradient(30, 0), 0);      // equal distances
  EXPECT_DOUBLE_EQ(StepGradient(30, -0.05), 0);  // distances going backwards
}

TEST(StepGradient, ATinyStepOverflowsInsteadOfFailing) {
  // 1e9 divided by 1e-310 exceeds the double range, so the result is infinite and callers receive
  // a non-finite value.
  EXPECT_FALSE(std::isfinite(StepGradient(1e9, 1e-310)));
}

// One row of the table: recording source, recording interval, whether the tour is drawn as
// overlay, and the expected rule.
struct RuleCase {
  int source;
  int interval;
  bool overlay;
  GradientRule rule;
};

class GradientRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(GradientRuleTest, SparseRuleOnlyForFrequentZelRecordings) {
  const RuleCase c = GetParam();
  EXPECT_EQ(GradientRuleFor(static_cast<std::uint8_t>(c.source), c.interval, c.overlay), c.rule)
      << "source " << c.source << " interval " << c.interval << " overlay " << c.overlay;
}

// Sources 11 and 12 at intervals 5 and 19 without overlay give every fourth point. Interval 20,
// the overlay, and sources 5, 16 and 2 give every point.
INSTANTIATE_TEST_SUITE_P(
    Table, GradientRuleTest,
    ::testing::Values(RuleCase{11, 5, false, GradientRule::EveryFourth}, RuleCase{12, 19, false, GradientRule::EveryFourth},
                      RuleCase{12, 20, false, GradientRule::EveryPoint}, RuleCase{12, 5, true, GradientRule::EveryPoint},
                      RuleCase{5, 5, false, GradientRule::EveryPoint}, RuleCase{16, 1, false, GradientRule::EveryPoint},
                      RuleCase{2, 2, false, GradientRule::EveryPoint}));

TEST(ClampGradient, CurveAndDiagramLimits) {
  // Curve gradients are held at ±30 % and diagram gradients at ±20 %; values inside pass
  // unchanged.
  EXPECT_DOUBLE_EQ(ClampGradient(45, kCurveGradientLimit), 30);
  EXPECT_DOUBLE_EQ(ClampGradient(45, kDiagramGradientLimit), 20);
  EXPECT_DOUBLE_EQ(ClampGradient(-45, kDiagramGradientLimit), -20);
  EXPECT_DOUBLE_EQ(ClampGradient(12.5, kCurveGradientLimit), 12.5);
}

TEST(DownhillDiagramSegment, OnlyWhenBothEndsAreNegative) {
  EXPECT_TRUE(DownhillDiagramSegment(-1, -0.5));
  EXPECT_FALSE(DownhillDiagramSegment(-1, 0));
  EXPECT_FALSE(DownhillDiagramSegment(0, -3));
  EXPECT_FALSE(DownhillDiagramSegment(2, 3));
}

TEST(ExtrasAllowed, UpToIndex15000) {
  EXPECT_TRUE(ExtrasAllowed(0));
  // Index 15000 itself is still allowed.
  EXPECT_TRUE(ExtrasAllowed(15000));
  EXPECT_FALSE(ExtrasAllowed(15001));
  EXPECT_FALSE(ExtrasAllowed(19999));
}

TEST(TemperatureRecorded, MinusThirtyNineAndBelowMeanNotRecorded) {
  EXPECT_TRUE(TemperatureRecorded(-38.9));
  // The boundary is −39 itself: −38.9 still counts as recorded.
  EXPECT_FALSE(TemperatureRecorded(-39));
  EXPECT_FALSE(TemperatureRecorded(-40));
}

TEST(CommentVisible, HiddenSingleCharacterAndEmptyComments) {
  EXPECT_FALSE(CommentVisible(""));
  EXPECT_FALSE(CommentVisible("x"));
  // A comment starting with ';' is hidden whatever follows. " ;" starts with a space and shows,
  // and a ';' further in does not matter.
  EXPECT_FALSE(CommentVisible(";x"));
  EXPECT_FALSE(CommentVisible(";Pause am See"));
  EXPECT_TRUE(CommentVisible("ab"));
  EXPECT_TRUE(CommentVisible(" ;"));
  EXPECT_TRUE(CommentVisible("Pass; 1652 m"));
}

TEST(SymbolDrawable, OnlyCodesOneToFortyOne) {
  EXPECT_FALSE(SymbolDrawable(0));
  EXPECT_TRUE(SymbolDrawable(1));
  EXPECT_TRUE(SymbolDrawable(41));
  EXPECT_FALSE(SymbolDrawable(42));
  EXPECT_FALSE(SymbolDrawable(65535));
  // Negative codes and 65535 fall outside 1..41 too.
  EXPECT_FALSE(SymbolDrawable(-1));
}

TEST(SegmentSurface, CodesOneToFourPickTheSurfaceOthersKeepIt) {
  // Codes 1 to 4 map to surfaces 0 to 3; the second argument is the surface in force, which code 0
  // returns.
  EXPECT_EQ(SegmentSurface(1, 2, true), 0);
  EXPECT_EQ(SegmentSurface(4, 0, true), 3);
  EXPECT_EQ(SegmentSurface(0, 2, true), 2);
  // the coordinate editor stores any number; these keep the colour in force
  EXPECT_EQ(SegmentSurface(5, 2, true), 2);
  EXPECT_EQ(SegmentSurface(16, 1, true), 1);
  EXPECT_EQ(SegmentSurface(-3, 3, true), 3);
  // without the surface legend everything is surface A
  EXPECT_EQ(SegmentSurface(3, 2, false), 0);
  EXPECT_EQ(SegmentSurface(0, 2, false), 0);
}

TEST(PercentLabelAlign, DashMeansLeftAlignedAndReversedSwaps) {
  EXPECT_EQ(PercentLabelAlign("-10.7 %", false), PercentAlign::Left);
  // A leading '-' aligns left, and the reversed flag swaps the two alignments.
  EXPECT_EQ(PercentLabelAlign("10.6 %", false), PercentAlign::Centre);
  EXPECT_EQ(PercentLabelAlign("-10.7 %", true), PercentAlign::Centre);
  EXPECT_EQ(PercentLabelAlign("10.6 %", true), PercentAlign::Left);
}

TEST(PercentLabelShown, LeftAlignedNeedTenPixelsMoreRoom) {
  const int plotWidth = 500;
  // With a plot 500 px wide, centred labels show for x 51 to 549. Left-aligned ones stop ten
  // pixels earlier, at 539, and x 50 is excluded for them too.
  EXPECT_FALSE(PercentLabelShown(PercentAlign::Centre, 50, plotWidth));
  EXPECT_TRUE(PercentLabelShown(PercentAlign::Centre, 51, plotWidth));
  EXPECT_TRUE(PercentLabelShown(PercentAlign::Centre, 549, plotWidth));
  EXPECT_FALSE(PercentLabelShown(PercentAlign::Centre, 550, plotWidth));
  EXPECT_TRUE(PercentLabelShown(PercentAlign::Left, 539, plotWidth));
  EXPECT_FALSE(PercentLabelShown(PercentAlign::Left, 540, plotWidth));
  EXPECT_FALSE(PercentLabelShown(PercentAlign::Left, 50, plotWidth));
}

}  // namespace
}  // namespace alt
