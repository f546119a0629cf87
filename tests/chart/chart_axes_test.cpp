// The altitude, distance and time axes as display lists, and a few of them as pixels.
#include "chart/chart_axes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "chart_test_support.h"
#include "model/profile_fixture.h"

namespace alt {
namespace {

using testing::DistanceView;
using testing::FrameFixture;
using testing::Highest;
using testing::OnlyText;
using testing::PlainOptions;
using testing::TextStrings;
using testing::TimeView;
using testing::VerticalsBetween;

// Turns a brace list into a vector for ExpectNear.
std::vector<double> Positions(std::initializer_list<double> values) { return values; }

void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected) {
  // The sizes are asserted first so the loop never indexes past the shorter vector. The 1e-9
  // tolerance absorbs rounding from sums such as 2.3 + 5.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-9) << i;
}

// ---- distance axis ----

TEST(DistanceAxis, LabelsCountFromTheRoundedStartWhileLinesCountFromTheWindowStart) {
  const FrameFixture f(PlainOptions(), DistanceView(2.3, 30));
  // With a step of 5, labels start at the rounded start 2 and run while below 30. Lines start one
  // step past the unrounded 2.3, and none stands at the window start itself.
  ExpectNear(DistanceLabelPositions(f.layout), Positions({2, 7, 12, 17, 22, 27}));
  ExpectNear(DistanceLinePositions(f.layout), Positions({7.3, 12.3, 17.3, 22.3, 27.3}));
}

TEST(DistanceAxis, AWindowShorterThanAStepShowsItsRoundedStartAlone) {
  ExpectNear(DistanceLabelPositions(FrameFixture(PlainOptions(), DistanceView(0.4, 3)).layout), Positions({0}));
  // 2.6 rounds to 3. The first line would be at 7.6, past the window end of 4, so there are none.
  ExpectNear(DistanceLabelPositions(FrameFixture(PlainOptions(), DistanceView(2.6, 4)).layout), Positions({3}));
  EXPECT_TRUE(DistanceLinePositions(FrameFixture(PlainOptions(), DistanceView(2.6, 4)).layout).empty());
}

TEST(DistanceAxis, LabelsAreWholeNumbersShiftedLeftByTheirWidthClass) {
  const FrameFixture f(PlainOptions(), DistanceView(2.3, 30));
  const DisplayList list = DistanceAxisItems(f.frame());
  // The label row is 13 px above the 20 px bottom strip of the 400 px image.
  const int row = 400 - 20 - 13;
  // One-digit labels move 4 px left of their position and two-digit labels 7 px.
  for (auto [value, shift] : {std::pair{2, 4}, std::pair{7, 4}, std::pair{12, 7}, std::pair{27, 7}}) {
    const auto label = OnlyText(list, QString::number(value));
    ASSERT_TRUE(label) << value;
    EXPECT_EQ(label->at, QPoint(DistanceToX(f.layout, value) - shift, row)) << value;
    EXPECT_EQ(label->align, TextAlign::Left);
  }
  const auto unit = OnlyText(list, "km");
  ASSERT_TRUE(unit);
  EXPECT_EQ(unit->at, QPoint(48, row));
}

TEST(DistanceAxis, FractionalStepsStillWriteWholeNumbers) {
  TOptions o = PlainOptions();
  o.XSkala = 2.5;
  const FrameFixture f(o, DistanceView(0, 10));
  // The positions 2.5 and 7.5 are written rounded as 3 and 8, and labelling stops before the
  // window end at 10.
  EXPECT_EQ(TextStrings(DistanceAxisItems(f.frame())), QStringList({"0", "3", "5", "8", "km"}));
}

TEST(DistanceAxis, TicksReachTheWindowEndWhereLabelsStopBeforeIt) {
  const FrameFixture f(PlainOptions(), DistanceView(0, 20));
  const DisplayList list = DistanceAxisItems(f.frame());
  // The labels stop at 15, one step short of the 20 km end.
  EXPECT_EQ(TextStrings(list), QStringList({"0", "5", "10", "15", "km"}));
  const std::vector<int> ticks = VerticalsBetween(list, f.layout.y0, 400 - 20 - 15);
  // the left-axis extension and the ticks at 5, 10, 15 and 20 km
  EXPECT_EQ(ticks, (std::vector<int>{175, 300, 425, 550, 50}));
}

TEST(DistanceAxis, QuarterTicksAreAtLeastOneKilometreApart) {
  const FrameFixture tens(PlainOptions(), DistanceView(0, 20));
  std::vector<int> quarters = VerticalsBetween(DistanceAxisItems(tens.frame()), tens.layout.y0, 400 - 20 - 18);
  // step 5: a quarter is 1.25 km, from 0 while below 20 km
  ASSERT_EQ(quarters.size(), 16u);
  EXPECT_EQ(quarters[1], DistanceToX(tens.layout, 1.25));

  TOptions o = PlainOptions();
  o.XSkala = 2;
  const FrameFixture twos(o, DistanceView(0, 20));
  // With a step of 2, a quarter would be 0.5 km, but it is raised to 1 km, so 0 to 19 gives 20
  // ticks.
  quarters = VerticalsBetween(DistanceAxisItems(twos.frame()), twos.layout.y0, 400 - 20 - 18);
  ASSERT_EQ(quarters.size(), 20u);
  EXPECT_EQ(quarters[1], DistanceToX(twos.layout, 1));
}

TEST(DistanceAxis, GradientDiagramFrameGetsShortTicks) {
  TOptions o = PlainOptions();
  o.KV2 = {1, 0};
  o.PDiag = true;
  const FrameFixture f(o, DistanceView(0, 20));
  const int top = GradientDiagramTop(f.layout);
  const int bottom = GradientDiagramBottom(f.layout);
  const DisplayList list = DistanceAxisItems(f.frame());
  // The gradient frame gets 5 px ticks hanging from its top and rising from its bottom, at the
  // main tick positions but without one at x = 50.
  EXPECT_EQ(VerticalsBetween(list, top, top + 5), (std::vector<int>{175, 300, 425, 550}));
  EXPECT_EQ(VerticalsBetween(list, bottom, bottom - 5), (std::vector<int>{175, 300, 425, 550}));
}

TEST(DistanceAxis, ChequeredBarAlternatesBetweenLabelPositions) {
  TOptions o = PlainOptions();
  o.KMS = 1;
  o.XSkala = 10;
  const FrameFixture f(o, DistanceView(0, 30));
  const DisplayList list = DistanceAxisItems(f.frame());
  const auto rects = list.rects();
  // 0 to 30 km at a step of 10 gives three blocks. The last block ends at the plot's right edge.
  ASSERT_EQ(rects.size(), 3u);
  const int x10 = DistanceToX(f.layout, 10);
  const int x20 = DistanceToX(f.layout, 20);
  EXPECT_EQ(rects[0].rect, QRect(50, f.layout.y0, x10 - 50, 5));
  EXPECT_EQ(rects[0].fill, QColor(Qt::white));
  EXPECT_EQ(rects[0].outline, QColor(Qt::black));
  EXPECT_EQ(rects[1].rect, QRect(x10, f.layout.y0, x20 - x10, 5));
  EXPECT_EQ(rects[1].fill, QColor(Qt::black));
  EXPECT_EQ(rects[2].rect.right(), f.layout.plotRight());
  // the bar replaces ticks and quarter ticks
  EXPECT_TRUE(VerticalsBetween(list, f.layout.y0, 400 - 20 - 15).empty());
  EXPECT_TRUE(VerticalsBetween(list, f.layout.y0, 400 - 20 - 18).empty());
}

TEST(DistanceAxis, ChequeredBarPixels) {
  TOptions o = PlainOptions();
  o.KMS = 1;
  o.XSkala = 10;
  const FrameFixture f(o, DistanceView(0, 30));
  // Rendering onto yellow shows which pixels the bar leaves alone.
  const QImage image = testing::Render(DistanceAxisItems(f.frame()), 600, 400, Qt::yellow);
  const int y0 = f.layout.y0;
  const int x10 = DistanceToX(f.layout, 10);
  EXPECT_EQ(testing::PixelAt(image, 50, y0 + 2), QColor(Qt::black));       // outline
  EXPECT_EQ(testing::PixelAt(image, 60, y0), QColor(Qt::black));           // outline, top
  EXPECT_EQ(testing::PixelAt(image, 60, y0 + 2), QColor(Qt::white));       // inside the white block
  EXPECT_EQ(testing::PixelAt(image, 60, y0 + 4), QColor(Qt::black));       // outline, bottom
  // The bar is 5 px high, from y0 to y0 + 4.
  EXPECT_EQ(testing::PixelAt(image, 60, y0 + 5), QColor(Qt::yellow));      // below the bar
  EXPECT_EQ(testing::PixelAt(image, x10 + 5, y0 + 2), QColor(Qt::black));  // the black block
  EXPECT_EQ(testing::PixelAt(image, 550, y0 + 2), QColor(Qt::black));      // last block's outline
  // The last block's outline is the last ink at 550, the plot's right edge.
  EXPECT_EQ(testing::PixelAt(image, 551, y0 + 2), QColor(Qt::yellow));
}

TEST(DistanceAxis, SectionModeLeavesTheLabelsToTheSections) {
  ChartViewState view = DistanceView(0, 20);
  view.sectionMode = true;
  const FrameFixture f(PlainOptions(), view);
  const DisplayList list = DistanceAxisItems(f.frame());
  EXPECT_EQ(TextStrings(list), QStringList({"km"}));
  // Section mode keeps the ticks; only the number labels are left out.
  EXPECT_FALSE(VerticalsBetween(list, f.layout.y0, 400 - 20 - 15).empty());
}

TEST(DistanceAxis, ZeroAndBrokenStepsDrawOnlyTheStartLabel) {
  // A zero or NaN step cannot advance a loop. FinishesWithin fails the test if drawing hangs, and
  // only the start label, the unit and the tick at 50 may remain.
  for (double step : {0.0, std::numeric_limits<double>::quiet_NaN()}) {
    TOptions o = PlainOptions();
    o.XSkala = step;
    const FrameFixture f(o, DistanceView(2.3, 80));
    DisplayList list;
    testing::FinishesWithin([&] { list = DistanceAxisItems(f.frame()); });
    EXPECT_EQ(TextStrings(list), QStringList({"2", "km"}));
    EXPECT_TRUE(DistanceLinePositions(f.layout).empty());
    EXPECT_EQ(VerticalsBetween(list, f.layout.y0, 400 - 20 - 15), std::vector<int>{50});
  }
}

TEST(DistanceAxis, TinyStepsAreCappedAndFinish) {
  TOptions o = PlainOptions();
  o.XSkala = 1e-9;
  // A step of 1e-9 over 100 km would mean 1e11 steps. SKS turns on the distance lines so their
  // loop is capped as well.
  o.SKS = 1;
  const FrameFixture f(o, DistanceView(0, 100));
  testing::FinishesWithin([&] {
    // The labels hit the cap exactly, the lines stay below it, and the whole axis stays under four
    // items per step.
    EXPECT_EQ(DistanceLabelPositions(f.layout).size(), static_cast<std::size_t>(kMaxAxisSteps));
    EXPECT_LT(DistanceLinesItems(f.frame()).items.size(), static_cast<std::size_t>(kMaxAxisSteps));
    EXPECT_LT(DistanceAxisItems(f.frame()).items.size(), static_cast<std::size_t>(4 * kMaxAxisSteps));
  });
}

TEST(DistanceAxis, EmptyWindowDrawsTheFrameOnly) {
  const FrameFixture f(PlainOptions(), DistanceView(4, 4));
  const DisplayList list = DistanceAxisItems(f.frame());
  // A window of zero length gets no labels, only the unit and the left tick.
  EXPECT_EQ(TextStrings(list), QStringList({"km"}));
  EXPECT_EQ(VerticalsBetween(list, f.layout.y0, 400 - 20 - 15), std::vector<int>{50});
}

// ---- distance and time lines ----

TEST(DistanceLines, DottedFromTheBaselineToTheAxisTop) {
  TOptions o = PlainOptions();
  o.SKS = 1;
  // Highest(1000) puts the altitude axis top at 1200, one step of 200 above, and the lines reach
  // up to it.
  const FrameFixture f(o, DistanceView(2.3, 30), Highest(1000));
  const auto lines = DistanceLinesItems(f.frame()).lines();
  ASSERT_EQ(lines.size(), 5u);
  const int top = AltitudeToAxisY(f.layout, 1200);
  EXPECT_EQ(lines[0].from, QPoint(DistanceToX(f.layout, 7.3), f.layout.y0));
  EXPECT_EQ(lines[0].to, QPoint(DistanceToX(f.layout, 7.3), top));
  EXPECT_TRUE(lines[0].dotted);
  EXPECT_EQ(lines[0].colour, f.colors.altitudeLines);
  o.SKS = 0;
  // With SKS at 0 no distance lines are drawn.
  EXPECT_TRUE(DistanceLinesItems(FrameFixture(o, DistanceView(2.3, 30)).frame()).items.empty());
}

TEST(DistanceLines, TimeLinesStandAtTheTimeLabels) {
  TOptions o = PlainOptions();
  o.SKS = 1;
  const FrameFixture f(o, TimeView(0, 3600), Highest(1000));
  const auto lines = DistanceLinesItems(f.frame()).lines();
  // A 3600 s window has a label step of 300 s, so there are 12 lines from 300 s up to 3600 s. The
  // last line stands on the plot's right edge.
  ASSERT_EQ(lines.size(), 12u);
  // Time lines start 2 px above the baseline, unlike distance lines, which start on it.
  EXPECT_EQ(lines[0].from, QPoint(TimeToX(f.layout, 300), f.layout.y0 - 2));
  EXPECT_EQ(lines[11].from.x(), f.layout.plotRight());
}

TEST(DistanceLines, OverlayDrawsThemBlack) {
  TOptions o = PlainOptions();
  o.SKS = 1;
  o.Colors[2] = 7;  // red altitude lines
  ChartViewState view = DistanceView(0, 20);
  view.kind = ChartKind::Overlay;
  const FrameFixture f(o, view);
  const auto lines = DistanceLinesItems(f.frame()).lines();
  ASSERT_FALSE(lines.empty());
  // In an overlay the lines are black whatever Colors[2] says.
  EXPECT_EQ(lines[0].colour, QColor(Qt::black));
}

// ---- altitude axis ----

TEST(AltitudeAxis, LabelsTicksAndUnitUpToTheAxisTop) {
  const FrameFixture f(PlainOptions(), DistanceView(0, 20), Highest(1000));
  const DisplayList list = AltitudeAxisItems(f.frame());
  // The labels run one step past the highest point, up to 1200.
  EXPECT_EQ(TextStrings(list), QStringList({"0", "200", "400", "600", "800", "1000", "1200", "hm"}));
  const auto label = OnlyText(list, "600");
  ASSERT_TRUE(label);
  // The altitude baseline is at y = 360, at 0.1 px per metre. Labels are right-aligned at x = 40
  // and lifted 8 px.
  EXPECT_EQ(label->at, QPoint(40, 360 - 60 - 8));
  EXPECT_EQ(label->align, TextAlign::Right);
  const auto unit = OnlyText(list, "hm");
  ASSERT_TRUE(unit);
  // The unit sits at the 1400 m level, 140 px up.
  EXPECT_EQ(unit->at, QPoint(18, 360 - 140 - 8));  // one step above the top label
  bool axisLine = false;
  int ticks = 0;
  for (const LineItem& l : list.lines()) {
    if (l.from == QPoint(50, 360) && l.to == QPoint(50, 240)) axisLine = true;
    if (l.from.x() == 45 && l.to.x() == 55 && l.from.y() == l.to.y()) ++ticks;
    EXPECT_FALSE(l.dotted);
  }
  EXPECT_TRUE(axisLine);
  // Seven labels get six solid 10 px ticks from 45 to 55.
  EXPECT_EQ(ticks, 6);
}

TEST(AltitudeAxis, StartAltitudeShiftsTheLabelsNotTheBaseline) {
  TOptions o = PlainOptions();
  o.DPAR[2] = 300;
  o.YSkala = 100;
  const FrameFixture f(o, DistanceView(0, 20), Highest(600));
  const DisplayList list = AltitudeAxisItems(f.frame());
  // DPAR[2] shifts the first label to 300 at the baseline. 700 stands 400 m, or 40 px, above it.
  EXPECT_EQ(TextStrings(list), QStringList({"300", "400", "500", "600", "700", "hm"}));
  EXPECT_EQ(OnlyText(list, "300")->at.y(), 360 - 8);
  EXPECT_EQ(OnlyText(list, "700")->at.y(), 360 - 40 - 8);
}

TEST(AltitudeAxis, AltitudeLinesAndTheSecondScale) {
  TOptions o = PlainOptions();
  o.WE = {1, 1, 1, 1};
  const FrameFixture f(o, DistanceView(0, 20), Highest(300));
  const DisplayList list = AltitudeAxisItems(f.frame());
  const int c = f.layout.plotWidth;
  // WE switches on the altitude lines and a second scale on the right. That scale repeats the "0"
  // label, 90 px right of the plot width.
  EXPECT_EQ(testing::TextsOf(list, "0").size(), 2u);
  bool startRight = false;
  for (const TextItem& t : testing::TextsOf(list, "0")) startRight |= t.at == QPoint(c + 90, 352);
  EXPECT_TRUE(startRight);
  bool secondLabel = false;
  for (const TextItem& t : testing::TextsOf(list, "200")) secondLabel |= t.at == QPoint(c + 88, 340 - 8);
  EXPECT_TRUE(secondLabel);
  // the second scale's column is W − 12; its labels end there rather than run off the image
  for (const TextItem& t : list.texts()) {
    const QRect bounds = TextBounds(t);
    EXPECT_GE(bounds.left(), 0) << t.text.toStdString();
    EXPECT_LE(bounds.right(), 600 - 10) << t.text.toStdString();
  }
  int dotted = 0;
  bool rightAxis = false;
  for (const LineItem& l : list.lines()) {
    if (l.dotted) {
      ++dotted;
      EXPECT_EQ(l.from.x(), 50);
      EXPECT_EQ(l.to.x(), f.layout.plotRight());
      EXPECT_EQ(l.colour, f.colors.altitudeLines);
    }
    // The right axis rises from the baseline to 320, the 400 m level one step above the highest
    // point.
    rightAxis |= l.from == QPoint(f.layout.plotRight(), 360) && l.to == QPoint(f.layout.plotRight(), 320);
  }
  // The two dotted lines run the full plot width in the altitude-line colour.
  EXPECT_EQ(dotted, 2);
  EXPECT_TRUE(rightAxis);
}

TEST(AltitudeAxis, ZeroStepWritesOnlyTheStartLabel) {
  // A zero or negative step cannot advance. Even with a highest point of 100000 only the start
  // label is written, and no line is drawn at all, not even the axis.
  for (int step : {0, -200}) {
    TOptions o = PlainOptions();
    o.YSkala = step;
    const FrameFixture f(o, DistanceView(0, 20), Highest(100000));
    DisplayList list;
    testing::FinishesWithin([&] { list = AltitudeAxisItems(f.frame()); });
    EXPECT_EQ(TextStrings(list), QStringList({"0"}));
    EXPECT_TRUE(list.lines().empty());
  }
}

TEST(AltitudeAxis, DottedGridAndTickPixels) {
  TOptions o = PlainOptions();
  o.WE = {1, 0, 0, 0};
  o.Colors[0] = 7;  // red axis
  o.Colors[2] = 3;  // navy altitude lines
  const FrameFixture f(o, DistanceView(0, 20), Highest(300));
  // Render leaves the background white here, which the probes rely on.
  const QImage image = testing::Render(AltitudeAxisItems(f.frame()), 600, 400);
  const int y = AltitudeToAxisY(f.layout, 200);
  const QColor red(255, 0, 0), navy(0, 0, 128), white(Qt::white);
  EXPECT_EQ(testing::PixelAt(image, 45, y), red);
  EXPECT_EQ(testing::PixelAt(image, 55, y), red);
  // The tick spans x = 45 to 55 inclusive.
  EXPECT_EQ(testing::PixelAt(image, 44, y), white);
  // the grid line alternates ink and gap beyond the tick
  EXPECT_EQ(testing::PixelAt(image, 100, y), navy);
  EXPECT_EQ(testing::PixelAt(image, 101, y), white);
  EXPECT_EQ(testing::PixelAt(image, 102, y), navy);
  // The dotted grid line is one pixel thick.
  EXPECT_EQ(testing::PixelAt(image, 100, y + 1), white);
  // the axis line at x = 50 from the baseline up to the top label
  EXPECT_EQ(testing::PixelAt(image, 50, 350), red);
  EXPECT_EQ(testing::PixelAt(image, 50, AltitudeToAxisY(f.layout, 400)), red);
  // With the highest point at 300 the top label is 400, and the axis line ends exactly there.
  EXPECT_EQ(testing::PixelAt(image, 50, AltitudeToAxisY(f.layout, 400) - 1), white);
}

TEST(AltitudeAxis, LabelTextIsDrawnInsideItsBoundsRightOfNothing) {
  TOptions o = PlainOptions();
  o.ACol = 0xFF0000;  // blue axis font
  const FrameFixture f(o, DistanceView(0, 20), Highest(300));
  const DisplayList list = AltitudeAxisItems(f.frame());
  const auto label = OnlyText(list, "400");
  ASSERT_TRUE(label);
  // TextBounds ends one pixel left of the alignment point, and its top is the item's y.
  const QRect bounds = TextBounds(*label);
  EXPECT_EQ(bounds.right(), 39);  // right-aligned at 40
  EXPECT_EQ(bounds.top(), label->at.y());
  const QImage image = testing::Render(list, 600, 400);
  int inside = 0, outside = 0;
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 45; ++x) {
      // Every blue pixel left of x = 45 must fall inside some label's bounds. At least 20 must,
      // and at least 10 inside the "400" box.
      if (testing::PixelAt(image, x, y) != QColor(0, 0, 255)) continue;
      bool inAnyLabel = false;
      for (const TextItem& t : list.texts()) inAnyLabel |= TextBounds(t).contains(x, y);
      (inAnyLabel ? inside : outside) += 1;
    }
  }
  EXPECT_GT(inside, 20);
  EXPECT_EQ(outside, 0);
  int inBox = 0;
  for (int y = bounds.top(); y <= bounds.bottom(); ++y)
    for (int x = bounds.left(); x <= bounds.right(); ++x) inBox += testing::PixelAt(image, x, y) == QColor(0, 0, 255);
  EXPECT_GT(inBox, 10);
}

