// Pixels of small rendered charts, probed at positions the layout gives.
#include <gtest/gtest.h>

#include "chart/chart_renderer.h"
#include "chart/fill_gradients.h"
#include "chart/fill_textures.h"
#include "chart/marker_sprites.h"
#include "profile_chart_fixtures.h"

namespace alt {
namespace {

using testing::ChartOptions;
using testing::PaletteColour;
using testing::PixelAt;
using testing::RenderImage;

// The hill: points at x = 50, 150, ..., 550 and y = 358, 310, 260, 260, 310, 358; baseline 360.
constexpr QPoint kInside(300, 330);
// This point lies above the flat top at y 260, so its pixel shows the background.
constexpr QPoint kAbove(300, 200);
constexpr QPoint kOnSegment12(200, 285);  // halfway from (150, 310) to (250, 260)
// Halfway from (50, 358) to (150, 310).
constexpr QPoint kOnSegment01(100, 334);
// On the flat segment from (250, 260) to (350, 260), so this is the line's own pixel.
constexpr QPoint kOnSegment23(300, 260);

// Each test changes hill or options first. Render draws a new image from their current state on
// every call, so At suits one probe per drawing, and tests with several probes keep the image.
class HillChart : public ::testing::Test {
 protected:
  std::unique_ptr<TProfile> hill = testing::HillProfile();
  TOptions options = ChartOptions();

