/*
 * Tests for the extras drawn at single points of the profile chart: comment labels with guide
 * lines, the maximum-altitude label and placed symbols. Each test builds a profile, lays it out
 * with PassFixture over a view and reads the extras from its pass. WE[1] switches the maximum
 * label and WE[2] the comments. Points after index 15000 get no extras.
 */
#include "chart/point_extras.h"

#include <gtest/gtest.h>

#include "profile_chart_fixtures.h"

namespace alt {
namespace {

using testing::ChartOptions;
using testing::ChartPoint;
using testing::MakeChartProfile;
using testing::PassFixture;

// Both switches on; single tests turn one off to see its extra vanish.
TOptions WithExtras() {
  TOptions o = ChartOptions();
  o.WE = {0, 1, 1, 0};  // maximum altitude and comments
  return o;
}

// Comments starting with ';' and one-character comments are dropped, leaving Pass and Ziel.
TEST(PointComments, HiddenAndSingleCharacterCommentsAreNotDrawn) {
  const auto p = MakeChartProfile({{0, 0, 0, 0, 20, 0, 0, "Start"},
                                   {1, 500, 0, 0, 20, 0, 0, ";x"},
                                   {2, 1000, 0, 0, 20, 0, 0, "x"},
                                   {3, 1000, 0, 0, 20, 0, 0, "Pass"},
                                   {4, 500, 0, 0, 20, 0, 0, ";Pause"},
                                   {5, 0, 0, 0, 20, 0, 0, "Ziel"}});
  const PassFixture f(*p, WithExtras(), testing::WholeTour(*p));
  const auto comments = PointComments(f.pass());
  ASSERT_EQ(comments.size(), 2u);  // point 0 has no segment and so no extras
  EXPECT_EQ(comments[0].text, "Pass");
  EXPECT_EQ(comments[1].text, "Ziel");
}

// The expected values give the layout's numbers: baseline y 360 and one pixel per 10 m, so an axis
// top of 1200 m is 120 px above the baseline.
TEST(PointComments, TextAndGuideLineFromTheLayout) {
  const auto p = MakeChartProfile({{0, 0}, {1, 500, 0, 0, 20, 0, 0, "Hütte"}, {2, 1000, 0, 0, 20, 0, 5, "Gipfel"}});
  // The label is given as single-byte text, and the expected QString shows PointComments decodes
  // it to the umlaut.
  p->series.PointLabel[1] = "H\xFCtte";  // the records hold Windows-1252
  const PassFixture f(*p, WithExtras(), testing::WholeTour(*p));
  const ChartLayout& l = f.layout;
  const auto comments = PointComments(f.pass());
  ASSERT_EQ(comments.size(), 2u);
  // axis top 1200 m → top = 360 − 120
  const int top = 240;
  ASSERT_EQ(AltitudeToAxisY(l, l.axisTop), top);
  EXPECT_EQ(comments[0].text, QString::fromUtf8("Hütte"));
  // The text starts 4 px left of the guide line and 15 px above the axis top, where the line ends.
  EXPECT_EQ(comments[0].textAt, QPoint(300 - 4, top - 15));
  EXPECT_EQ(comments[0].lineTo, QPoint(300, top));
  // 500 m above the start altitude 0 is 50 px: the line starts 2 px above the point
  EXPECT_EQ(comments[0].lineFrom, QPoint(300, 360 - 2 - 50));
  // a point with a symbol starts its line 14 px higher
  EXPECT_EQ(comments[1].lineFrom, QPoint(550, 360 - 2 - 100 - 14));
}

TEST(PointComments, OffWithoutTheSwitch) {
  const auto p = MakeChartProfile({{0, 0}, {1, 500, 0, 0, 20, 0, 0, "Pass"}});
  TOptions o = WithExtras();
  o.WE[2] = 0;
  const PassFixture f(*p, o, testing::WholeTour(*p));
  EXPECT_TRUE(PointComments(f.pass()).empty());
}

// The label belongs to index 2, the first point at the maximum. It sits 5 px right of that point's
// x and 18 px above its y of 360 − 100.
TEST(MaxAltitudeLabel, AtTheFirstPointOfTheMaximum) {
  const auto p = testing::HillProfile();
  const PassFixture f(*p, WithExtras(), testing::WholeTour(*p));
  const auto label = MaxAltitudeLabelFor(f.pass());
  ASSERT_TRUE(label.has_value());
  EXPECT_EQ(label->index, 2);
  EXPECT_EQ(label->text, "1000 m");
  EXPECT_EQ(label->at, QPoint(250 + 5, 360 - 18 - 100));
}

// A view from 3.5 to 5 km leaves out the maximum, so no label is made.
TEST(MaxAltitudeLabel, NoneWhenTheMaximumLiesOutsideTheWindow) {
  const auto p = testing::HillProfile();
  const PassFixture f(*p, WithExtras(), testing::DistanceView(3.5, 5));
  EXPECT_FALSE(MaxAltitudeLabelFor(f.pass()).has_value());
}

// Turning WE[1] off or switching the view to ThreeD each suppresses the label.
TEST(MaxAltitudeLabel, NoneWithoutTheSwitchOrInTheThreeDChart) {
  const auto p = testing::HillProfile();
  TOptions o = WithExtras();
  o.WE[1] = 0;
  const PassFixture off(*p, o, testing::WholeTour(*p));
  EXPECT_FALSE(MaxAltitudeLabelFor(off.pass()).has_value());
  ChartViewState v = testing::WholeTour(*p);
  v.kind = ChartKind::ThreeD;
  const PassFixture threeD(*p, WithExtras(), v);
  EXPECT_FALSE(MaxAltitudeLabelFor(threeD.pass()).has_value());
}

// Codes 1 to 41 map to sprite code − 1 (1 → 0, 41 → 40), while 42 and 300 place nothing. A sprite
// sits 7 px left of its point and 14 px above it.
TEST(PlacedSymbols, OnlyCodesOneToFortyOneAtTheirPlace) {
  const auto p = MakeChartProfile({{0, 0}, {1, 500, 0, 0, 20, 0, 1}, {2, 1000, 0, 0, 20, 0, 42},
                                   {3, 1000, 0, 0, 20, 0, 41}, {4, 0, 0, 0, 20, 0, 300}, {5, 0, 0, 0, 20, 0, 16}});
  const PassFixture f(*p, ChartOptions(), testing::WholeTour(*p));
  const auto symbols = PlacedSymbols(f.pass());
  ASSERT_EQ(symbols.size(), 3u);
  EXPECT_EQ(symbols[0].index, 1);
  EXPECT_EQ(symbols[0].sprite, 0);
  EXPECT_EQ(symbols[0].at, QPoint(150 - 7, 360 - 14 - 50));
  EXPECT_EQ(symbols[1].index, 3);
  EXPECT_EQ(symbols[1].sprite, 40);
  // at the start altitude the symbol sits above the profile floor
  EXPECT_EQ(symbols[2].at, QPoint(550 - 7, f.layout.profileFloor - 16));
}

// Of marks at 14999, 15000, 15001 and 19999, only the first two remain, so 15000 is the last index
// examined. The maximum at 17000 is never reached, and no label is made.
TEST(PointExtras, StopAtIndex15000) {
  auto p = testing::LongProfile(20000);
  for (int i : {14999, 15000, 15001, 19999}) {
    p->series.Symbol[i] = 3;
    p->series.PointLabel[i] = "Marke";
  }
  p->header.MaxAltitude = 5000;
  p->series.Altitude[17000] = 5000;  // the maximum lies beyond index 15000
  TOptions o = WithExtras();
  o.Pbreite = 2500;
  const PassFixture f(*p, o, testing::WholeTour(*p));
  std::vector<int> symbolIndexes, commentIndexes;
  for (const auto& s : PlacedSymbols(f.pass())) symbolIndexes.push_back(s.index);
  for (const auto& c : PointComments(f.pass())) commentIndexes.push_back(c.index);
  EXPECT_EQ(symbolIndexes, std::vector<int>({14999, 15000}));
  EXPECT_EQ(commentIndexes, std::vector<int>({14999, 15000}));
  EXPECT_FALSE(MaxAltitudeLabelFor(f.pass()).has_value());
}

}  // namespace
}  // namespace alt
