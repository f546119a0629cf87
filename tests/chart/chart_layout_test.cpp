// Geometry of the profile chart: bottom margin, baseline and floors, the x and y mappings, the
// axis top and the curve scales, including the windows and settings that used to divide by zero.
#include "chart/chart_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "chart_test_support.h"
#include "model/profile_fixture.h"

namespace alt {
namespace {

using testing::DistanceView;
using testing::Highest;
using testing::PlainOptions;
using testing::TimeView;

// One row of the margin table: which rows under the chart are switched on, and the bottom margin M
// they must yield.
struct MarginCase {
  bool legend, surfaceLegend, climbRow, speedRow, diagram;
  int expected;
};

class BottomMargin : public ::testing::TestWithParam<MarginCase> {};

// The table adds up from a base of 20: plus 50 for the legend, 10 more for the surface legend but
// only when the legend is on, 20 each for the climb and speed rows, and 105 for the gradient
// diagram. All five give 20 + 50 + 10 + 20 + 20 + 105 = 225.
TEST_P(BottomMargin, GrowsWithEveryRowBeneathTheChart) {
  const MarginCase& c = GetParam();
  ChartFlags flags;
  flags.legend = c.legend;
  flags.surfaceLegend = c.surfaceLegend;
  flags.climbRow = c.climbRow;
  flags.speedRow = c.speedRow;
  ChartCurves curves;
  curves.gradient = c.diagram;
  // With gradientAsDiagram fixed on, the gradient flag alone decides whether the diagram row is
  // counted.
  curves.gradientAsDiagram = true;
  EXPECT_EQ(ChartBottomMargin(flags, curves), c.expected);
}

// legend, surface legend, climb row, speed row, gradient diagram → M
INSTANTIATE_TEST_SUITE_P(
    AllCombinations, BottomMargin,
    ::testing::Values(MarginCase{0, 0, 0, 0, 0, 20}, MarginCase{0, 0, 0, 0, 1, 125}, MarginCase{0, 0, 0, 1, 0, 40},
                      MarginCase{0, 0, 0, 1, 1, 145}, MarginCase{0, 0, 1, 0, 0, 40}, MarginCase{0, 0, 1, 0, 1, 145},
                      MarginCase{0, 0, 1, 1, 0, 60}, MarginCase{0, 0, 1, 1, 1, 165}, MarginCase{0, 1, 0, 0, 0, 20},
                      MarginCase{0, 1, 0, 0, 1, 125}, MarginCase{0, 1, 0, 1, 0, 40}, MarginCase{0, 1, 0, 1, 1, 145},
                      MarginCase{0, 1, 1, 0, 0, 40}, MarginCase{0, 1, 1, 0, 1, 145}, MarginCase{0, 1, 1, 1, 0, 60},
                      MarginCase{0, 1, 1, 1, 1, 165}, MarginCase{1, 0, 0, 0, 0, 70}, MarginCase{1, 0, 0, 0, 1, 175},
                      MarginCase{1, 0, 0, 1, 0, 90}, MarginCase{1, 0, 0, 1, 1, 195}, MarginCase{1, 0, 1, 0, 0, 90},
                      MarginCase{1, 0, 1, 0, 1, 195}, MarginCase{1, 0, 1, 1, 0, 110}, MarginCase{1, 0, 1, 1, 1, 215},
                      MarginCase{1, 1, 0, 0, 0, 80}, MarginCase{1, 1, 0, 0, 1, 185}, MarginCase{1, 1, 0, 1, 0, 100},
                      MarginCase{1, 1, 0, 1, 1, 205}, MarginCase{1, 1, 1, 0, 0, 100}, MarginCase{1, 1, 1, 0, 1, 205},
                      MarginCase{1, 1, 1, 1, 0, 120}, MarginCase{1, 1, 1, 1, 1, 225}));

TEST(ChartLayout, SettingsReachTheMarginAndTheRowsAboveIt) {
  TOptions o = PlainOptions();
  o.OPST = 1;
  o.Belag = 1;
  o.GH = {1, 0};
  o.KMH = {1, 0, 1};
  o.KV2 = {1, 0};
  o.PDiag = true;
  o.Phoehe = 550;
  const ChartLayout l = computeLayout(o, Highest(500), DistanceView(0, 50));
  // These settings switch on every row of the table, so M is 225. On this 550 px chart y0 lies 20
  // px above the margin, the curve floor one pixel higher and the profile floor two.
  EXPECT_EQ(l.M, 225);
  EXPECT_EQ(l.y0, 550 - 225 - 20);
  EXPECT_EQ(l.curveFloor, 550 - 225 - 21);
  EXPECT_EQ(l.profileFloor, 550 - 225 - 22);
}

TEST(ChartLayout, GradientShownAsCurveAddsNoDiagramRow) {
  TOptions o = PlainOptions();
  o.KV2 = {1, 0};
  o.PDiag = false;
  // A gradient drawn as a curve (PDiag off) leaves M at the bare 20.
  EXPECT_EQ(computeLayout(o, Highest(500), DistanceView(0, 50)).M, 20);
}

TEST(ChartLayout, OverlayKeepsAFixedMargin) {
  TOptions o = PlainOptions();
  o.OPST = 1;
  o.GH = {1, 0};
  ChartViewState view = DistanceView(0, 50);
  view.kind = ChartKind::Overlay;
  // The overlay keeps M at 50 even with OPST and GH set.
  EXPECT_EQ(computeLayout(o, Highest(500), view).M, 50);
}

TEST(ChartLayout, ProfileFloorLeavesRoomForTheChequeredBar) {
  TOptions o = PlainOptions();
  o.KMS = 1;
  // With KMS set on a distance axis, the floor sits 18 px above the margin instead of 22, i.e. 4
  // px lower.
  EXPECT_EQ(computeLayout(o, Highest(500), DistanceView(0, 50)).profileFloor, 400 - 20 - 18);
  // the time axis has no bar
  EXPECT_EQ(computeLayout(o, Highest(500), TimeView(0, 3600)).profileFloor, 400 - 20 - 22);
  o.KMS = 0;
  EXPECT_EQ(computeLayout(o, Highest(500), DistanceView(0, 50)).profileFloor, 400 - 20 - 22);
}

TEST(ChartLayout, DistanceMapsOntoThePlotWidth) {
  TOptions o = PlainOptions();
  o.Pbreite = 800;
  const ChartLayout l = computeLayout(o, Highest(500), DistanceView(0, 37));
  // 800 px wide minus 50 px on each side leaves 700 px for 37 km, and the last kilometre lands on
  // the right edge at 750.
  EXPECT_DOUBLE_EQ(l.xScale, 700.0 / 37.0);
  EXPECT_EQ(l.plotWidth, 700);
  EXPECT_EQ(l.plotRight(), 750);
  EXPECT_EQ(DistanceToX(l, 0), 50);
  EXPECT_EQ(DistanceToX(l, 10), 239);  // 10 × 700 / 37 + 50 = 239.19
  EXPECT_EQ(DistanceToX(l, 37), 750);
}

TEST(ChartLayout, ZoomWindowStartLiesAtThePlotsLeftEdge) {
  const ChartLayout l = computeLayout(PlainOptions(), Highest(500), DistanceView(2.3, 12.3));
  // The window's 10 km span over 500 px is 50 px per km, measured from 2.3 km. So 7.3 km lands at
  // 50 + 250 = 300.
  EXPECT_EQ(DistanceToX(l, 2.3), 50);
  EXPECT_EQ(DistanceToX(l, 7.3), 300);
  EXPECT_EQ(DistanceToX(l, 12.3), 550);
}

TEST(ChartLayout, HalfPixelsRoundToTheEvenNeighbour) {
  // 500 px over 1000 km: half a pixel per km
  const ChartLayout l = computeLayout(PlainOptions(), Highest(500), DistanceView(0, 1000));
  EXPECT_EQ(DistanceToX(l, 1), 50);  // 50.5
  EXPECT_EQ(DistanceToX(l, 3), 52);  // 51.5
  TOptions o = PlainOptions();
  o.SF = 0.25;
  const ChartLayout v = computeLayout(o, Highest(500), DistanceView(0, 10));
  EXPECT_EQ(AltitudeToAxisY(v, 2), 360);  // 359.5
  EXPECT_EQ(AltitudeToAxisY(v, 6), 358);  // 358.5
}

TEST(ChartLayout, AltitudesMapAboveTheBaselineAndStopAtTheProfileFloor) {
  TOptions o = PlainOptions();
  const ChartLayout l = computeLayout(o, Highest(1000), DistanceView(0, 10));
  // y0 is 360, and 1000 m lies 100 px above it at 260.
  ASSERT_EQ(l.y0, 360);
  EXPECT_EQ(AltitudeToY(l, 1000), 260);
  EXPECT_EQ(AltitudeToY(l, 0), 358);  // the floor, two pixels above the baseline
  // AltitudeToY is held at the profile floor; AltitudeToAxisY is not.
  EXPECT_EQ(AltitudeToAxisY(l, 0), 360);

  o.DPAR[2] = 500;  // the baseline stands for 500 m
  const ChartLayout s = computeLayout(o, Highest(1000), DistanceView(0, 10));
  // The 500 m start is 50 px at this scale, and heights are measured from it. So 1000 m lies 50 px
  // above y0, at 310.
  EXPECT_EQ(s.startOffset, 50);
  EXPECT_EQ(AltitudeToY(s, 1000), 310);
  EXPECT_EQ(AltitudeToAxisY(s, 500), 360);
  EXPECT_EQ(AltitudeToY(s, 200), 358);
  // 200 m, below the start, lies 30 px under the baseline on the axis but is held at the floor 358
  // on the profile.
  EXPECT_EQ(AltitudeToAxisY(s, 200), 390);
}

TEST(ChartLayout, AltitudesFarOutOfRangeStayDefined) {
  TOptions o = PlainOptions();
  o.SF = 2;
  const ChartLayout l = computeLayout(o, Highest(std::numeric_limits<std::int32_t>::max()), DistanceView(0, 10));
  // At SF 2 the int32 maximum maps far above the chart top, and the int32 minimum is held at the
  // floor.
  EXPECT_LT(AltitudeToY(l, std::numeric_limits<std::int32_t>::max()), -1000000);
  EXPECT_EQ(AltitudeToY(l, std::numeric_limits<std::int32_t>::min()), l.profileFloor);
  EXPECT_EQ(RoundPixel(std::numeric_limits<double>::quiet_NaN()), 0);
}

// One AxisTop call: axis start, step, highest altitude, whether equality is enough, and the
// expected top.
struct AxisTopCase {
  int start, step, highest;
  bool orEqual;
  int expected;
};

class AxisTopTable : public ::testing::TestWithParam<AxisTopCase> {};

TEST_P(AxisTopTable, IsTheFirstStepAboveTheHighestAltitude) {
  const AxisTopCase& c = GetParam();
  // The top is start + k × step for the smallest k ≥ 0 whose value lies above highest, or not
  // below it when orEqual is set. For example, start 500 with highest 499 gives 500 (k = 0), and
  // -1000 in steps of 300 against -50 gives 200. A step of zero or less returns the start, and
  // 2000000000 still yields 2000000001.
  EXPECT_EQ(AxisTop(c.start, c.step, c.highest, c.orEqual), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AxisTopTable,
    ::testing::Values(AxisTopCase{0, 200, 999, false, 1000}, AxisTopCase{0, 200, 1000, false, 1200},
                      AxisTopCase{0, 200, 1001, false, 1200}, AxisTopCase{0, 200, 0, false, 200},
                      AxisTopCase{500, 100, 500, false, 600}, AxisTopCase{500, 100, 499, false, 500},
                      AxisTopCase{-1000, 300, -1000, false, -700}, AxisTopCase{-1000, 300, -50, false, 200},
                      // the comparison overlay takes the first step not below the maximum
                      AxisTopCase{0, 200, 1000, true, 1000}, AxisTopCase{0, 200, 1001, true, 1200},
                      AxisTopCase{0, 200, 0, true, 0},
                      // no usable step: the start alone
                      AxisTopCase{0, 0, 1000, false, 0}, AxisTopCase{100, -50, 1000, false, 100},
                      AxisTopCase{0, 1, 2000000000, false, 2000000001}));

TEST(ChartLayout, AxisTopComesFromThePointsInsideTheWindow) {
  auto p = testing::MakeAltitudes({100, 300, 1000, 500, 1500, 200});  // km 0..5
  const ChartViewState view = DistanceView(0.5, 3.5);
  const ChartFigures figures = FiguresFor(*p, view);
  EXPECT_TRUE(figures.hasPoints);
  EXPECT_EQ(figures.highestAltitude, 1000);
  // The 0.5–3.5 km window holds km 1 to 3 (300, 1000 and 500 m); 1500 m at km 4 lies outside. So
  // the highest is 1000 and the top is the next step, 1200.
  EXPECT_EQ(computeLayout(PlainOptions(), figures, view).axisTop, 1200);
}

TEST(ChartLayout, AnEmptyWindowHasNoPoints) {
  auto p = testing::MakeAltitudes({100, 300});
  // The two points lie at km 0 and 1, so nothing falls in the 5–8 km window.
  EXPECT_FALSE(FiguresFor(*p, DistanceView(5, 8)).hasPoints);
  // without points the axis still reaches one step above the start
  EXPECT_EQ(computeLayout(PlainOptions(), ChartFigures{}, DistanceView(5, 8)).axisTop, 200);
}

struct ElapsedCase {
  int clock, expected;
};

TEST(ChartLayout, ElapsedTimePassesMidnight) {
  const int start = 23 * 3600 + 30 * 60;
  for (const ElapsedCase& c : {ElapsedCase{start, 0}, ElapsedCase{86399, 1799}, ElapsedCase{0, 1800},
                               ElapsedCase{1800, 3600}, ElapsedCase{start + 60, 60}}) {
    // Clock times before the start count as the next day. With a start of 84600, 86399 is 1799 s
    // in and 0 is 1800 s in.
    EXPECT_EQ(ElapsedSeconds(c.clock, start), c.expected) << c.clock;
  }
}

TEST(ChartLayout, TimeWindowOfATourOverMidnightHoldsAllPoints) {
  auto p =
      testing::MakeProfile({{0, 200, "23:30:00"}, {5, 400, "23:59:00"}, {10, 900, "00:10:00"}, {12, 300, "00:30:00"}});
  const ChartViewState view = TimeView(0, 3600, 23 * 3600 + 30 * 60);
  const ChartFigures figures = FiguresFor(*p, view);
  EXPECT_EQ(figures.highestAltitude, 900);
  const ChartLayout l = computeLayout(PlainOptions(), figures, view);
  // 00:30 is 3600 s after 23:30, the window's end, so it lands on the right edge. 00:10 is 2400 s
  // in: 50 + 333.3 rounds to 383.
  EXPECT_EQ(TimeToX(l, ElapsedSeconds(p->series.DaySeconds[3], l.tourStartSeconds)), l.plotRight());
  EXPECT_EQ(TimeToX(l, ElapsedSeconds(p->series.DaySeconds[2], l.tourStartSeconds)), 50 + 2400 * 500 / 3600);
}

TEST(ChartLayout, ZeroTimeSpanGivesAnEmptyFrameInsteadOfInfinity) {
  // a short tour without distinct clock times is drawn over time and has no span
  for (const ChartViewState& view : {TimeView(0, 0), TimeView(100, 40), DistanceView(3, 3)}) {
    // An end at or before the start, or equal distances, gives no span: the scale is 0 and every
    // value lands on the left edge, while the plot width stays 500.
    const ChartLayout l = computeLayout(PlainOptions(), Highest(100), view);
    EXPECT_FALSE(l.hasSpan);
    EXPECT_EQ(l.xScale, 0);
    EXPECT_EQ(l.plotWidth, 500);
    EXPECT_EQ(TimeToX(l, 1000), 50);
    EXPECT_EQ(DistanceToX(l, 1000), 50);
  }
  const ChartLayout nan =
      computeLayout(PlainOptions(), Highest(100), DistanceView(0, std::numeric_limits<double>::quiet_NaN()));
  // A NaN end also counts as no span and still leaves a finite scale.
  EXPECT_FALSE(nan.hasSpan);
  EXPECT_TRUE(std::isfinite(nan.xScale));
}

TEST(ChartLayout, CurveScalesShareTheHeightAboveTheBottomRows) {
  TOptions o = PlainOptions();
  o.KS = {180, 60, 20, 60, 10, 10};
  // KS holds pulse high and low, then speed high and low at indices 3 and 4. Here pulse spans 120,
  // speed 50 and power 1200, each over 290 px.
  const ChartLayout l = computeLayout(o, Highest(100), DistanceView(0, 10));
  // H − M − 90 = 290 pixels
  EXPECT_DOUBLE_EQ(l.pulseScale, 290.0 / 120.0);
  EXPECT_DOUBLE_EQ(l.speedScale, 290.0 / 50.0);
  EXPECT_DOUBLE_EQ(l.powerScale, 290.0 / 1200.0);
  // The low value sits on y0 = 360 and the high value 290 px above it, at 70.
  EXPECT_EQ(PulseToY(l, 60), l.y0);
  EXPECT_EQ(PulseToY(l, 180), 70);
  EXPECT_EQ(SpeedToY(l, 60), 70);
  EXPECT_EQ(PowerToY(l, 1200), 70);
}

struct AxisBounds {
  int high, low;
};

TEST(ChartLayout, AnAxisWhoseHighIsNotAboveItsLowFallsBackToTheDefaultAxis) {
  for (const AxisBounds& b : {AxisBounds{100, 100}, AxisBounds{50, 120}, AxisBounds{0, 0}}) {
    TOptions o = PlainOptions();
    o.KS = {b.high, b.low, 20, b.high, b.low, 10};
    const ChartLayout l = computeLayout(o, Highest(100), DistanceView(0, 10));
    // Each pair whose high is not above its low (equal, inverted or both zero) is replaced by
    // pulse 200–0 and speed 150–0.
    EXPECT_EQ(l.pulseHigh, 200);
    EXPECT_EQ(l.pulseLow, 0);
    EXPECT_EQ(l.speedHigh, 150);
    EXPECT_EQ(l.speedLow, 0);
    EXPECT_GT(l.pulseScale, 0);
    EXPECT_GT(l.speedScale, 0);
    // a higher value still lies higher on the chart
    EXPECT_LT(PulseToY(l, 150), PulseToY(l, 100));
    EXPECT_LT(SpeedToY(l, 40), SpeedToY(l, 20));
  }
}

TEST(ChartLayout, AChartTooLowForTheCurvesDrawsThemFlatNotUpsideDown) {
  TOptions o = PlainOptions();
  o.Phoehe = 300;
  o.OPST = 1;
  o.Belag = 1;
  o.GH = {1, 0};
  o.KMH = {1, 0, 1};
  o.KV2 = {1, 0};  // M = 225: H − M − 90 < 0
  const ChartLayout l = computeLayout(o, Highest(100), DistanceView(0, 10));
  // 300 − 225 − 90 is −15 px, so the scales are 0 and every curve value lands on y0.
  EXPECT_EQ(l.pulseScale, 0);
  EXPECT_EQ(l.powerScale, 0);
  EXPECT_EQ(PulseToY(l, 150), l.y0);
}

// An XSkala value as stored, plus the step and label kind the layout is expected to read from it.
struct StepCase {
  double stored, step;
  bool integer;
};

TEST(ChartLayout, DistanceStepIsReadInItsRange) {
  for (const StepCase& c : {StepCase{-3, 1, true}, StepCase{250, 100, true}, StepCase{0, 0, true},
                            StepCase{2.5, 2.5, false}, StepCase{5, 5, true}, StepCase{0.1, 0.1, false}}) {
    TOptions o = PlainOptions();
    o.XSkala = c.stored;
    const ChartLayout l = computeLayout(o, Highest(100), DistanceView(0, 10));
    // A negative value becomes 1, 250 is cut to 100 and 0 stays 0. A fractional step such as 2.5
    // or 0.1 switches to non-integer labels, while 5 keeps integer ones.
    EXPECT_DOUBLE_EQ(l.distanceStep, c.step) << c.stored;
    EXPECT_EQ(l.integerLabels, c.integer) << c.stored;
  }
}

TEST(ChartLayout, TemperatureAndGradientScalesComeFromTheirSettings) {
  TOptions o = PlainOptions();
  o.TEP = {40, 100, 75, 150};
  const ChartLayout l = computeLayout(o, Highest(100), DistanceView(0, 10));
  // The gradient stretch is TEP[2] / 10. TEP[0] × 0.2 = 8 and TEP[1] = 100 feed the temperature
  // mapping, and TEP[3] = 150 feeds the gradient one.
  EXPECT_DOUBLE_EQ(l.gradientStretch, 7.5);
  // H − M − 80 − T × stretch × 0.2 − offset = 400 − 20 − 80 − 10 × 8 − 100
  EXPECT_EQ(TemperatureToY(l, 10), 120);
  // 400 − 20 − 80 − 4 × 7.5 − 150
  EXPECT_EQ(GradientToY(l, 4), 120);
}

TEST(ChartLayout, ThreeDimensionalChartHasNoSecondScale) {
  TOptions o = PlainOptions();
  o.WE = {1, 1, 1, 1};
  // The same WE settings keep the second scale on for the flat and overlay charts and off in 3D.
  EXPECT_TRUE(FlagsFor(o, ChartKind::Flat).secondScale);
  EXPECT_TRUE(FlagsFor(o, ChartKind::Overlay).secondScale);
  EXPECT_FALSE(FlagsFor(o, ChartKind::ThreeD).secondScale);
}

TEST(ChartLayout, TheOverlayDrawsNeitherGradientNorWindchill) {
  TOptions o = PlainOptions();
  o.KV2 = {1, 1};
  ChartViewState view = DistanceView(0, 10);
  // KV2 {1, 1} turns both curves on for the flat chart. Switching only the kind to overlay turns
  // both off.
  EXPECT_TRUE(CurvesFor(o, view).windchill);
  EXPECT_TRUE(CurvesFor(o, view).gradient);
  view.kind = ChartKind::Overlay;
  EXPECT_FALSE(CurvesFor(o, view).windchill);
  EXPECT_FALSE(CurvesFor(o, view).gradient);
}

}  // namespace
}  // namespace alt
