/*
 * ReduceColumns, and the streaming ColumnReducer, should shrink a polyline to the first, lowest,
 * highest and last point of each run of points in one pixel column, kept in their original order.
 * Drawing the reduced line should ink almost the same pixels as the full one. ValueColumnReducer
 * does the same on raw values before they are mapped to y, calls the map only for values it keeps,
 * and must equal mapping everything and then reducing. Its addColumn takes a whole column's values
 * at once and must equal adding them one by one.
 */
#include "chart/column_reduction.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "chart/column_spans.h"

namespace alt {
namespace {

// Antialiasing is off and the pen is 1 px black, so every touched pixel is exactly non-white and
// counts as ink.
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
    // Integer division puts count / columns points in each column: 25000 over 500 gives 50 points
    // per column.
    const int x = 5 + i * columns / count;
    const int y = height / 2 + static_cast<int>(std::lround(std::sin(i * 0.37) * height / 3 + std::cos(i * 0.071) * 9));
    line << QPoint(x, y);
  }
  return line;
}

// In the first case all four of the first column are kept: first 50, lowest 40, highest 70 and
// last 55. In the second case 46 and 60 lie between the extremes and are dropped. The highest y,
// 80, still comes before the lowest, 45, as in the input.
TEST(ColumnReduction, KeepsFirstLowestHighestAndLastInTheirOrder) {
  const QPolygon line{{10, 50}, {10, 40}, {10, 70}, {10, 55}, {11, 60}};
  // lowest y (40) comes before highest y (70)
  EXPECT_EQ(ReduceColumns(line), QPolygon({{10, 50}, {10, 40}, {10, 70}, {10, 55}, {11, 60}}));
  const QPolygon reversed{{10, 50}, {10, 80}, {10, 45}, {10, 46}, {10, 60}, {10, 52}};
  EXPECT_EQ(ReduceColumns(reversed), QPolygon({{10, 50}, {10, 80}, {10, 45}, {10, 52}}));
}

// Repeated points collapse to one. An empty line stays empty, and a single point is returned
// unchanged.
TEST(ColumnReduction, DropsRepeatedPoints) {
  const QPolygon line{{3, 7}, {3, 7}, {3, 7}, {4, 8}, {4, 8}};
  EXPECT_EQ(ReduceColumns(line), QPolygon({QPoint(3, 7), QPoint(4, 8)}));
  EXPECT_TRUE(ReduceColumns(QPolygon()).isEmpty());
  EXPECT_EQ(ReduceColumns(QPolygon{QPoint(1, 2)}), QPolygon{QPoint(1, 2)});
}

// At most four points remain for each of the 500 columns, and the line's ends are kept.
TEST(ColumnReduction, ALongSeriesShrinksToAFewPointsPerColumn) {
  const QPolygon line = Ragged(25000, 500, 300);
  const QPolygon reduced = ReduceColumns(line);
  EXPECT_LE(reduced.size(), 4 * 500);
  EXPECT_EQ(reduced.first(), line.first());
  EXPECT_EQ(reduced.last(), line.last());
}

// Pixels outside the image count as no ink, so neighbourhood checks near the edges need no bounds
// of their own.
bool Ink(const QImage& image, int x, int y) {
  return x >= 0 && y >= 0 && x < image.width() && y < image.height() && image.pixel(x, y) != qRgb(255, 255, 255);
}

// InkNear looks at the 3 × 3 block around the pixel.
bool InkNear(const QImage& image, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (Ink(image, x + dx, y + dy)) return true;
  return false;
}

// A pixel may differ only if the other image has ink next to it, and no more than one in a
// thousand ink pixels may differ at all.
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

// The two runs in column 10 are reduced separately because column 11 lies between them, so every
// point survives and the drawing is identical.
TEST(ColumnReduction, ColumnsVisitedAgainAreNotMergedAcrossTheGap) {
  // distances going backwards: the line returns to column 10 after column 11
  const QPolygon line{{10, 5}, {10, 9}, {11, 20}, {10, 30}, {10, 31}, {10, 2}};
  const QPolygon reduced = ReduceColumns(line);
  EXPECT_EQ(reduced, QPolygon({{10, 5}, {10, 9}, {11, 20}, {10, 30}, {10, 31}, {10, 2}}));
  EXPECT_EQ(Drawn(reduced, 40, 40), Drawn(line, 40, 40));
}

// The reducer appends after the point already in out. Column 5's first and last, y 10 and 19, are
// also its extremes. The check comes after the reducer's scope ends, and expects the last column,
// {6, 3}, in out by then.
TEST(ColumnReducer, StreamsIntoAnExistingPolygon) {
  QPolygon out{{0, 0}};
  {
    ColumnReducer reducer(out);
    for (int y = 10; y < 20; ++y) reducer.add({5, y});
    reducer.add({6, 3});
  }
  EXPECT_EQ(out, QPolygon({{0, 0}, {5, 10}, {5, 19}, {6, 3}}));
}

// ---- reduction of values before they are mapped ----

