// Pixel probes of balance charts drawn from year records made here: the bars, dots and ribbons
// of known day entries lie where the layout puts them, in their series' colours.
#include "balance/charts/balance_chart.h"

#include <gtest/gtest.h>

#include "../balance_fixture.h"
#include "balance/balance_layout.h"

namespace alt {
namespace {

using namespace balance_colours;
using testing::DetailsDay;
using testing::TourDay;

constexpr int kWidth = 800, kHeight = 500;  // y0 = 400

BalanceInput Input(const YearBalanceRecord& r, BalanceMonths range, BalanceOptions o = {}) {
  BalanceInput in;
  in.record = &r;
  in.fileName = "B2026.dat";
  in.user = "Master";
  in.range = range;
  in.width = kWidth;
  in.height = kHeight;
  o.markers = false;
  in.options = o;
  return in;
}

QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

TEST(BalanceChart, MonthBarsOfOneMonth) {
  YearBalanceRecord r = EmptyYearBalance();
  TourDay(r, 6, 3, 100, 0, "03:00:00", 0, 0);
  TourDay(r, 6, 20, 50, 0, "01:00:00", 0, 0);
  const BalanceDrawing d = DrawMonthBalance(Input(r, {6, 7}));
  ASSERT_FALSE(d.image.isNull());
  const MonthBars bars{kWidth, kHeight, {6, 7}, true};
  // 150 km on an axis of 200: 150 × (500 − 180) / 200 = 240 px from y0
  const int distanceX = (bars.BarX(0) + bars.BarX(1)) / 2;
  EXPECT_EQ(At(d.image, distanceX, 399), kNavy);
  EXPECT_EQ(At(d.image, distanceX, 400 - 238), kNavy);
  EXPECT_EQ(At(d.image, distanceX, 400 - 242), QColor(Qt::white));
  // 4 h of 180000 s: 26 px; no climb, so no bar
  const int timeX = (bars.BarX(2) + bars.BarX(3)) / 2;
  EXPECT_EQ(At(d.image, timeX, 390), kMaroon);
  EXPECT_EQ(At(d.image, timeX, 370), QColor(Qt::white));
  const int climbX = (bars.BarX(1) + bars.BarX(2)) / 2;
  EXPECT_EQ(At(d.image, climbX, 390), QColor(Qt::white));
  EXPECT_EQ(d.summary.columns[0].lines[1].value, "150,00 km");
}

TEST(BalanceChart, ComparisonHalvesAndAbsoluteBars) {
  YearBalanceRecord now = EmptyYearBalance(), before = EmptyYearBalance();
  TourDay(now, 6, 3, 100, 0, "", 0, 0);
  TourDay(before, 6, 3, 50, 0, "", 0, 0);
  BalanceOptions o;
  o.comparison = true;
  BalanceInput in = Input(now, {6, 7}, o);
  in.comparison = &before;
  in.comparisonFileName = "B2025.dat";
  const MonthBars bars{kWidth, kHeight, {6, 7}, true};
  const int left = bars.BarX(0), right = bars.BarX(1);
  // 100 km: 160 px, 50 km: 80 px, the current year left, the comparison year right
  const BalanceDrawing split = DrawMonthBalance(in);
  EXPECT_EQ(At(split.image, left + 10, 400 - 150), kNavy);
  EXPECT_EQ(At(split.image, right - 10, 400 - 150), QColor(Qt::white));
  EXPECT_EQ(At(split.image, right - 10, 400 - 70), kBlue);
  in.options.absolute = true;
  const BalanceDrawing absolute = DrawMonthBalance(in);
  // the shorter comparison bar stands in front of the taller one, both the full width
  EXPECT_EQ(At(absolute.image, right - 10, 400 - 150), kNavy);
  EXPECT_EQ(At(absolute.image, left + 10, 400 - 70), kBlue);
  // a comparison without its file draws a single year
  in.comparison = nullptr;
  const BalanceDrawing single = DrawMonthBalance(in);
  EXPECT_EQ(At(single.image, right - 10, 400 - 150), kNavy);
}

TEST(BalanceChart, YearDotsAtTheirValues) {
  YearBalanceRecord r = EmptyYearBalance();
  TourDay(r, 2, 10, 100, 500, "", 0, 0);
  DetailsDay(r, 2, 12).Distance = 150;  // a "Mood" day is no tour
  const BalanceDrawing d = DrawYearBalance(Input(r, {1, 13}));
  const BalanceFrame f{kWidth, kHeight, false, {1, 13}};
  const int x = f.SlotX(31 + 10);
  // 100 km on the shared axis of 200: 100 × (500 − 170) / 200 = 165 px up
  EXPECT_EQ(At(d.image, x, 400 - 165), kTeal);
  // 500 m on a climb axis of 500: 500 × (500 − 280) / 500 = 220 px, drawn 110 px higher
  EXPECT_EQ(At(d.image, x, 400 - 220 - 110), kSilver);
  EXPECT_NE(At(d.image, f.SlotX(31 + 12), 400 - 248), kTeal);
  EXPECT_EQ(d.summary.columns[0].lines[0].value, "1");
}

TEST(BalanceChart, YearRibbonsJoinConsecutiveDays) {
  YearBalanceRecord r = EmptyYearBalance();
  TourDay(r, 7, 1, 100, 0, "", 0, 0);
  TourDay(r, 7, 2, 100, 0, "", 0, 0);
  BalanceOptions o;
  o.threeD = true;
  const BalanceDrawing d = DrawYearBalance(Input(r, {7, 8}, o));
  const BalanceFrame f{kWidth, kHeight, true, {7, 8}};
  // 100 km: 100 × (500 − 230) / 200 = 135 px; the distance ribbon lies 16..24 px deep
  const int x = (f.SlotX(1) + f.SlotX(2)) / 2 + 16 + 4;
  const int y = 400 - 135 - 16 - 4;
  EXPECT_EQ(At(d.image, x, y), kTeal);
  EXPECT_EQ(At(d.image, x, y - 8), QColor(245, 245, 245));  // the back wall above it
}

TEST(BalanceChart, DayDetailsWeightAndMood) {
  YearBalanceRecord r = EmptyYearBalance();
  DayEntry& day = DetailsDay(r, 9, 15);
  day.Weight = 81;
  day.Mood = 0;
  BalanceOptions o;
  o.resting = o.temperature = o.weather = false;
  const BalanceDrawing d = DrawDayDetails(Input(r, {9, 10}, o));
  const BalanceFrame f{kWidth, kHeight, false, {9, 10}};
  const int x = f.SlotX(15);
  EXPECT_EQ(At(d.image, x, 400 - 165), kBlue);          // (81 − 31) × 330 / 100
  EXPECT_EQ(At(d.image, x, 47), kInk);  // "sehr gut" at 6: 400 − 6 × 400 / 7 − 10
  EXPECT_EQ(d.summary.columns[0].lines[1].value, "81,0 kg");
}

TEST(BalanceChart, NothingDrawnWithoutARecordOrRoom) {
  BalanceInput in;
  in.width = kWidth;
  in.height = kHeight;
  EXPECT_TRUE(DrawYearBalance(in).image.isNull());
  const YearBalanceRecord r = EmptyYearBalance();
  in = Input(r, {1, 13});
  in.height = 50;
  EXPECT_TRUE(DrawDayDetails(in).image.isNull());
}

TEST(BalanceChart, MarkerPicturesDiffer) {
  for (int a = 0; a < 5; ++a) {
    for (int b = a + 1; b < 5; ++b) EXPECT_NE(BalanceMarkerPicture(a), BalanceMarkerPicture(b)) << a << b;
  }
}

}  // namespace
}  // namespace alt
