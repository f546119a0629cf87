/*
 * Checks how a polyline becomes filled rectangles: PlanColumnSpans makes one run per pixel column,
 * PlanRowSpans merges runs along rows, and DrawColumnPolyline paints them. The results are
 * compared with QPainter's own polyline. Canvas gives every helper the same 300 × 200 white image,
 * WithQt and WithSpans draw one line each way, and Compare measures how far the two pictures
 * differ. Dense lines go through ReduceColumns before the span drawing while Qt gets every point,
 * so the tests show the reduced drawing stays within a pixel of the full one.
 */
#include "chart/column_spans.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "chart/column_reduction.h"

namespace alt {
namespace {

// The background is pure white, so Ink counts any other pixel colour as ink.
QImage Canvas() {
  QImage image(300, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

QImage WithQt(const QPolygon& line, int width) {
  QImage image = Canvas();
  QPainter painter(&image);
  painter.setPen(QPen(Qt::black, width));
  painter.drawPolyline(line);
  return image;
}

QImage WithSpans(const QPolygon& line, int width) {
  QImage image = Canvas();
  QPainter painter(&image);
  DrawColumnPolyline(painter, line, QPen(Qt::black, width));
  return image;
}

// Coordinates outside the image count as no ink, which lets InkNear probe around border pixels
// without range checks.
bool Ink(const QImage& image, int x, int y) {
  return x >= 0 && y >= 0 && x < image.width() && y < image.height() && image.pixel(x, y) != qRgb(255, 255, 255);
}

// Looks at the 3 × 3 block around the pixel, so a shift of one pixel in any direction still counts
// as near.
bool InkNear(const QImage& image, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (Ink(image, x + dx, y + dy)) return true;
  return false;
}

// Counts filled in by Compare: ink counts the inked pixels of the first picture only, and
// differing counts pixels where the two pictures disagree.
struct Comparison {
  int ink = 0;
  int differing = 0;
  int far = 0;  // differing pixels with no ink of the other drawing next to them
};

// Walks the first image's size and assumes the second has the same size, as both come from Canvas.
// For a pixel inked only in a, it looks for ink of b around it, and the other way round. So far
// counts disagreements lying more than one pixel from the other stroke.
Comparison Compare(const QImage& a, const QImage& b) {
  Comparison c;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      c.ink += Ink(a, x, y);
      if (Ink(a, x, y) == Ink(b, x, y)) continue;
      ++c.differing;
      if (!(Ink(a, x, y) ? InkNear(b, x, y) : InkNear(a, x, y))) ++c.far;
    }
  return c;
}

TEST(ColumnSpans, OneRectanglePerColumnWithStepsSplitAtTheMiddle) {
  // a vertical stretch in column 10, then a step of 6 rows into column 11
  const QPolygon line{{10, 20}, {10, 30}, {10, 25}, {11, 31}};
  // Every step here moves at most one column, so nothing is left as a line. The vertical stretch
  // 20..30 and the step's upper rows 25..27 merge into one rectangle of 11 rows in column 10.
  const ColumnSpans spans = PlanColumnSpans(line, 1);
  EXPECT_TRUE(spans.lines.isEmpty());
  // rows 25..31 of the step: 25..27 stay in column 10, 28..31 go to column 11
  EXPECT_EQ(spans.rects, QVector<QRect>({QRect(10, 20, 1, 11), QRect(11, 28, 1, 4)}));
}

TEST(ColumnSpans, FlatStepsAndStepsUpwards) {
  // Points on one row each get their own 1 × 1 rectangle. The upward step from row 9 to row 4
  // covers rows 4..9: the lower three stay in column 5 and the upper three go to column 6.
  EXPECT_EQ(PlanColumnSpans(QPolygon({{5, 9}, {6, 9}, {7, 9}}), 1).rects,
            QVector<QRect>({QRect(5, 9, 1, 1), QRect(6, 9, 1, 1), QRect(7, 9, 1, 1)}));
  EXPECT_EQ(PlanColumnSpans(QPolygon{QPoint(5, 9), QPoint(6, 4)}, 1).rects,
            QVector<QRect>({QRect(5, 7, 1, 3), QRect(6, 4, 1, 3)}));
}

TEST(ColumnSpans, StepsOverSeveralColumnsStayLines) {
  // The step from column 5 to 40 is kept as a QLine, but its end points still get rectangles: 1 ×
  // 1 at (5, 9), and rows 30..35 in column 40 from the vertical stretch that follows.
  const ColumnSpans spans = PlanColumnSpans(QPolygon({{5, 9}, {40, 30}, {40, 35}}), 1);
  EXPECT_EQ(spans.lines, QVector<QLine>({QLine(5, 9, 40, 30)}));
  EXPECT_EQ(spans.rects, QVector<QRect>({QRect(5, 9, 1, 1), QRect(40, 30, 1, 6)}));
}

TEST(ColumnSpans, WiderPensWidenTheRectangles) {
  // A pen of 2 adds one pixel before the column and above the top (x 9, rows 19..30). A pen of 3
  // adds one on each side (x 9..11, rows 19..31). A pen of 0 is planned like a pen of 1.
  EXPECT_EQ(PlanColumnSpans(QPolygon{QPoint(10, 20), QPoint(10, 30)}, 2).rects, QVector<QRect>({QRect(9, 19, 2, 12)}));
  EXPECT_EQ(PlanColumnSpans(QPolygon{QPoint(10, 20), QPoint(10, 30)}, 3).rects, QVector<QRect>({QRect(9, 19, 3, 13)}));
  EXPECT_EQ(PlanColumnSpans(QPolygon{QPoint(10, 20), QPoint(10, 30)}, 0).rects, QVector<QRect>({QRect(10, 20, 1, 11)}));
}

TEST(ColumnSpans, FewerThanTwoPointsDrawNothing) {
  EXPECT_TRUE(PlanColumnSpans(QPolygon(), 1).rects.isEmpty());
  EXPECT_TRUE(PlanColumnSpans(QPolygon{QPoint(3, 3)}, 1).rects.isEmpty());
}

TEST(ColumnSpans, ADenseCurveCoversThePixelsQtDrawsForIt) {
  QPolygon line;
  for (int i = 0; i < 6000; ++i) {
    // Integer division spreads the 6000 points over x 10..279, about 22 to a column. A fast and a
    // slow sine make the columns hold tall runs.
    line << QPoint(10 + i * 270 / 6000,
                   100 + static_cast<int>(std::lround(std::sin(i * 0.21) * 60 + std::sin(i * 0.0113) * 25)));
  }
  const QPolygon reduced = ReduceColumns(line);
  const Comparison c = Compare(WithQt(line, 1), WithSpans(reduced, 1));
  // The curve must give a real amount of ink, no pixel more than one away from Qt's stroke, and at
  // most one differing pixel per 50 inked ones.
  EXPECT_GT(c.ink, 10000);
  EXPECT_EQ(c.far, 0);
  EXPECT_LE(c.differing, c.ink / 50);
}

TEST(ColumnSpans, ASparseLineIsDrawnAsQtDrawsIt) {
  const QPolygon line{{20, 150}, {120, 40}, {220, 160}, {290, 100}};
  // Every step of this line spans many columns, so the span drawing must match Qt pixel for pixel.
  EXPECT_EQ(WithSpans(line, 1), WithQt(line, 1));
}

TEST(ColumnSpans, AWideDenseLineStaysCloseToQtsStroke) {
  QPolygon line;
  for (int i = 0; i < 3000; ++i) line << QPoint(10 + i * 270 / 3000, 100 + static_cast<int>(std::lround(std::sin(i * 0.01) * 70)));
  const Comparison c = Compare(WithQt(line, 2), WithSpans(ReduceColumns(line), 2));
  EXPECT_EQ(c.far, 0);
  // With a pen of 2 the tolerance widens to one pixel in five, but still nothing may lie beyond a
  // one-pixel neighbourhood.
  EXPECT_LE(c.differing, c.ink / 5);
}

// ---- runs along the rows ----

QImage Filled(const QVector<QRect>& rects) {
  // Fills without a pen so each QRect covers exactly its own pixels. Comparing such images checks
  // that two rectangle lists cover the same pixels, whatever their order or split.
  QImage image = Canvas();
  QPainter painter(&image);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  painter.drawRects(rects);
  return image;
}

QPolygon Ragged(int count, int columns) {
  QPolygon line;
  for (int i = 0; i < count; ++i) {
    // The sine of i × 0.9 jumps far between neighbouring points, which gives many points per
    // column and tall runs once reduced.
    line << QPoint(10 + i * columns / count,
                   100 + static_cast<int>(std::lround(std::sin(i * 0.9) * 50 + std::sin(i * 0.013) * 30)));
  }
  return ReduceColumns(line);
}

TEST(RowSpans, CoverThePixelsOfTheColumnRectangles) {
  // The clip area is larger than the canvas on every side, so PlanRowSpans leaves nothing out and
  // must cover exactly the column rectangles.
  const QRect everything(-10, -10, 320, 220);
  struct Case {
    const char* name;
    QPolygon line;
  };
  // The last case moves leftwards, so its columns come in falling x order.
  const Case cases[] = {
      {"ragged, many points per column", Ragged(8000, 270)},
      {"smooth", ReduceColumns(QPolygon({{10, 20}, {100, 180}, {200, 60}, {280, 150}}))},
      {"steps over several columns", QPolygon({{5, 9}, {40, 30}, {40, 35}, {41, 80}, {42, 10}})},
      {"going back", QPolygon({{50, 50}, {51, 90}, {50, 20}, {49, 60}, {48, 60}})},
  };
  for (const Case& c : cases) {
    for (const int pen : {1, 2, 3}) {
      EXPECT_EQ(Filled(PlanRowSpans(c.line, pen, everything)), Filled(PlanColumnSpans(c.line, pen).rects))
          << c.name << ", pen " << pen;
    }
  }
}

TEST(RowSpans, RowsSharedByNeighbouringColumnsAreFilledOnce) {
  // three columns spanning rows 10..30 alike, the middle one reaching down to 40
  const QPolygon line{{20, 10}, {20, 30}, {21, 30}, {21, 10}, {21, 40}, {21, 25}, {22, 25}, {22, 10}, {22, 30}};
  const QVector<QRect> rows = PlanRowSpans(line, 1, QRect(0, 0, 300, 200));
  EXPECT_EQ(Filled(rows), Filled(PlanColumnSpans(line, 1).rects));
  // the middle column's rows 31..40, and rows 10..30 over all three columns
  EXPECT_EQ(rows, QVector<QRect>({QRect(21, 31, 1, 10), QRect(20, 10, 3, 21)}));
}

TEST(RowSpans, LeaveOutWhatLiesOutsideTheVisibleArea) {
  // a line from far above the picture to far below it
  const QPolygon line{{30, -30000}, {30, 30000}, {31, 30000}};
  const QRect visible(0, 0, 300, 200);
  const QVector<QRect> rows = PlanRowSpans(line, 1, visible);
  // Every row rectangle must itself lie inside the visible area, so the rows far off the picture
  // are left out of the plan.
  for (const QRect& r : rows) EXPECT_TRUE(visible.contains(r)) << r.y();
  // The canvas is the visible area, so the pixels must still match the unclipped column
  // rectangles.
  EXPECT_EQ(Filled(rows), Filled(PlanColumnSpans(line, 1).rects));
}

TEST(RowSpans, DrawnLinesKeepTheirPicture) {
  // DrawColumnPolyline picks rows or columns; either way the picture is the planned one
  for (const QPolygon& line : {Ragged(8000, 270), Ragged(300, 270)}) {
    for (const int pen : {1, 2}) {
      EXPECT_EQ(WithSpans(line, pen), Filled(PlanColumnSpans(line, pen).rects)) << pen;
    }
  }
}

}  // namespace
}  // namespace alt