// Feeds `values` (one per point, `perColumn` points to a column from x = 5) through a
// ValueColumnReducer with `toY`.
std::vector<QPoint> ReducedValues(const std::vector<double>& values, int perColumn,
                                  const ValueColumnReducer::ToY& toY) {
  std::vector<QPoint> out;
  {
    ValueColumnReducer reducer(out, toY);
    for (std::size_t i = 0; i < values.size(); ++i) reducer.add(5 + static_cast<int>(i) / perColumn, values[i]);
  }
  return out;
}

// This is the reference result: every value is mapped first and then the mapped line is reduced.
QPolygon MappedAndReduced(const std::vector<double>& values, int perColumn, const ValueColumnReducer::ToY& toY) {
  QPolygon mapped;
  for (std::size_t i = 0; i < values.size(); ++i) mapped << QPoint(5 + static_cast<int>(i) / perColumn, toY(values[i]));
  return ReduceColumns(mapped);
}

// The values are whole numbers, so the integer-scaled maps used with them keep distinct values on
// distinct rows.
std::vector<double> RaggedValues(int count) {
  std::vector<double> values;
  for (int i = 0; i < count; ++i) values.push_back(std::round(std::sin(i * 0.37) * 90 + std::cos(i * 0.071) * 9));
  return values;
}

// The falling map turns the highest value into the lowest y, so both directions are checked, each
// with 1, 3 and 25 values per column.
TEST(ValueColumnReducer, GivesTheReductionOfTheMappedPointsForRisingAndFallingMaps) {
  const std::vector<double> values = RaggedValues(5000);
  // one-to-one maps, so that no two values share a row: the kept points are the same ones
  const ValueColumnReducer::ToY falling = [](double v) { return 200 - static_cast<int>(v) * 2; };
  const ValueColumnReducer::ToY rising = [](double v) { return 200 + static_cast<int>(v) * 3; };
  for (const auto& toY : {falling, rising}) {
    for (const int perColumn : {1, 3, 25}) {
      const std::vector<QPoint> reduced = ReducedValues(values, perColumn, toY);
      EXPECT_EQ(QPolygon(reduced.begin(), reduced.end()), MappedAndReduced(values, perColumn, toY)) << perColumn;
    }
  }
}

// 2500 values at 50 per column fill x 5 to 54. At most four values per column reach the map, which
// is 200 calls.
TEST(ValueColumnReducer, MapsOnlyTheKeptValues) {
  const std::vector<double> values = RaggedValues(2500);
  int calls = 0;
  const std::vector<QPoint> reduced = ReducedValues(values, 50, [&calls](double v) {
    ++calls;
    return static_cast<int>(v);
  });
  EXPECT_EQ(reduced.front().x(), 5);
  EXPECT_EQ(reduced.back().x(), 5 + 49);
  EXPECT_LE(calls, 4 * 50);
}

// NaN and infinity split column 5 into pieces, and each piece is short enough to be kept whole.
// Column 6 holds the last three values. The column spans drawn from both lines must match.
TEST(ValueColumnReducer, ValuesThatAreNotFiniteStayInTheirPlace) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  // NaN maps to row 0 (as RoundPixel does), infinity is clamped like any far value
  const ValueColumnReducer::ToY toY = [](double v) { return std::isnan(v) ? 0 : static_cast<int>(std::clamp(v, -99.0, 99.0)); };
  const std::vector<double> values{10, 12, nan, 30, 11, inf, 20, 15, 40, 45, 41};
  const std::vector<QPoint> reduced = ReducedValues(values, 8, toY);
  // the pieces between them are reduced each on their own
  EXPECT_EQ(reduced, std::vector<QPoint>({{5, 10}, {5, 12}, {5, 0}, {5, 30}, {5, 11}, {5, 99}, {5, 20}, {5, 15},
                                          {6, 40}, {6, 45}, {6, 41}}));
  // and cover the pixels of the full line
  EXPECT_EQ(PlanColumnSpans(QPolygon(reduced.begin(), reduced.end()), 1).rects,
            PlanColumnSpans(MappedAndReduced(values, 8, toY), 1).rects);
}

// The boolean in each ColumnValues decides the order of the two middle values in the equivalent
// one-by-one sequence: true keeps the stored order and false swaps them. Column 3 already holds
// 50, so addColumn must merge into an open column, while column 4 starts fresh.
TEST(ValueColumnReducer, AColumnAtOnceEqualsItsValuesOneByOne) {
  const ValueColumnReducer::ToY toY = [](double v) { return static_cast<int>(v); };
  struct Case {
    ColumnValues column;
    std::vector<double> oneByOne;
  };
  const Case cases[] = {
      {{40, 10, 70, 55, true}, {40, 10, 70, 55}},
      {{40, 10, 70, 55, false}, {40, 70, 10, 55}},
      {{10, 10, 10, 10, true}, {10, 10, 10, 10}},
  };
  for (const Case& c : cases) {
    // column 3 already holds a value, column 4 starts fresh
    std::vector<QPoint> atOnce, single;
    {
      ValueColumnReducer a(atOnce, toY), b(single, toY);
      a.add(3, 50);
      b.add(3, 50);
      a.addColumn(3, c.column);
      a.addColumn(4, c.column);
      for (const int x : {3, 4})
        for (const double v : c.oneByOne) b.add(x, v);
    }
    EXPECT_EQ(atOnce, single);
  }
}

}  // namespace
}  // namespace alt
