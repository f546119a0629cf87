// The right-hand curve scales and the frame of the gradient diagram.
#include "chart/chart_curve_axes.h"

#include <gtest/gtest.h>

#include "chart_test_support.h"

namespace alt {
namespace {

using testing::DistanceView;
using testing::FrameFixture;
using testing::OnlyText;
using testing::PlainOptions;
using testing::TextStrings;

ChartViewState WithCurves(bool cadence, bool power, bool zoneMode = false) {
  ChartViewState v = DistanceView(0, 20);
  v.cadenceCurve = cadence;
  v.powerCurve = power;
  v.zoneMode = zoneMode;
  return v;
}

TOptions Curves(bool pulse, bool speed, bool temperature, bool gradient = false, bool windchill = false) {
  TOptions o = PlainOptions();
  o.KV = {pulse, speed, temperature};
  o.KV2 = {gradient, windchill};
  o.PDiag = false;
  return o;
}

struct PowerStepCase {
  int height, step;
};

// The cases sit on both sides of each boundary: heights up to 400 label every 200 W, 401 to 800
// every 100 W, and from 801 on every 50 W, as the pairs 400/401 and 800/801 show.
TEST(PowerAxis, LabelStepByImageHeight) {
  for (const PowerStepCase& c : {PowerStepCase{300, 200}, PowerStepCase{400, 200}, PowerStepCase{401, 100},
                                 PowerStepCase{800, 100}, PowerStepCase{801, 50}, PowerStepCase{1500, 50}}) {
    EXPECT_EQ(PowerLabelStep(c.height), c.step) << c.height;
  }
}

// Height 801 picks the 50 W label step, so the labels run 50, 100, … 1200, which is 24 values
// after the Watt title.
TEST(PowerAxis, TicksEveryTwentyFiveWattsLabelsByHeight) {
  TOptions o = PlainOptions();
  o.Phoehe = 801;
  const FrameFixture f(o, WithCurves(false, true));
  const DisplayList list = CurveAxesItems(f.frame());
  const int c = f.layout.plotWidth;
  QStringList expected{"Watt"};
  for (int w = 50; w <= 1200; w += 50) expected << QString::number(w);
  EXPECT_EQ(TextStrings(list), expected);
  const auto watt = OnlyText(list, "Watt");
  // The title sits 65 px right of the plot width and 50 px above the image bottom (801 − 20 − 30),
  // in pure blue.
  EXPECT_EQ(watt->at, QPoint(c + 65, 801 - 20 - 30));
  EXPECT_EQ(watt->colour, QColor(0, 0, 255));
  // baseline rounded first: y = y0 − round(watts × scale)
  const int y100 = f.layout.y0 - RoundPixel(100 * f.layout.powerScale);
  const auto label = OnlyText(list, "100");
  // Value labels are right-aligned 90 px past the plot width, 8 px above the row of their tick.
  EXPECT_EQ(label->at, QPoint(c + 90, y100 - 8));
  EXPECT_EQ(label->align, TextAlign::Right);
  // Only horizontal lines that start on the axis at plot width + 50 are counted: long ticks end 5
  // px out, short ones 3 px out.
  int longTicks = 0, shortTicks = 0;
  for (const LineItem& l : list.lines()) {
    if (l.from.y() != l.to.y() || l.from.x() != c + 50) continue;
    if (l.to.x() == c + 55) ++longTicks;
    if (l.to.x() == c + 53) ++shortTicks;
  }
  EXPECT_EQ(longTicks, 24 + 1);  // the labelled values and the top's short horizontal
  // The 25 W steps that get no label also number 24.
  EXPECT_EQ(shortTicks, 24);
}

// At height 400 the step is 200 W, so only six values up to 1200 follow the title.
TEST(PowerAxis, LowChartLabelsEveryTwoHundredWatts) {
  TOptions o = PlainOptions();
  o.Phoehe = 400;
  const FrameFixture f(o, WithCurves(false, true));
  EXPECT_EQ(TextStrings(CurveAxesItems(f.frame())), QStringList({"Watt", "200", "400", "600", "800", "1000", "1200"}));
}

// With the power curve on, its scale is the only right-hand one: the pulse (P/Min), speed (km/h)
// and temperature (C) titles are all absent even though every KV switch is set.
TEST(PowerAxis, ReplacesEveryOtherRightHandScale) {
  const FrameFixture f(Curves(true, true, true), WithCurves(true, true));
  const QStringList texts = TextStrings(CurveAxesItems(f.frame()));
  EXPECT_TRUE(texts.contains("Watt"));
  EXPECT_FALSE(texts.contains("P/Min"));
  EXPECT_FALSE(texts.contains("km/h"));
  EXPECT_FALSE(texts.contains("C"));
}

// Pulse alone: the values start at 20 and rise by 20 to 180. The title is placed 57 px past the
// plot width and 50 px above the bottom of the 400 px image.
TEST(PulseAxis, ValuesFromLowPlusGridWhileBelowHigh) {
  const FrameFixture f(Curves(true, false, false), WithCurves(false, false));
  const DisplayList list = CurveAxesItems(f.frame());
  EXPECT_EQ(TextStrings(list), QStringList({"P/Min", "20", "40", "60", "80", "100", "120", "140", "160", "180"}));
  const int c = f.layout.plotWidth;
  EXPECT_EQ(OnlyText(list, "P/Min")->at, QPoint(c + 57, 400 - 20 - 30));
  // Same rounding rule as the power labels, on the pulse scale.
  const int y = f.layout.y0 - RoundPixel(100 * f.layout.pulseScale);
  EXPECT_EQ(OnlyText(list, "100")->at, QPoint(c + 90, y - 8));
  // alone it is written in the axis-font colour
  EXPECT_EQ(OnlyText(list, "100")->colour, f.colors.axisFont);
}

// Cadence without pulse titles the shared scale RPM. With pulse also on, the scale keeps the P/Min
// title.
TEST(PulseAxis, CadenceAloneIsTitledRpm) {
  const FrameFixture f(Curves(false, false, false), WithCurves(true, false));
  EXPECT_TRUE(OnlyText(CurveAxesItems(f.frame()), "RPM"));
  const FrameFixture both(Curves(true, false, false), WithCurves(true, false));
  EXPECT_TRUE(OnlyText(CurveAxesItems(both.frame()), "P/Min"));
}

// With speed also shown, the pulse title takes the Colors[8] colour, and in zone mode the
// Colors[18] one. The pulse-alone test shows the axis-font colour instead.
TEST(PulseAxis, ColourFollowsZoneModeAndOtherCurves) {
  TOptions o = Curves(true, true, false);
  o.Colors[8] = 10;  // pulse blue
  o.Colors[18] = 2;  // zone-mode pulse green
  const FrameFixture withSpeed(o, WithCurves(false, false));
  EXPECT_EQ(OnlyText(CurveAxesItems(withSpeed.frame()), "P/Min")->colour, QColor(0, 0, 255));
  const FrameFixture zones(o, WithCurves(false, false, true));
  EXPECT_EQ(OnlyText(CurveAxesItems(zones.frame()), "P/Min")->colour, QColor(0, 128, 0));
}

// These KS values give a zero grid, per the test name. FinishesWithin fails the test if drawing
// never returns, and only the pulse and speed titles may be drawn, with no value labels on either
// scale.
TEST(PulseAxis, ZeroGridDrawsNoValuesAndFinishes) {
  TOptions o = Curves(true, true, false);
  o.KS = {200, 0, 0, 150, 0, -10};
  const FrameFixture f(o, WithCurves(false, false));
  DisplayList list;
  testing::FinishesWithin([&] { list = CurveAxesItems(f.frame()); });
  EXPECT_EQ(TextStrings(list), QStringList({"P/Min", "km/h"}));
}

// A high limit equal to the low one still yields ten texts, the title plus 20 to 180 as in the
// plain pulse case, with 180 placed above 20.
TEST(PulseAxis, HighEqualToLowDrawsTheDefaultScale) {
  TOptions o = Curves(true, false, false);
  o.KS = {120, 120, 20, 150, 0, 10};
  const FrameFixture f(o, WithCurves(false, false));
  DisplayList list;
  testing::FinishesWithin([&] { list = CurveAxesItems(f.frame()); });
  EXPECT_EQ(TextStrings(list).size(), 10);
  EXPECT_EQ(OnlyText(list, "180")->at.y(), f.layout.y0 - RoundPixel(180 * f.layout.pulseScale) - 8);
  EXPECT_LT(OnlyText(list, "180")->at.y(), OnlyText(list, "20")->at.y());
}

// Colors[13] is the speed colour set in the next test, yet alone on the right the speed labels are
// black. The values run 10 to 140 in steps of 10, the title is listed last at plot width + 87, and
// labels sit at plot width + 85.
TEST(SpeedAxis, AloneOnTheRightInBlack) {
  TOptions o = Curves(false, true, false);
  o.Colors[13] = 7;
  const FrameFixture f(o, WithCurves(false, false));
  const DisplayList list = CurveAxesItems(f.frame());
  const int c = f.layout.plotWidth;
  EXPECT_EQ(TextStrings(list), QStringList({"10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "110", "120",
                                            "130", "140", "km/h"}));
  EXPECT_EQ(OnlyText(list, "km/h")->at, QPoint(c + 87, 400 - 20 - 30));
  const int y = f.layout.y0 - RoundPixel(50 * f.layout.speedScale);
  EXPECT_EQ(OnlyText(list, "50")->at, QPoint(c + 85, y - 8));
  EXPECT_EQ(OnlyText(list, "50")->colour, QColor(Qt::black));
}

// When temperature also wants the right side, the speed scale goes to the left edge. Labels are at
// x 85 and ticks run from 50 to 55. The right-aligned title sits at x 80, 40 px above the 140 row,
// and everything is in the speed colour.
TEST(SpeedAxis, MovesLeftWhenAnotherCurveTakesTheRight) {
  TOptions o = Curves(false, true, true);
  o.Colors[13] = 7;  // speed red
  const FrameFixture f(o, WithCurves(false, false));
  const DisplayList list = CurveAxesItems(f.frame());
  const int y140 = f.layout.y0 - RoundPixel(140 * f.layout.speedScale);
  const auto label = OnlyText(list, "140");
  ASSERT_TRUE(label);
  EXPECT_EQ(label->at, QPoint(85, y140 - 8));
  EXPECT_EQ(label->colour, QColor(255, 0, 0));
  const auto title = OnlyText(list, "km/h");
  EXPECT_EQ(title->at, QPoint(80, y140 - 40));
  EXPECT_EQ(title->align, TextAlign::Right);
  bool tick = false;
  for (const LineItem& l : list.lines()) tick |= l.from == QPoint(50, y140) && l.to == QPoint(55, y140);
  EXPECT_TRUE(tick);
}

TEST(TemperatureAxis, LabelsOnlyBetweenTheTopLimitAndTheBottomRows) {
  const FrameFixture f(Curves(false, false, true), WithCurves(false, false));
  const DisplayList list = CurveAxesItems(f.frame());
  // TEP 25/120: y(T) = 400 − 20 − 80 − 5T − 120 = 180 − 5T; the axis ends at the first y < 60
  // (T = 25), labels where 60 < y < 345
  QStringList expected;
  // −30 to 20 in steps of 5 are exactly the values whose rows fall strictly between 60 and 345
  // under y = 180 − 5T: −35 gives 355 and 25 gives 55, so both are left out.
  for (int t = -30; t <= 20; t += 5) expected << QString::number(t);
  expected << "C";
  EXPECT_EQ(TextStrings(list), expected);
  const int c = f.layout.plotWidth;
  // 0 °C falls on row 180, so its label sits 8 px above it, 79 px past the plot width.
  EXPECT_EQ(OnlyText(list, "0")->at, QPoint(c + 79, 180 - 8));
  EXPECT_EQ(OnlyText(list, "C")->at, QPoint(c + 79, 400 - 20 - 30));
  bool axis = false;
  // The vertical axis runs from the baseline y0 up to row 80, which is y(20), the last labelled
  // value.
  for (const LineItem& l : list.lines()) axis |= l.from == QPoint(c + 50, f.layout.y0) && l.to == QPoint(c + 50, 80);
  EXPECT_TRUE(axis);
}

// With windchill and pulse on, the temperature labels move in to plot width + 35 and keep the
// temperature colour. The C title is 35 px above the axis end (row 55), and a maroon WC title sits
// 20 px higher still.
TEST(TemperatureAxis, MovesInsideBesideThePulseScaleWithWindchill) {
  const FrameFixture f(Curves(true, false, true, false, true), WithCurves(false, false));
  const DisplayList list = CurveAxesItems(f.frame());
  const int c = f.layout.plotWidth;
  EXPECT_EQ(OnlyText(list, "0")->at, QPoint(c + 35, 180 - 8));
  // the axis ends at T = 25, y = 55
  EXPECT_EQ(OnlyText(list, "C")->at, QPoint(c + 35, 55 - 35));
  const auto wc = OnlyText(list, "WC");
  ASSERT_TRUE(wc);
  EXPECT_EQ(wc->at, QPoint(c + 35, 55 - 55));
  EXPECT_EQ(wc->colour, QColor(128, 0, 0));
  EXPECT_EQ(OnlyText(list, "0")->colour, f.colors.temperature);
}

TEST(GradientAxis, OnlyAsCurveNotAsDiagram) {
  TOptions o = Curves(false, false, false, true);
  const FrameFixture f(o, WithCurves(false, false));
  const DisplayList list = CurveAxesItems(f.frame());
  // TEP 55/140: y(g) = 300 − 5.5 g − 140 = 160 − 5.5 g; ends at the first y < 25 (g = 25)
  EXPECT_EQ(TextStrings(list), QStringList({"-30", "-25", "-20", "-15", "-10", "-5", "0", "5", "10", "15", "20", "%"}));
  // Once PDiag is set, the curve-axes pass draws nothing for the gradient; the diagram frame below
  // takes its place.
  o.PDiag = true;
  EXPECT_TRUE(CurveAxesItems(FrameFixture(o, WithCurves(false, false)).frame()).items.empty());
}

// GradientDiagramOffset depends on OPST and Belag: 50 without a legend, 0 with only the legend,
// −10 with both. Every frame row is checked relative to the 550 px image height plus that offset.
TEST(GradientDiagramFrame, SitsUnderTheChartByLegend) {
  struct Case {
    int legend, surface, offset;
  };
  for (const Case& c : {Case{0, 0, 50}, Case{0, 1, 50}, Case{1, 0, 0}, Case{1, 1, -10}}) {
    TOptions o = Curves(false, false, false, true);
    o.PDiag = true;
    o.OPST = c.legend;
    o.Belag = c.surface;
    o.Phoehe = 550;
    const FrameFixture f(o, DistanceView(0, 20));
    const DisplayList list = GradientDiagramFrameItems(f.frame());
    const int a = c.offset;
    EXPECT_EQ(GradientDiagramOffset(f.layout.flags), a);
    // Dotted lines are only counted. The solid ones must include the zero line, the top and bottom
    // lines and both sides of a frame from x 50 to 550.
    int dotted = 0;
    bool zero = false, top = false, bottom = false, left = false, right = false;
    for (const LineItem& l : list.lines()) {
      if (l.dotted) {
        ++dotted;
        continue;
      }
      // The zero line is 120 px above H + a, with the top 45 px above it and the bottom 45 px
      // below it.
      zero |= l.from == QPoint(50, 550 + a - 120) && l.to == QPoint(550, 550 + a - 120);
      top |= l.from == QPoint(50, 550 + a - 165) && l.to == QPoint(550, 550 + a - 165);
      bottom |= l.from == QPoint(50, 550 + a - 75) && l.to == QPoint(550, 550 + a - 75);
      left |= l.from == QPoint(50, 550 + a - 165) && l.to == QPoint(50, 550 + a - 75);
      right |= l.from == QPoint(550, 550 + a - 165) && l.to == QPoint(550, 550 + a - 75);
    }
    EXPECT_EQ(dotted, 7);
    EXPECT_TRUE(zero && top && bottom && left && right) << a;
    // The top label "% 20" is right-aligned at x 40, 8 px above the top line, in an 8-point font
    // given as pixels.
    const auto percent = OnlyText(list, "% 20");
    ASSERT_TRUE(percent);
    EXPECT_EQ(percent->at, QPoint(40, 550 + a - 173));
    EXPECT_EQ(percent->align, TextAlign::Right);
    EXPECT_EQ(percent->font.pixelSize(), PointsToPixels(8));
    // Two "-10" texts are drawn. The second sits 20 px left of x 600 and 14 px below the zero
    // line.
    const auto minus = testing::TextsOf(list, "-10");
    ASSERT_EQ(minus.size(), 2u);
    EXPECT_EQ(minus[1].at, QPoint(600 - 20, 550 + a - 106));
  }
}

// The frame is rendered into a 600×400 image, where the offset is 50. Three neighbouring columns
// of the zero line must all show the axis colour, so that line is not dotted. The grid row 11 px
// above shows grid colour at x 100 but background at x 101.
TEST(GradientDiagramFrame, ZeroLineStaysSolid) {
  TOptions o = Curves(false, false, false, true);
  o.PDiag = true;
  o.Colors[0] = 7;  // red axis
  o.Colors[2] = 3;  // navy grid
  const FrameFixture f(o, DistanceView(0, 20));
  const QImage image = testing::Render(GradientDiagramFrameItems(f.frame()), 600, 400);
  const int a = 50;
  for (int x : {100, 101, 102}) EXPECT_EQ(testing::PixelAt(image, x, 400 + a - 120), QColor(255, 0, 0)) << x;
  EXPECT_EQ(testing::PixelAt(image, 100, 400 + a - 131), QColor(0, 0, 128));
  EXPECT_EQ(testing::PixelAt(image, 101, 400 + a - 131), QColor(Qt::white));
}

// Without PDiag, the frame function returns no items even though the gradient switch is on.
TEST(GradientDiagramFrame, NothingWithoutTheDiagram) {
  const FrameFixture f(Curves(false, false, false, true), DistanceView(0, 20));
  EXPECT_TRUE(GradientDiagramFrameItems(f.frame()).items.empty());
}

}  // namespace
}  // namespace alt