// ---- time axis ----

struct StepCase {
  // span is the window length in seconds and step the expected label step.
  int span, step;
};

class TimeLabelStepTable : public ::testing::TestWithParam<StepCase> {};

// The bounds are inclusive: up to 900 s gives 60, up to 3600 gives 300, up to 10800 gives 900, up
// to 21600 gives 1800, up to 50400 gives 3600, and beyond that 7200.
TEST_P(TimeLabelStepTable, ChosenByWindowSpan) { EXPECT_EQ(TimeLabelStep(GetParam().span), GetParam().step); }

// Each bound is tested at its value and one second past it.
INSTANTIATE_TEST_SUITE_P(Boundaries, TimeLabelStepTable,
                         ::testing::Values(StepCase{1, 60}, StepCase{600, 60}, StepCase{900, 60}, StepCase{901, 300},
                                           StepCase{3600, 300}, StepCase{3601, 900}, StepCase{10800, 900},
                                           StepCase{10801, 1800}, StepCase{21600, 1800}, StepCase{21601, 3600},
                                           StepCase{50400, 3600}, StepCase{50401, 7200}, StepCase{54000, 7200}));

TEST(TimeAxis, TenMinuteWindowIsLabelledEveryMinute) {
  const FrameFixture f(PlainOptions(), TimeView(0, 600));
  const DisplayList list = TimeAxisItems(f.frame());
  QStringList expected;
  for (int m = 1; m <= 10; ++m) expected << QStringLiteral("00:%1").arg(m, 2, 10, QLatin1Char('0'));
  expected << "h";
  // Time labels include the window end at 600 s, unlike distance labels, and none is written at
  // the start.
  EXPECT_EQ(TextStrings(list), expected);
  const auto first = OnlyText(list, "00:01");
  ASSERT_TRUE(first);
  // Five-character time labels move 7 px left.
  EXPECT_EQ(first->at, QPoint(TimeToX(f.layout, 60) - 7, 400 - 20 - 13));
  // minor ticks every 450 s from the start, below the window end: 0 and 450
  EXPECT_EQ(VerticalsBetween(list, f.layout.y0, 400 - 20 - 18), (std::vector<int>{50, TimeToX(f.layout, 450)}));
}

