#include "chart/chart_overlay.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace alt {
namespace {

long long AreaOf(const QRegion& region) {
  long long area = 0;
  for (const QRect& r : region) area += static_cast<long long>(r.width()) * r.height();
  return area;
}

OverlayShapes Crosshair(int x, int y) {
  OverlayShapes s;
  s.area = QSize(800, 500);
  s.crosshair = QPoint(x, y);
  return s;
}

TEST(ChartOverlay, ACrosshairMoveRepaintsOnlyThinStrips) {
  const QRegion dirty = OverlayDirtyRegion(Crosshair(100, 200), Crosshair(103, 210));
  EXPECT_TRUE(dirty.contains(QPoint(100, 0)));
  EXPECT_TRUE(dirty.contains(QPoint(103, 499)));
  EXPECT_TRUE(dirty.contains(QPoint(0, 200)));
  EXPECT_TRUE(dirty.contains(QPoint(799, 210)));
  EXPECT_FALSE(dirty.contains(QPoint(300, 300)));
  // Two vertical and two horizontal strips of three pixels at most.
  EXPECT_LE(AreaOf(dirty), 2 * 3 * 500 + 2 * 3 * 800);
  EXPECT_TRUE(OverlayDirtyRegion(Crosshair(100, 200), Crosshair(100, 200)).isEmpty());
  // Without a horizontal line only the vertical strip.
  EXPECT_LE(AreaOf(OverlayRegion(Crosshair(100, -1))), 3 * 500);
  EXPECT_TRUE(OverlayRegion(Crosshair(-1, -1)).isEmpty());
}

TEST(ChartOverlay, TheTrianglesDiagonalIsCoveredWithoutItsWholeBox) {
  OverlayShapes s;
  s.area = QSize(800, 500);
  s.measureTriangle = true;
  s.measureFrom = QPoint(100, 400);
  s.measureTo = QPoint(500, 100);
  const QRegion region = OverlayRegion(s);
  for (int k = 0; k <= 400; ++k) {
    const QPoint onDiagonal(500 - k, 100 + (300 * k) / 400);
    EXPECT_TRUE(region.contains(onDiagonal)) << k;
  }
  EXPECT_TRUE(region.contains(QPoint(100, 250)));  // the vertical side
  EXPECT_TRUE(region.contains(QPoint(300, 100)));  // the horizontal side
  // A few boxes along the diagonal, far less than the triangle's bounding box.
  EXPECT_LT(AreaOf(region), 400 * 300 / 4);
}

TEST(ChartOverlay, PaintsOverACopyOfTheChartAndOnlyWhereExposed) {
  QImage chart(200, 100, QImage::Format_RGB32);
  chart.fill(Qt::white);
  const QImage before = chart.copy();
  QImage screen(200, 100, QImage::Format_RGB32);
  screen.fill(Qt::red);

  OverlayShapes s;
  s.area = chart.size();
  s.crosshair = QPoint(40, 30);
  s.zoomRectangle = true;
  s.zoomFrom = QPoint(100, 10);
  s.zoomTo = QPoint(150, 60);
  const QRegion exposed = OverlayRegion(s);
  {
    QPainter painter(&screen);
    PaintChartWithOverlay(painter, chart, exposed, s);
  }
  EXPECT_EQ(chart, before);
  EXPECT_EQ(screen.pixelColor(40, 80), kOverlayColour);   // vertical line
  EXPECT_EQ(screen.pixelColor(180, 30), kOverlayColour);  // horizontal line
  EXPECT_EQ(screen.pixelColor(41, 80), QColor(Qt::white));  // the strip beside it: chart pixels
  int dots = 0;
  for (int x = 100; x <= 149; ++x) dots += screen.pixelColor(x, 10) == kOverlayColour;
  EXPECT_GT(dots, 10);
  EXPECT_LT(dots, 40);  // dotted, not solid
  EXPECT_EQ(screen.pixelColor(120, 80), QColor(Qt::red));  // not exposed: untouched
}

}  // namespace
}  // namespace alt
