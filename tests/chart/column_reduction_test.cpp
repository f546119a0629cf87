#include "chart/column_reduction.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

namespace alt {
namespace {

QImage Drawn(const QPolygon& line, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(Qt::black, 1));
  painter.drawPolyline(line);
  return image;
}

// A ragged series many points per pixel column, like a long tour on a narrow chart.
QPolygon Ragged(int count, int columns, int height) {
  QPolygon line;
  for (int i = 0; i < count; ++i) {
    const int x = 5 + i * columns / count;
    const int y = height / 2 + static_cast<int>(std::lround(std::sin(i * 0.37) * height / 3 + std::cos(i * 0.071) * 9));
    line << QPoint(x, y);
  }
  return line;
}

TEST(ColumnReduction, KeepsFirstLowestHighestAndLastInTheirOrder) {
  const QPolygon line{{10, 50}, {10, 40}, {10, 70}, {10, 55}, {11, 60}};
  // lowest y (40) comes before highest y (70)
  EXPECT_EQ(ReduceColumns(line), QPolygon({{10, 50}, {10, 40}, {10, 70}, {10, 55}, {11, 60}}));
  const QPolygon reversed{{10, 50}, {10, 80}, {10, 45}, {10, 46}, {10, 60}, {10, 52}};
  EXPECT_EQ(ReduceColumns(reversed), QPolygon({{10, 50}, {10, 80}, {10, 45}, {10, 52}}));
}

TEST(ColumnReduction, DropsRepeatedPoints) {
  const QPolygon line{{3, 7}, {3, 7}, {3, 7}, {4, 8}, {4, 8}};
  EXPECT_EQ(ReduceColumns(line), QPolygon({QPoint(3, 7), QPoint(4, 8)}));
  EXPECT_TRUE(ReduceColumns(QPolygon()).isEmpty());
  EXPECT_EQ(ReduceColumns(QPolygon{QPoint(1, 2)}), QPolygon{QPoint(1, 2)});
}

TEST(ColumnReduction, ALongSeriesShrinksToAFewPointsPerColumn) {
  const QPolygon line = Ragged(25000, 500, 300);
  const QPolygon reduced = ReduceColumns(line);
  EXPECT_LE(reduced.size(), 4 * 500);
  EXPECT_EQ(reduced.first(), line.first());
  EXPECT_EQ(reduced.last(), line.last());
}

bool Ink(const QImage& image, int x, int y) {
  return x >= 0 && y >= 0 && x < image.width() && y < image.height() && image.pixel(x, y) != qRgb(255, 255, 255);
}

bool InkNear(const QImage& image, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (Ink(image, x + dx, y + dy)) return true;
  return false;
}

TEST(ColumnReduction, TheReducedLineCoversThePixelsOfTheFullOne) {
  const QPolygon line = Ragged(25000, 500, 300);
  const QImage full = Drawn(line, 520, 300), reduced = Drawn(ReduceColumns(line), 520, 300);
  int ink = 0, differing = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 520; ++x) {
      ink += Ink(full, x, y);
      if (Ink(full, x, y) == Ink(reduced, x, y)) continue;
      ++differing;
      // only a segment's end pixel at a column's extreme may differ
      EXPECT_TRUE(Ink(full, x, y) ? InkNear(reduced, x, y) : InkNear(full, x, y)) << x << "," << y;
    }
  EXPECT_GT(ink, 10000);
  EXPECT_LE(differing, ink / 1000);
}

TEST(ColumnReduction, ColumnsVisitedAgainAreNotMergedAcrossTheGap) {
  // distances going backwards: the line returns to column 10 after column 11
  const QPolygon line{{10, 5}, {10, 9}, {11, 20}, {10, 30}, {10, 31}, {10, 2}};
  const QPolygon reduced = ReduceColumns(line);
  EXPECT_EQ(reduced, QPolygon({{10, 5}, {10, 9}, {11, 20}, {10, 30}, {10, 31}, {10, 2}}));
  EXPECT_EQ(Drawn(reduced, 40, 40), Drawn(line, 40, 40));
}

TEST(ColumnReducer, StreamsIntoAnExistingPolygon) {
  QPolygon out{{0, 0}};
  {
    ColumnReducer reducer(out);
    for (int y = 10; y < 20; ++y) reducer.add({5, y});
    reducer.add({6, 3});
  }
  EXPECT_EQ(out, QPolygon({{0, 0}, {5, 10}, {5, 19}, {6, 3}}));
}

}  // namespace
}  // namespace alt
