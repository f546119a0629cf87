/*
 * Tests the legend band below the chart, the mapping from legend rows to personal picture slots,
 * and the percent labels placed at gradient markers. PassFixture builds the frame, layout and
 * colours from a profile, options and view. LegendItemsFor returns a display list plus the symbol
 * positions, and PercentLabelItems reads a drawing pass. Expected positions are absolute pixels of
 * a 600 × 400 chart.
 */
#include "chart/chart_legend.h"

#include <gtest/gtest.h>

#include "chart/percent_labels.h"
#include "profile_chart_fixtures.h"

namespace alt {
namespace {

using testing::ChartOptions;
using testing::PassFixture;

TEST(LegendPictureNumber, RowsPairWithThePictureSlotsOfTheSettingsPage) {
  TPersonalSettings s;
  s.SymbolPictures = {11, 12, 13, 14, 15, 16, 17, 18};
  const int expected[] = {13, 12, 11, 15, 16, 17, 18, 14};
  // Entries 0–7 read the slots in the order 2, 1, 0, 4, 5, 6, 7, 3. An entry past the eighth gives
  // picture 0.
  for (int entry = 0; entry < 8; ++entry) EXPECT_EQ(LegendPictureNumber(s, entry), expected[entry]) << entry;
  EXPECT_EQ(LegendPictureNumber(s, 8), 0);
}

TEST(Legend, WithTheSurfaceLegend) {
  const auto p = testing::HillProfile();
  TOptions o = ChartOptions();
  o.OPST = 1;
  o.Belag = 1;
  const PassFixture f(*p, o, testing::WholeTour(*p));
  const LegendItems items = LegendItemsFor(o, f.frame);
  const auto rects = items.list.rects();
  ASSERT_EQ(rects.size(), 5u);
  // the band from (10, H − 75) up to, not including, (W − 10, H − 13)
  EXPECT_EQ(rects[0].rect, QRect(QPoint(10, 325), QPoint(589, 386)));
  EXPECT_EQ(rects[0].fill, f.colors.legendFill);
  const int swatchX[] = {20, 170, 320, 470};  // W/2 − 280, − 130, + 20, + 170
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(rects[1 + j].rect, QRect(swatchX[j], 374, 12, 6)) << j;
    EXPECT_EQ(rects[1 + j].fill, f.colors.surface[j]);
  }
  const auto names = testing::OnlyText(items.list, QString::fromUtf8("Straße"));
  ASSERT_TRUE(names.has_value());
  // The first surface name starts 20 px right of its swatch, at x 40.
  EXPECT_EQ(names->at, QPoint(40, 368));
  ASSERT_EQ(items.symbols.size(), 8u);
  // The symbols form two rows of four, at H − 60 − 12 and H − 40 − 12. The last symbol sits in the
  // fourth column, at x 470.
  EXPECT_EQ(items.symbols[0].at, QPoint(20, 400 - 60 - 12));
  EXPECT_EQ(items.symbols[7].at, QPoint(470, 400 - 40 - 12));
  const auto inn = testing::OnlyText(items.list, QString::fromUtf8("Gaststätte"));
  ASSERT_TRUE(inn.has_value());
  // Gaststätte stands 20 px right of the first symbol, on its row.
  EXPECT_EQ(inn->at, QPoint(40, 328));
}

TEST(Legend, WithoutTheSurfaceLegend) {
  const auto p = testing::HillProfile();
  TOptions o = ChartOptions();
  o.OPST = 1;
  o.Belag = 0;
  const PassFixture f(*p, o, testing::WholeTour(*p));
  const LegendItems items = LegendItemsFor(o, f.frame);
  const auto rects = items.list.rects();
  ASSERT_EQ(rects.size(), 1u);
  // Without the surface row the band shrinks to y 335–381. The symbol rows move to 340 and 360,
  // and the fifth symbol opens the second row at x 20.
  EXPECT_EQ(rects[0].rect, QRect(QPoint(10, 335), QPoint(589, 381)));
  EXPECT_FALSE(testing::OnlyText(items.list, QString::fromUtf8("Straße")).has_value());
  EXPECT_EQ(items.symbols[0].at, QPoint(20, 340));
  EXPECT_EQ(items.symbols[4].at, QPoint(20, 360));
}

TEST(Legend, NothingWhenSwitchedOff) {
  const auto p = testing::HillProfile();
  const TOptions o = ChartOptions();
  const PassFixture f(*p, o, testing::WholeTour(*p));
  const LegendItems items = LegendItemsFor(o, f.frame);
  // With OPST off, the legend adds no items and no symbols.
  EXPECT_TRUE(items.list.items.empty());
  EXPECT_TRUE(items.symbols.empty());
}

// ---- percent labels ----

std::unique_ptr<TProfile> WithMarkers() {
  auto p = testing::HillProfile();
  auto& s = p->series;
  s.MarkerPos[1] = 1.5;
  s.MarkerHeight[1] = 800;
  s.MarkerText[1] = "8.5 %";
  s.MarkerPos[2] = 4;
  s.MarkerHeight[2] = 0;
  s.MarkerText[2] = "-10.2 %";
  s.MarkerPos[3] = 5;  // at the right edge
  s.MarkerHeight[3] = 100;
  s.MarkerText[3] = "1 %";
  s.MarkerPos[5] = 2.5;  // after an empty text: not drawn
  s.MarkerHeight[5] = 100;
  s.MarkerText[5] = "3 %";
  // Marker slots 1 to 5 are counted, and slot 4 keeps an empty text.
  p->MarkerCount = 5;
  return p;
}

TEST(PercentLabels, PlacedAlignedAndLimitedToThePlot) {
  const auto p = WithMarkers();
  TOptions o = ChartOptions();
  o.PROZ = 1;
  const PassFixture f(*p, o, testing::WholeTour(*p));
  const auto texts = PercentLabelItems(f.pass()).texts();
  // Only the first two markers are drawn: the 5 km marker lies on the right edge, and slot 5
  // follows the empty text.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "8.5 %");
  // At 100 px per km, 1.5 km is x 200; 800 m is 80 px above y 360.
  EXPECT_EQ(texts[0].at, QPoint(200, 360 - 80));
  EXPECT_EQ(texts[0].align, TextAlign::Centre);
  EXPECT_TRUE(texts[0].font.bold());
  EXPECT_EQ(texts[1].text, "-10.2 %");
  // at the start altitude the label keeps 16 px above the profile floor
  EXPECT_EQ(texts[1].at, QPoint(450, f.layout.profileFloor - 16));
  EXPECT_EQ(texts[1].align, TextAlign::Left);
}

TEST(PercentLabels, SwapAlignmentWhenTheTourIsShownReversed) {
  const auto p = WithMarkers();
  TOptions o = ChartOptions();
  o.PROZ = 1;
  ChartViewState v = testing::WholeTour(*p);
  v.reversed = true;
  const PassFixture f(*p, o, v);
  const auto texts = PercentLabelItems(f.pass()).texts();
  ASSERT_GE(texts.size(), 2u);
  // Reversed, the first label takes the left alignment and the second takes the centred one.
  EXPECT_EQ(texts[0].align, TextAlign::Left);
  EXPECT_EQ(texts[1].align, TextAlign::Centre);
}

TEST(PercentLabels, NoneOnTheTimeAxisOrWhenSwitchedOff) {
  const auto p = WithMarkers();
  TOptions o = ChartOptions();
  o.PROZ = 0;
  const PassFixture off(*p, o, testing::WholeTour(*p));
  // PROZ off draws no labels, and neither does a time axis with PROZ on.
  EXPECT_TRUE(PercentLabelItems(off.pass()).items.empty());
  o.PROZ = 1;
  const PassFixture time(*p, o, testing::TimeView(0, 3600));
  EXPECT_TRUE(PercentLabelItems(time.pass()).items.empty());
}

}  // namespace
}  // namespace alt