TEST(TimeAxis, FifteenHourWindowIsLabelledEveryTwoHours) {
  const FrameFixture f(PlainOptions(), TimeView(0, 54000));
  // 54000 s gives a 7200 s step. The start, 00:00, carries no label, while the end, 15 h, is not a
  // step multiple.
  EXPECT_EQ(TextStrings(TimeAxisItems(f.frame())),
            QStringList({"02:00", "04:00", "06:00", "08:00", "10:00", "12:00", "14:00", "h"}));
}

TEST(TimeAxis, LabelsFollowTheWindowStartNotWholeMinutes) {
  const FrameFixture f(PlainOptions(), TimeView(130, 730));
  const auto labels = TimeLabelPositions(f.layout);
  ASSERT_EQ(labels.size(), 10u);
  // Labels step from the window start: 130 + 60 = 190, up to 730.
  EXPECT_EQ(labels.front(), 190);
  EXPECT_EQ(labels.back(), 730);
  // 190 s is 3 min 10 s and shows as 00:03, with the seconds dropped.
  EXPECT_EQ(TimeLabelText(190, 0, false), "00:03");
}

TEST(TimeAxis, ClockTimeOverMidnight) {
  TOptions o = PlainOptions();
  o.ZTyp = true;
  // ZTyp turns the labels into clock times counted from the third TimeView argument, 23:30.
  const FrameFixture f(o, TimeView(0, 3600, 23 * 3600 + 30 * 60));
  const QStringList texts = TextStrings(TimeAxisItems(f.frame()));
  EXPECT_EQ(texts.front(), "23:35");
  EXPECT_TRUE(texts.contains("00:00"));
  EXPECT_EQ(texts.at(texts.size() - 2), "00:30");
  // Clock labels pass 24:00 back to 00:00, and the unit becomes "Zeit" instead of "h".
  EXPECT_EQ(texts.back(), "Zeit");
}