  QImage Render() const { return RenderImage(*hill, options, testing::WholeTour(*hill)); }
  QColor At(QPoint p) const { return PixelAt(Render(), p.x(), p.y()); }
};

// Band of an image row when `span` rows from `top` are split into 256 bands.
int BandOfRow(int top, int span, int row) {
  // Steps down while the row has reached the next band's edge. The cap keeps rows past the last
  // edge in the last band, and rows above top stay in band 0; with top 265, row 265 is band 0.
  int b = 0;
  while (b < kGradientBands - 1 && row >= BandEdge(top, span, b + 1)) ++b;
  return b;
}

TEST_F(HillChart, FillInsideBackgroundAboveBaselineInTheAxisColour) {
  const QImage image = Render();
  // PlainOptions gives 600 × 400, and every probe coordinate below assumes that size.
  ASSERT_EQ(image.size(), QSize(600, 400));
  EXPECT_EQ(PixelAt(image, kInside.x(), kInside.y()), PaletteColour(testing::kFillIndex));
  EXPECT_EQ(PixelAt(image, kAbove.x(), kAbove.y()), QColor(Qt::white));
  // (240, 360) lies on the baseline, which is drawn in the axis colour.
  EXPECT_EQ(PixelAt(image, 240, 360), PaletteColour(testing::kAxisIndex));
  // just above the line the fill stops
  EXPECT_EQ(PixelAt(image, 300, 258), QColor(Qt::white));
  // Two rows below the flat top at 260, inside the fill.
  EXPECT_EQ(PixelAt(image, 300, 262), PaletteColour(testing::kFillIndex));
}

TEST_F(HillChart, WithoutTheSurfaceLegendTheWholeLineIsSurfaceA) {
  // With Belag at 0, point 1's surface code is ignored and every segment takes surface A.
  options.Belag = 0;
  hill->series.Surface[1] = 3;
  const QImage image = Render();
  const QColor a = PaletteColour(testing::kSurfaceA);
  EXPECT_EQ(PixelAt(image, kOnSegment01.x(), kOnSegment01.y()), a);
  EXPECT_EQ(PixelAt(image, kOnSegment12.x(), kOnSegment12.y()), a);
  EXPECT_EQ(PixelAt(image, kOnSegment23.x(), kOnSegment23.y()), a);
}

TEST_F(HillChart, TheStartPointsSurfaceColoursTheSegmentAndOtherCodesKeepIt) {
  options.Belag = 1;
  // Codes 1 to 4 pick surfaces A to D, so 3 gives C and 2 gives B. Each segment takes the code of
  // its start point.
  hill->series.Surface[1] = 3;
  hill->series.Surface[2] = 9;  // no surface: C goes on
  hill->series.Surface[3] = 2;
  const QImage image = Render();
  EXPECT_EQ(PixelAt(image, kOnSegment01.x(), kOnSegment01.y()), PaletteColour(testing::kSurfaceA));
  EXPECT_EQ(PixelAt(image, kOnSegment12.x(), kOnSegment12.y()), PaletteColour(testing::kSurfaceC));
  EXPECT_EQ(PixelAt(image, kOnSegment23.x(), kOnSegment23.y()), PaletteColour(testing::kSurfaceC));
  // Halfway from (350, 260) to (450, 310).
  EXPECT_EQ(PixelAt(image, 400, 285), PaletteColour(testing::kSurfaceB));  // segment 3 → 4
}

TEST_F(HillChart, ClearPatternLeavesTheBackground) {
  // kFillClear in the pattern slot draws no fill, so the inside keeps the white background.
  options.Colors[kSlotFillPattern] = kFillClear;
  EXPECT_EQ(At(kInside), QColor(Qt::white));
}

TEST_F(HillChart, HatchPatternsShowTheBackgroundBetweenTheirLines) {
  options.Colors[kSlotFillPattern] = kFillHorizontal;
  const QImage image = Render();
  // Column 300 from row 300 to 349 lies wholly inside the fill, between the line at 260 and the
  // baseline at 360. A hatch leaves more of these rows open than covered.
  int filled = 0, open = 0;
  for (int y = 300; y < 350; ++y) (PixelAt(image, 300, y) == PaletteColour(testing::kFillIndex) ? filled : open)++;
  EXPECT_GT(filled, 0);
  EXPECT_GT(open, filled);
}

TEST_F(HillChart, GradientFillBandsRunFromBelowTheMaximumToTheBaseline) {
  // Slot value 15 gives a gradient fill: each row takes the colour of the band BandOfRow picks
  // from top and span.
  options.Colors[kSlotProfileFill] = 15;
  const QImage image = Render();
  // 5 px below the maximum's y (260) down to the baseline 360
  const int top = 265, span = 95;
  // The probed rows run from the top band down to just above the baseline.
  for (int y : {266, 300, 330, 357}) {
    EXPECT_EQ(image.pixel(300, y), FillBandColour(15, BandOfRow(top, span, y))) << y;
  }
  // the peak above the first band takes the first band's colour; outside stays background
  EXPECT_EQ(image.pixel(300, 262), FillBandColour(15, 0));
  EXPECT_EQ(PixelAt(image, kAbove.x(), kAbove.y()), QColor(Qt::white));
  // At x 60 the first slope lies near y 353, so y 340 is above the line.
  EXPECT_EQ(PixelAt(image, 60, 340), QColor(Qt::white));  // left of the first slope
}

TEST_F(HillChart, SteppedGradientFillUsesFourSteps) {
  options.Colors[kSlotProfileFill] = 19;
  options.CST = 0;  // "abgestufte Verlaufsfüllung" checked
  const QImage image = Render();
  // The probes near the top of the fill and just above the baseline take two different steps,
  // white and pure red.
  EXPECT_EQ(image.pixel(300, 270), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(300, 357), qRgb(255, 0, 0));
}

TEST_F(HillChart, ClearPatternWithAGradientFillShowsTheBackground) {
  options.Colors[kSlotProfileFill] = 15;
  options.Colors[kSlotFillPattern] = kFillClear;
  options.Colors[kSlotBackground] = 22;  // "Metallic" background gradient
  const QImage image = Render();
  // The background gradient spans the whole 400-row image from row 0. Inside and above the
  // profile, each pixel shows the background band of its own row.
  EXPECT_EQ(image.pixel(kInside.x(), kInside.y()), BackgroundBandColour(22, BandOfRow(0, 400, kInside.y())));
  EXPECT_EQ(image.pixel(kAbove.x(), kAbove.y()), BackgroundBandColour(22, BandOfRow(0, 400, kAbove.y())));
}

TEST_F(HillChart, TextureFillShowsOnlyInsideTheProfile) {
  options.Colors[kSlotProfileFill] = 21;
  const QImage image = Render();
  // FillTexture at the image size aligns the texture with the chart, so an inside pixel equals the
  // texture pixel at the same position. (350, 340) is also inside, below the flat top.
  const QImage texture = FillTexture(21, image.size());
  EXPECT_EQ(image.pixel(kInside.x(), kInside.y()), texture.pixel(kInside.x(), kInside.y()));
  EXPECT_EQ(image.pixel(350, 340), texture.pixel(350, 340));
  EXPECT_EQ(PixelAt(image, kAbove.x(), kAbove.y()), QColor(Qt::white));
}

TEST_F(HillChart, GradientFillOverABackgroundPicture) {
  options.Colors[kSlotProfileFill] = 16;
  QImage picture(600, 400, QImage::Format_RGB32);
  picture.fill(QColor(10, 120, 30));
  ChartViewState view = testing::WholeTour(*hill);
  ChartRequest request(*hill, options, view);
  request.backgroundPicture = &picture;
  const QImage image = RenderChart(request).image;
  // Above the line the picture shows through. Inside, the gradient fill covers it with the same
  // bands as without a picture (top 265, span 95).
  EXPECT_EQ(PixelAt(image, kAbove.x(), kAbove.y()), QColor(10, 120, 30));
  EXPECT_EQ(image.pixel(kInside.x(), kInside.y()), FillBandColour(16, BandOfRow(265, 95, kInside.y())));
  // a display of few colours drops the picture behind a gradient fill
  request.lowColourDisplay = true;
  EXPECT_EQ(PixelAt(RenderChart(request).image, kAbove.x(), kAbove.y()), QColor(Qt::white));
}

TEST_F(HillChart, ALowColourDisplayDrawsNoBackgroundGradient) {
  options.Colors[kSlotBackground] = 24;  // "WhiteGray"
  ChartViewState view = testing::WholeTour(*hill);
  ChartRequest request(*hill, options, view);
  // With slot value 24, the background gradient changes the pixel near the top. A low-colour
  // display leaves that pixel white.
  EXPECT_NE(PixelAt(RenderChart(request).image, 300, 20), QColor(Qt::white));
  request.lowColourDisplay = true;
  EXPECT_EQ(PixelAt(RenderChart(request).image, 300, 20), QColor(Qt::white));
}

TEST_F(HillChart, ZoneBandsLieAtThePulseScaleBehindTheProfile) {
  options.PS = {1, 0, 0, 0};
  ChartViewState view = testing::WholeTour(*hill);
  view.zoneMode = true;
  // The expected rows come from the same layout the drawing uses. Pulse 155 maps higher on the
  // chart than 133, so yHigh is the smaller y.
  const ChartLayout layout = computeLayout(options, FiguresFor(*hill, view), view);
  const int yLow = PulseToY(layout, 133), yHigh = PulseToY(layout, 155);
  ASSERT_LT(yHigh, yLow);
  const QImage image = RenderImage(*hill, options, view);
  const QColor zone = PaletteColour(options.Colors[kSlotZone1]);
  // Rows yHigh through yLow − 1 carry the zone colour, while yHigh − 1 and yLow + 1 stay white.
  EXPECT_EQ(PixelAt(image, 100, yHigh), zone);
  EXPECT_EQ(PixelAt(image, 100, yLow - 1), zone);
  EXPECT_EQ(PixelAt(image, 100, yLow + 1), QColor(Qt::white));
  EXPECT_EQ(PixelAt(image, 100, yHigh - 1), QColor(Qt::white));
  // only the limits: two dotted lines
  options.PS[3] = 1;
  // x 50 is checked on both limit lines, while the row halfway between them stays white at x 100.
  const QImage limits = RenderImage(*hill, options, view);
  EXPECT_EQ(PixelAt(limits, 50, yLow), zone);
  EXPECT_EQ(PixelAt(limits, 50, yHigh), zone);
  EXPECT_EQ(PixelAt(limits, 100, (yLow + yHigh) / 2), QColor(Qt::white));
}

TEST_F(HillChart, PulseCurveInItsColourAtThePulseScale) {
  // A constant pulse of 100 makes the curve a horizontal line at PulseToY(layout, 100).
  for (int i = 0; i <= 5; ++i) hill->series.Pulse[i] = 100;
  options.KV[0] = 1;
  ChartViewState view = testing::WholeTour(*hill);
  const ChartLayout layout = computeLayout(options, FiguresFor(*hill, view), view);
  const int y = PulseToY(layout, 100);
  EXPECT_EQ(PixelAt(RenderImage(*hill, options, view), 400, y), PaletteColour(testing::kPulseIndex));
  // Zone mode draws the same curve in the zone pulse colour.
  view.zoneMode = true;
  EXPECT_EQ(PixelAt(RenderImage(*hill, options, view), 400, y), PaletteColour(testing::kZonePulseIndex));
}

TEST_F(HillChart, SymbolsOneToFortyOneAreDrawnOthersIgnored) {
  // Symbol 16 is placed at point 1, x 150.
  hill->series.Symbol[1] = 16;
  const QImage with = Render();
  const MarkerSprites sprites;
  const QImage& sprite = sprites.picture(16);
  // The sprite's expected top-left corner is 7 left of point 1's x and 64 rows above the baseline:
  // (143, 296).
  const QPoint at(150 - 7, 360 - 14 - 50);
  int compared = 0;
  for (int y = 0; y < kSpriteSize; ++y)
    for (int x = 0; x < kSpriteSize; ++x) {
      // Only fully opaque sprite pixels are compared, since translucent ones mix with the chart
      // below.
      if (qAlpha(sprite.pixel(x, y)) != 255) continue;
      EXPECT_EQ(with.pixel(at.x() + x, at.y() + y), sprite.pixel(x, y)) << x << "," << y;
      ++compared;
    }
  // More than 20 compared pixels shows that the sprite was really checked.
  EXPECT_GT(compared, 20);
  hill->series.Symbol[1] = 42;
  const QImage ignored = Render();
  hill->series.Symbol[1] = 0;
  // Symbol 42 must give exactly the picture of no symbol.
  EXPECT_EQ(ignored, Render());
}

TEST_F(HillChart, LegendBandInTheLegendFillColour) {
  options.OPST = 1;
  options.Belag = 1;
  // With OPST and Belag on, x 15 near the bottom lies in the legend band, and x 5 to its left
  // stays white.
  EXPECT_EQ(At(QPoint(15, 400 - 70)), PaletteColour(options.Colors[kSlotLegendFill]));
  EXPECT_EQ(At(QPoint(5, 400 - 70)), QColor(Qt::white));
}

TEST_F(HillChart, TimeChartPlacesThePointsByElapsedTime) {
  // half the tour's time passes on its first kilometre
  const int seconds[] = {0, 1800, 2400, 2700, 3000, 3600};
  // Day seconds start at 36000, the time view's start, so the elapsed times above are what the
  // view places.
  for (int i = 0; i <= 5; ++i) hill->series.DaySeconds[i] = 36000 + seconds[i];
  // The view spreads 3600 s over the plot from x 50 to 550, so 1800 s lands at x 300.
  const QImage image = RenderImage(*hill, options, testing::TimeView(0, 3600, 36000));
  // point 1 (500 m) now lies at x = 300: its segment to point 2 climbs from (300, 310) to (383, 260)
  EXPECT_EQ(PixelAt(image, 300, 312), PaletteColour(testing::kFillIndex));
  EXPECT_EQ(PixelAt(image, 300, 300), QColor(Qt::white));
}

TEST(RenderChart, ReportsTheStatusTextsAndTheDrawnRange) {
  auto p = testing::HillProfile();
  p->header.Interval = 5;
  const TOptions o = ChartOptions();
  // The window 0.5..4.5 km holds points 1 to 4 of the hill.
  const ChartViewState v = testing::DistanceView(0.5, 4.5);
  const ChartDrawing d = RenderChart(ChartRequest(*p, o, v));
  ASSERT_TRUE(d.ok());
  // The point count covers all six points, not only the four in the window.
  EXPECT_EQ(d.status.points, "Punkte: 6");
  EXPECT_EQ(d.status.interval, " HRM-Intervall: 5 sek");
  EXPECT_TRUE(d.hasPoints);
  // The first and last drawn points are the ones at 1 and 4 km, both at 500 m.
  EXPECT_DOUBLE_EQ(d.firstDistance, 1);
  EXPECT_DOUBLE_EQ(d.lastDistance, 4);
  EXPECT_EQ(d.firstAltitude, 500);
  EXPECT_EQ(d.lastAltitude, 500);
}

TEST(RenderChart, ProgressHooksAndPresentation) {
  const auto p = testing::HillProfile();
  const TOptions o = ChartOptions();
  const ChartViewState v = testing::WholeTour(*p);
  ChartRequest request(*p, o, v);
  std::vector<int> progress, rowPoints;
  int headers = 0, infoBoxes = 0;
  // Progress and the value-row hook run once per point, in order, so both see 0..5. The headers
  // and info-box hooks run once per drawing.
  request.progress = [&](int i) { progress.push_back(i); };
  request.hooks.valueRowHeaders = [&](QPainter&, const ProfilePass&) { ++headers; };
  request.hooks.valueRowPoint = [&](QPainter&, const ProfilePass&, int i) { rowPoints.push_back(i); };
  request.hooks.tourInfoBox = [&](QPainter&, const ProfilePass&) { ++infoBoxes; };
  int presented = 0;
  // DrawProfileChart hands the finished 600 × 400 image to the presenter exactly once.
  const ChartDrawing d = DrawProfileChart(request, [&](const QImage& image) {
    ++presented;
    EXPECT_EQ(image.size(), QSize(600, 400));
  });
  EXPECT_TRUE(d.ok());
  EXPECT_EQ(presented, 1);
  EXPECT_EQ(progress, std::vector<int>({0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(rowPoints, progress);
  EXPECT_EQ(headers, 1);
  EXPECT_EQ(infoBoxes, 1);
}

TEST(RenderChart, AFailedDrawingIsNotPresented) {
  const auto p = testing::HillProfile();
  TOptions o = ChartOptions();
  // A width of zero makes the drawing fail, and the presenter is then not called.
  o.Pbreite = 0;
  const ChartViewState v = testing::WholeTour(*p);
  int presented = 0;
  const ChartDrawing d = DrawProfileChart(ChartRequest(*p, o, v), [&](const QImage&) { ++presented; });
  EXPECT_FALSE(d.ok());
  EXPECT_EQ(presented, 0);
}

TEST(RenderChart, WithoutPointsTheChartIsAnEmptyFrame) {
  const auto p = testing::HillProfile();
  const TOptions o = ChartOptions();
  // The window 7..9 km lies past the last point at 5 km.
  const ChartDrawing d = RenderChart(ChartRequest(*p, o, testing::DistanceView(7, 9)));
  ASSERT_TRUE(d.ok());
  EXPECT_FALSE(d.hasPoints);
  // The plot has no fill, but the axis at the baseline is still drawn.
  EXPECT_EQ(PixelAt(d.image, kInside.x(), kInside.y()), QColor(Qt::white));
  EXPECT_EQ(PixelAt(d.image, 240, 360), PaletteColour(testing::kAxisIndex));
}

}  // namespace
}  // namespace alt
