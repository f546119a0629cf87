/*
 * Checks BuildCoordinateBuffer, which turns the profile points of a view into pixel positions for
 * a layout made by computeLayout. The buffer records the index range first..last inside the
 * window, and beyond as the first point past it or −1. It also holds each point's x and y, and
 * columns that group points by pixel x along with each column's kept points. The reuse test shows
 * a buffer can be rebuilt in place for another layout and must then hold exactly what a new one
 * would.
 */
#include "chart/coordinate_buffer.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "profile_chart_fixtures.h"

namespace alt {
namespace {

using testing::ChartOptions;
using testing::ChartPoint;
using testing::DistanceView;
using testing::MakeChartProfile;

// Keeps the buffer beside the layout it was built for, since its positions only make sense against
// that layout.
struct Built {
  ChartLayout layout;
  CoordinateBuffer buffer;
};

Built Build(const TProfile& p, const TOptions& o, const ChartViewState& v) {
  // The layout comes from the options, the profile's figures for the view and the view itself; the
  // buffer is built from it afterwards.
  Built b{computeLayout(o, FiguresFor(p, v), v), {}};
  BuildCoordinateBuffer(p, b.layout, b.buffer);
  return b;
}

// What a drawing reads of a buffer: its figures, its columns and the points it holds.
void ExpectSameContent(const CoordinateBuffer& a, const CoordinateBuffer& b) {
  // Compares only what drawing reads, so storage left over from an earlier build may differ.
  EXPECT_EQ(a.first, b.first);
  EXPECT_EQ(a.last, b.last);
  EXPECT_EQ(a.beyond, b.beyond);
  EXPECT_EQ(a.carriedSurface, b.carriedSurface);
  EXPECT_EQ(a.firstDistance, b.firstDistance);
  EXPECT_EQ(a.lastDistance, b.lastDistance);
  EXPECT_EQ(a.firstAltitude, b.firstAltitude);
  EXPECT_EQ(a.lastAltitude, b.lastAltitude);
  ASSERT_EQ(a.columns.size(), b.columns.size());
  for (std::size_t c = 0; c < a.columns.size(); ++c) {
    EXPECT_EQ(a.columns[c].x, b.columns[c].x);
    EXPECT_EQ(KeptPoints(a.columns[c]), KeptPoints(b.columns[c]));
  }
  for (int k = a.first; k <= a.last; ++k) EXPECT_EQ(a.point(k), b.point(k)) << k;
  // beyond is −1 when no point lies past the window, so its position is compared only when it
  // exists.
  if (a.beyond >= 0) {
    EXPECT_EQ(a.point(a.beyond), b.point(b.beyond));
  }
}

TEST(CoordinateBuffer, AReusedBufferHoldsWhatAFreshOneHolds) {
  // charts share one buffer per thread: after a whole tour, a zoomed window and an empty one
  // must leave nothing of the earlier drawing behind
  const auto p = testing::HillProfile();
  const TOptions o = ChartOptions();
  CoordinateBuffer reused;
  // The 7..9 km view lies after the 5 km tour and holds no point; the last view returns to a
  // smaller window after it.
  for (const ChartViewState& v : {DistanceView(0, 5), DistanceView(1.5, 3.5), DistanceView(7, 9), DistanceView(0, 2)}) {
    const ChartLayout layout = computeLayout(o, FiguresFor(*p, v), v);
    BuildCoordinateBuffer(*p, layout, reused);
    CoordinateBuffer fresh;
    BuildCoordinateBuffer(*p, layout, fresh);
    ExpectSameContent(reused, fresh);
  }
}

TEST(CoordinateBuffer, PositionsOfTheWholeTour) {
  const auto p = testing::HillProfile();
  const Built b = Build(*p, ChartOptions(), DistanceView(0, 5));
  // With y0 at 360 and 1000 m at 260, the scale is 0.1 px per metre, so 500 m lands at 310. The x
  // values step 100 px per km from 50.
  ASSERT_EQ(b.layout.y0, 360);
  EXPECT_EQ(b.buffer.first, 0);
  EXPECT_EQ(b.buffer.last, 5);
  EXPECT_EQ(b.buffer.beyond, -1);
  const int xs[] = {50, 150, 250, 350, 450, 550};
  // 0 m lies on the baseline, held at the profile floor 2 px above it
  const int ys[] = {358, 310, 260, 260, 310, 358};
  for (int k = 0; k <= 5; ++k) {
    EXPECT_EQ(b.buffer.x[k], xs[k]) << k;
    EXPECT_EQ(b.buffer.y[k], ys[k]) << k;
  }
  // segmentStart(k) is the previous point's position; for the first point it is its own.
  EXPECT_EQ(b.buffer.segmentStart(0), QPoint(50, 358));
  EXPECT_EQ(b.buffer.segmentStart(3), QPoint(250, 260));
  EXPECT_EQ(b.buffer.highestAltitude, 1000);
}

TEST(CoordinateBuffer, ZoomedWindowStartsAtTheLeftEdgeAndEndsAtTheRightOne) {
  auto p = testing::HillProfile();
  p->series.Surface[0] = 3;
  p->series.Surface[1] = 9;  // not a surface: the earlier code stays in force
  const Built b = Build(*p, ChartOptions(), DistanceView(1.5, 3.5));
  // The 1.5..3.5 km window over 500 px is 250 px per km. Points 2 and 3 lie inside, and point 4 at
  // km 4 is the first past it.
  EXPECT_EQ(b.buffer.first, 2);
  EXPECT_EQ(b.buffer.last, 3);
  EXPECT_EQ(b.buffer.beyond, 4);
  EXPECT_EQ(b.buffer.carriedSurface, 3);
  // 2 km → (2 − 1.5) × 250 + 50
  EXPECT_EQ(b.buffer.x[2], 175);
  // The first point's segment starts at the plot's left edge, x 50, at the point's own height of
  // 260.
  EXPECT_EQ(b.buffer.segmentStart(2), QPoint(50, 260));
  // The beyond point sits at the plot's right edge, at the height of the last point inside.
  EXPECT_EQ(b.buffer.point(4), QPoint(b.layout.plotRight(), b.buffer.y[3]));
  EXPECT_DOUBLE_EQ(b.buffer.firstDistance, 2);
  EXPECT_DOUBLE_EQ(b.buffer.lastDistance, 3);
}

TEST(CoordinateBuffer, TimeAxisUsesElapsedTimeAcrossMidnight) {
  // 23:30 → 00:30
  const auto p = MakeChartProfile({{0, 100, 0, 0, 20, 0, 0, "", 0, 0, 84600},
                                   {0, 200, 0, 0, 20, 0, 0, "", 0, 0, 86399},
                                   {0, 300, 0, 0, 20, 0, 0, "", 0, 0, 1800}});
  // 84600 s is 23:30 and 1800 s the next 00:30. The view starts at 84600, so point 1 comes 1799 s
  // and point 2 3600 s after the start, at the right end of the hour.
  ChartViewState v = testing::TimeView(0, 3600, 84600);
  const Built b = Build(*p, ChartOptions(), v);
  EXPECT_EQ(b.buffer.first, 0);
  EXPECT_EQ(b.buffer.last, 2);
  EXPECT_EQ(b.buffer.x[0], 50);
  EXPECT_EQ(b.buffer.x[2], 50 + 500);  // 3600 s of 3600
  EXPECT_EQ(b.buffer.x[1], TimeToX(b.layout, 1799));
}

TEST(CoordinateBuffer, AWindowAfterTheTourHoldsNoPoint) {
  const auto p = testing::HillProfile();
  const Built b = Build(*p, ChartOptions(), DistanceView(6, 9));
  EXPECT_TRUE(b.buffer.empty());
  EXPECT_EQ(b.buffer.count(), 0);
  EXPECT_EQ(b.buffer.beyond, -1);
}

TEST(CoordinateBuffer, FarOffValuesAreHeldAtTheDrawingLimit) {
  const auto p = MakeChartProfile({{0, 0}, {1, 2'000'000'000}, {1e12, -2'000'000'000}});
  const Built b = Build(*p, ChartOptions(), DistanceView(0, 1));
  // Point 1 would lie far above the plot, so its y is held at −kDrawCoordLimit. Point 2, at 10¹²
  // km, is past the 1 km window.
  EXPECT_EQ(b.buffer.y[1], -kDrawCoordLimit);
  EXPECT_EQ(b.buffer.beyond, 2);
  // In a window wide enough to hold point 2, its x still stays within the limit, and its far
  // negative altitude is held at the profile floor.
  const Built wide = Build(*p, ChartOptions(), DistanceView(0, 2e12));
  EXPECT_LE(std::abs(wide.buffer.x[2]), kDrawCoordLimit);
  EXPECT_EQ(wide.buffer.y[2], wide.layout.profileFloor);
}

TEST(CoordinateBuffer, DistancesGoingBackwardsStopAtTheFirstPointPastTheWindow) {
  // Point 1 at 3 km is past the 0..2 km window, so the buffer stops there even though points 2 and
  // 3 lie inside again.
  const auto p = MakeChartProfile({{0, 100}, {3, 200}, {1, 300}, {2, 400}});
  const Built b = Build(*p, ChartOptions(), DistanceView(0, 2));
  EXPECT_EQ(b.buffer.first, 0);
  EXPECT_EQ(b.buffer.last, 0);
  EXPECT_EQ(b.buffer.beyond, 1);
}

TEST(CoordinateBuffer, PointsAreGroupedByPixelColumn) {
  // 200 pixels a kilometre: 0, 0.001 and 0.002 km share column 50, 1 and 1.001 km column 250
  const auto p = MakeChartProfile({{0, 0}, {0.001, 10}, {0.002, 20}, {1, 400}, {1.001, 420}, {2, 0}, {3, 0}});
  // Point 6 at 3 km is past the 2.5 km window and belongs to no column.
  const Built b = Build(*p, ChartOptions(), DistanceView(0, 2.5));
  EXPECT_EQ(b.buffer.beyond, 6);
  const std::vector<std::array<int, 3>> expected{{50, 0, 2}, {250, 3, 4}, {450, 5, 5}};
  ASSERT_EQ(b.buffer.columns.size(), expected.size());
  for (std::size_t c = 0; c < expected.size(); ++c) {
    EXPECT_EQ(b.buffer.columns[c].x, expected[c][0]);
    EXPECT_EQ(b.buffer.columns[c].first, expected[c][1]);
    EXPECT_EQ(b.buffer.columns[c].last, expected[c][2]);
  }
  // rebuilding for another window starts the columns afresh
  CoordinateBuffer again = b.buffer;
  BuildCoordinateBuffer(*p, b.layout, again);
  // The copy already held three columns; after the rebuild it holds three again, not six.
  EXPECT_EQ(again.columns.size(), expected.size());
}

TEST(CoordinateBuffer, KeptPointsAreFirstHighestLowestAndLastInTheirOrder) {
  CoordinateBuffer b;
  // Screen y grows downwards, so the highest point has the smallest y and the lowest the largest.
  // KeptPoints returns the first point, the two extremes in index order, and the last point.
  b.y = {50, 40, 70, 40, 55, 80, 10, 60};
  struct Case {
    int first, last;
    std::array<int, 4> kept;
  };
  const Case cases[] = {
      {0, 4, {0, 1, 2, 4}},  // the top (40) comes first; the first of two equal tops is kept
      {2, 7, {2, 5, 6, 7}},  // the bottom (80) before the top (10)
      {3, 3, {3, 3, 3, 3}},
  };
  for (const Case& c : cases) EXPECT_EQ(KeptPoints(b, c.first, c.last), c.kept) << c.first;
}

TEST(CoordinateBuffer, ColumnsNoteTheirKeptPointsWhileBuilt) {
  // three columns as above: up and down with two equal highest points, then the lowest before
  // the highest, then a single point
  const auto p = MakeChartProfile({{0, 100}, {0.0005, 300}, {0.001, 50}, {0.0015, 300},
                                   {1, 400}, {1.0005, 100}, {1.001, 500}, {1.0015, 450},
                                   {2, 0}, {3, 0}});
  // At 200 px per km each group of four lies within one column. Altitude 300 appears twice in the
  // first column, and the first of them, index 1, is kept as highest.
  const Built b = Build(*p, ChartOptions(), DistanceView(0, 2.5));
  const std::vector<std::array<int, 4>> expected{{0, 1, 2, 3}, {4, 5, 6, 7}, {8, 8, 8, 8}};
  ASSERT_EQ(b.buffer.columns.size(), expected.size());
  for (std::size_t c = 0; c < expected.size(); ++c) {
    const PointColumn& column = b.buffer.columns[c];
    EXPECT_EQ(KeptPoints(column), expected[c]) << c;
    // The kept points noted while building must equal those found afresh over the column's range.
    EXPECT_EQ(KeptPoints(column), KeptPoints(b.buffer, column.first, column.last)) << c;
  }
}

}  // namespace
}  // namespace alt
