// Profiles no device should deliver: the chart draws what it can and always finishes.
#include <gtest/gtest.h>

#include "chart/chart_renderer.h"
#include "profile_chart_fixtures.h"

namespace alt {
namespace {

using testing::ChartOptions;
using testing::ChartPoint;
using testing::MakeChartProfile;

// Every part of the chart switched on.
TOptions Everything() {
  // Starts from ChartOptions so the distinct test palette stays in place, then switches each part
  // on, so one bad value reaches every pass the chart has.
  TOptions o = ChartOptions();
  o.OPST = 1;
  o.Belag = 1;
  o.KV = {1, 1, 1};
  o.KV2 = {1, 1};
  o.WE = {1, 1, 1, 1};
  o.PROZ = 1;
  o.DAT = 1;
  o.KMS = 1;
  o.SKS = 1;
  o.PS = {1, 1, 1, 0};
  return o;
}

// Copies the view and adds the cadence and power curves and zone mode, so the curve and zone
// passes also meet the bad data.
ChartViewState AllCurves(const ChartViewState& base) {
  ChartViewState v = base;
  v.cadenceCurve = true;
  v.powerCurve = true;
  v.zoneMode = true;
  return v;
}

// Renders under FinishesWithin, so a loop that never ends on bad input fails the test instead of
// hanging the suite. d is captured by reference to read the result afterwards, and the drawing
// must still report ok.
void ExpectDrawn(const TProfile& p, const TOptions& o, const ChartViewState& v) {
  ChartDrawing d;
  testing::FinishesWithin([&] { d = RenderChart(ChartRequest(p, o, v)); });
  EXPECT_TRUE(d.ok());
}

TEST(BadInput, OnePoint) {
  // One point with km 0, altitude 420, pulse 130, speed 12, temperature 18, surface 2, symbol 3
  // and a label. Both 0..0 windows below have no width.
  const auto p = MakeChartProfile({{0, 420, 130, 12, 18, 2, 3, "Start"}});
  ExpectDrawn(*p, Everything(), AllCurves(testing::DistanceView(0, 0)));
  ExpectDrawn(*p, Everything(), AllCurves(testing::TimeView(0, 0)));
  // With PDiag on, the window 0..1 reaches past the single point's distance.
  TOptions diagram = Everything();
  diagram.PDiag = true;
  ExpectDrawn(*p, diagram, AllCurves(testing::DistanceView(0, 1)));
}

TEST(BadInput, AllPointsAtOneAltitude) {
  // The highest and lowest altitude are equal, so the data has no vertical span.
  const auto p = MakeChartProfile({{0, 300}, {1, 300}, {2, 300}, {3, 300}});
  ExpectDrawn(*p, Everything(), AllCurves(testing::WholeTour(*p)));
  // Plain ChartOptions are used for the pixel probes, so no curve or legend covers them.
  const QImage image = testing::RenderImage(*p, ChartOptions(), testing::WholeTour(*p));
  // 300 m with 0.1 px per metre: the line at y = 330, filled below
  EXPECT_EQ(testing::PixelAt(image, 300, 345), testing::PaletteColour(testing::kFillIndex));
  EXPECT_EQ(testing::PixelAt(image, 300, 320), QColor(Qt::white));
}

TEST(BadInput, DistancesGoingBackwards) {
  // Distances 0, 5, 2, 4, 1 are out of order. The views are a normal window, one of zero width and
  // one whose ends are swapped.
  const auto p = MakeChartProfile({{0, 100, 120}, {5, 300, 130}, {2, 600, 140}, {4, 200, 150}, {1, 900, 160}});
  ExpectDrawn(*p, Everything(), AllCurves(testing::DistanceView(0, 5)));
  ExpectDrawn(*p, Everything(), AllCurves(testing::DistanceView(1, 1)));
  ExpectDrawn(*p, Everything(), AllCurves(testing::DistanceView(5, 0)));
}

TEST(BadInput, AltitudesFarOutOfRange) {
  // These are the limits of int: the highest minus the lowest altitude here is 4,294,967,295,
  // outside the int range.
  const auto p = MakeChartProfile({{0, -2'000'000'000}, {1, 2'000'000'000}, {2, 2'147'483'647}, {3, -2'147'483'647 - 1}});
  TOptions o = Everything();
  ExpectDrawn(*p, o, AllCurves(testing::WholeTour(*p)));
  // The same profile is drawn once more with two scale settings changed.
  o.SF = 2;
  o.YSkala = 10;
  ExpectDrawn(*p, o, AllCurves(testing::WholeTour(*p)));
}

TEST(BadInput, ChannelsFarOutOfRange) {
  // Fields follow ChartPoint order: km, altitude, pulse, speed, temperature, surface, symbol,
  // label, cadence, power. The 16-bit channels take 65535, the double channels ±1e300, NaN and
  // infinity, and the second point lies only 1e-300 km after the first.
  const auto p = MakeChartProfile({{0, 0, 65535, 1e300, 1e300, 65535, 65535, "", 65535, 1e300},
                                   {1e-300, 10, 0, -1e300, -1e300, 0, 0, "", 0, -1e300},
                                   {1, 20, 65535, std::numeric_limits<double>::quiet_NaN(),
                                    std::numeric_limits<double>::infinity(), 4, 41, "ok", 1, 5}});
  ExpectDrawn(*p, Everything(), AllCurves(testing::WholeTour(*p)));
}

TEST(BadInput, SymbolsFromFortyTwoAndHiddenLabels) {
  // Symbols 42, 43, 65535 and 1000 lie outside the drawn range 1..41, and every label begins with
  // a semicolon.
  const auto p = MakeChartProfile({{0, 100, 0, 0, 20, 0, 42, ";"},
                                   {1, 200, 0, 0, 20, 0, 43, ";verborgen"},
                                   {2, 300, 0, 0, 20, 0, 65535, ";;"},
                                   {3, 100, 0, 0, 20, 0, 1000, ";"}});
  ExpectDrawn(*p, Everything(), AllCurves(testing::WholeTour(*p)));
  // none of them leaves a mark: the chart equals the one without symbols and labels
  auto plain = MakeChartProfile({{0, 100}, {1, 200}, {2, 300}, {3, 100}});
  // Both images use the same options, so any pixel difference could come only from the symbols and
  // labels.
  TOptions o = ChartOptions();
  o.WE = {0, 0, 1, 0};
  EXPECT_EQ(testing::RenderImage(*p, o, testing::WholeTour(*p)),
            testing::RenderImage(*plain, o, testing::WholeTour(*plain)));
}

TEST(BadInput, BrokenSettingsSteps) {
  const auto p = testing::HillProfile();
  TOptions o = Everything();
  // Zero scales, zero steps, a negative style and a very wide DW follow. The Colors list keeps the
  // 19 slots of ChartOptions but holds indexes such as 99, -1 and -7.
  o.XSkala = 0;
  o.YSkala = 0;
  o.KS = {100, 100, 0, 0, 0, -5};
  o.TEP = {0, 0, 0, 0};
  o.SF = 0;
  o.PStyle = -3;
  o.DW = 100000;
  o.Colors = {99, -1, 40, 30, 26, 100, 23, 9, -7, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59};
  ExpectDrawn(*p, o, AllCurves(testing::WholeTour(*p)));
}

TEST(BadInput, PointCountOutsideTheRecords) {
  auto p = testing::HillProfile();
  // LastIndex is set far past the six points HillProfile fills, then made negative. The changes
  // stay on p, so the third drawing has LastIndex -4 and MarkerCount 5000 together.
  p->LastIndex = 30000;
  ExpectDrawn(*p, Everything(), AllCurves(testing::DistanceView(0, 5)));
  p->LastIndex = -4;
  ExpectDrawn(*p, Everything(), AllCurves(testing::DistanceView(0, 5)));
  p->MarkerCount = 5000;
  ExpectDrawn(*p, Everything(), AllCurves(testing::DistanceView(0, 5)));
}

TEST(LongTour, TwentyThousandPointsDrawTheLineOverAllOfThem) {
  // 20000 points 0.01 km apart, the last at 199.99 km, drawn on a chart enlarged to Pbreite 2500
  // and Phoehe 600.
  const auto p = testing::LongProfile(20000);
  TOptions o = Everything();
  o.Pbreite = 2500;
  o.Phoehe = 600;
  ExpectDrawn(*p, o, AllCurves(testing::WholeTour(*p)));
}

}  // namespace
}  // namespace alt