TEST(TimeAxis, ParametersOfATourOverMidnight) {
  auto p = testing::MakeProfile({{0, 200, "23:30:00"}, {0.01, 200, "00:00:00"}, {0.02, 200, "00:30:00"}});
  // The midnight wrap is counted as elapsed time, so 23:30 to 00:30 gives a window of 0 to 3600 s
  // with a step of 300 s.
  const TimeAxisParameters t = TimeAxisParametersFor(*p, 23 * 3600 + 30 * 60);
  EXPECT_EQ(t.startSeconds, 0);
  EXPECT_EQ(t.endSeconds, 3600);
  EXPECT_EQ(t.labelStep, 300);
}

TEST(TimeAxis, ZeroSpanDrawsAnEmptyFrame) {
  // four points typed in by hand, all at one clock time
  auto p = testing::MakeProfile({{0, 100}, {0.02, 110}, {0.04, 120}, {0.05, 100}});
  // Passing the first point's own clock time puts every point at 0 s, so the span is 0.
  const TimeAxisParameters t = TimeAxisParametersFor(*p, p->series.DaySeconds[0]);
  ASSERT_EQ(t.endSeconds, 0);
  TOptions o = PlainOptions();
  o.SKS = 1;
  const ChartViewState view = TimeView(t.startSeconds, t.endSeconds, p->series.DaySeconds[0]);
  const FrameFixture f(o, view, FiguresFor(*p, view));
  DisplayList axis, lines;
  testing::FinishesWithin([&] {
    axis = TimeAxisItems(f.frame());
    lines = DistanceLinesItems(f.frame());
  });
  // A zero span gives no time labels and no distance lines, and the drawing must still end.
  EXPECT_EQ(TextStrings(axis), QStringList({"h"}));
  EXPECT_EQ(VerticalsBetween(axis, f.layout.y0, 400 - 20 - 15), std::vector<int>{50});
  EXPECT_TRUE(lines.items.empty());
  // In a time view the distance axis draws nothing, not even its unit.
  EXPECT_TRUE(DistanceAxisItems(f.frame()).items.empty());
}

}  // namespace
}  // namespace alt
