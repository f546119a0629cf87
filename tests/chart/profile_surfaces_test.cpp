/*
 * Checks how the profile pass turns PassFixture's coordinate buffer into the coloured line and the
 * filled area. SurfaceRuns splits the line into polylines keyed by surface, each joined to the
 * next at a shared vertex, and carries a surface set before the window into it. ProfileOutline
 * closes the line with the window edges and the baseline. The hill cases pin exact vertices; the
 * long-profile cases require both results to equal what PolylineRuns and ColumnReducer build when
 * fed every segment or point in turn. Without the flag passed to SurfaceRuns, one run covers the
 * whole line.
 */
#include "chart/profile_surfaces.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chart/column_reduction.h"
#include "chart/curve_values.h"

#include "chart/profile_fill.h"
#include "profile_chart_fixtures.h"

namespace alt {
namespace {

using testing::ChartOptions;
using testing::PassFixture;

TEST(SurfaceRuns, OneRunPerSurfaceJoinedEndToStart) {
  auto p = testing::HillProfile();
  // Code 4 starts key 3 at point 2. Code 16 at point 4 is no surface, so key 3 runs on to the end.
  p->series.Surface[2] = 4;
  p->series.Surface[4] = 16;  // not a surface
  const PassFixture f(*p, ChartOptions(), testing::WholeTour(*p));
  const auto runs = SurfaceRuns(f.buffer, f.layout, true);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].key, 0);
  // The first run ends at (250, 260), where the second begins.
  EXPECT_EQ(runs[0].line, QPolygon({{50, 358}, {150, 310}, {250, 260}}));
  EXPECT_EQ(runs[1].key, 3);
  EXPECT_EQ(runs[1].line, QPolygon({{250, 260}, {350, 260}, {450, 310}, {550, 358}}));
}

TEST(SurfaceRuns, TheSurfaceBeforeTheWindowCarriesIntoIt) {
  auto p = testing::HillProfile();
  // Code 2 at point 0 lies before the 1.5..3.5 window, yet it gives the run inside the window its
  // key 1.
  p->series.Surface[0] = 2;
  const PassFixture f(*p, ChartOptions(), testing::DistanceView(1.5, 3.5));
  const auto runs = SurfaceRuns(f.buffer, f.layout, true);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].key, 1);
  // from the left edge at point 2's height, to point 3, then on at that height to the right edge
  EXPECT_EQ(runs[0].line, QPolygon({{50, 260}, {175, 260}, {425, 260}, {550, 260}}));
}

TEST(SurfaceRuns, TheLineCoversTwentyThousandPoints) {
  const auto p = testing::LongProfile(20000);
  TOptions o = ChartOptions();
  o.Pbreite = 2500;
  const PassFixture f(*p, o, testing::WholeTour(*p));
  const auto runs = SurfaceRuns(f.buffer, f.layout, true);
  ASSERT_EQ(runs.size(), 1u);
  // The last point, 19999, lands exactly on the plot's right edge.
  EXPECT_EQ(runs[0].line.last(), f.buffer.point(19999));
  EXPECT_EQ(runs[0].line.last().x(), f.layout.plotRight());
  // reduced to what 2400 pixel columns can show
  EXPECT_LE(runs[0].line.size(), 4 * 2401);
}

TEST(ProfileOutline, EnclosesBaselineLeftEdgeLineAndRightEdge) {
  const auto p = testing::HillProfile();
  const PassFixture zoomed(*p, ChartOptions(), testing::DistanceView(0.5, 2.5));
  // points 1 and 2 lie in the window: 1 km at (1 − 0.5) × 250 + 50
  EXPECT_EQ(ProfileOutline(zoomed.buffer, zoomed.layout),
            QPolygon({{50, 360}, {50, 310}, {175, 310}, {425, 260}, {550, 260}, {550, 360}}));
  // A window past the last point at 5 km gives no outline at all.
  const PassFixture empty(*p, ChartOptions(), testing::DistanceView(8, 9));
  EXPECT_TRUE(ProfileOutline(empty.buffer, empty.layout).isEmpty());
}

TEST(SurfaceRuns, AreTheReductionOfEverySegment) {
  // many points per column, with surfaces changing inside columns
  auto p = testing::LongProfile(9000);
  // Altitudes swing between 150 and 450 m within a few points, so many points fall in each pixel
  // column.
  for (int i = 0; i < 9000; ++i) p->series.Altitude[i] = 300 + static_cast<int>(std::lround(150 * std::sin(i * 0.3)));
  // A surface change every 613 points from point 7, with codes 1 to 4.
  for (int i = 7; i < 9000; i += 613) p->series.Surface[i] = static_cast<std::uint16_t>(1 + i % 4);
  p->series.Surface[2000] = 12;  // not a surface
  // Finish runs again after the altitudes changed, so the header's maximum matches them.
  testing::Finish(*p, 8999);
  for (const bool legend : {true, false}) {
    const PassFixture f(*p, ChartOptions(), testing::DistanceView(3.3, 70));
    const CoordinateBuffer& b = f.buffer;
    // segment by segment through the pixel reducer, as the pass drew it before it read columns
    std::vector<SurfaceRun> expected;
    {
      PolylineRuns<int> builder(expected);
      int surface = 0;
      for (int k = b.first; k <= b.last; ++k) {
        // The first segment takes the surface carried in from before the window; every later one
        // takes the surface of its start point k − 1. SegmentSurface also gets the current
        // surface, which it keeps for codes that are no surface.
        surface = SegmentSurface(k == b.first ? b.carriedSurface : b.surface[k - 1], surface, legend);
        builder.segment(surface, b.segmentStart(k), b.point(k));
      }
      surface = SegmentSurface(b.surface[b.last], surface, legend);
      // After the last point, the line runs flat to the plot's right edge.
      builder.segment(surface, b.point(b.last), QPoint(f.layout.plotRight(), b.y[b.last]));
    }
    // expected is read only after the block above has ended the builder's lifetime.
    const auto runs = SurfaceRuns(b, f.layout, legend);
    ASSERT_EQ(runs.size(), expected.size()) << legend;
    for (std::size_t r = 0; r < runs.size(); ++r) {
      EXPECT_EQ(runs[r].key, expected[r].key);
      EXPECT_EQ(runs[r].line, expected[r].line);
    }
    // Surfaces change only with the flag on, so only then is there more than one run.
    EXPECT_EQ(runs.size() > 1, legend);
  }
}

TEST(ProfileOutline, IsTheReductionOfEveryPoint) {
  auto p = testing::LongProfile(9000);
  for (int i = 0; i < 9000; ++i) p->series.Altitude[i] = 300 + static_cast<int>(std::lround(150 * std::sin(i * 0.3)));
  testing::Finish(*p, 8999);
  const PassFixture f(*p, ChartOptions(), testing::WholeTour(*p));
  const CoordinateBuffer& b = f.buffer;
  // The outline starts on the baseline at the plot's left edge.
  QPolygon expected{QPoint(kPlotLeft, f.layout.y0)};
  {
    ColumnReducer reducer(expected);
    // It then rises at the left edge to the first point's height, passes through every point, and
    // runs flat to the right edge before closing on the baseline.
    reducer.add(QPoint(kPlotLeft, b.y[b.first]));
    for (int k = b.first; k <= b.last; ++k) reducer.add(b.point(k));
    reducer.add(QPoint(f.layout.plotRight(), b.y[b.last]));
  }
  expected << QPoint(f.layout.plotRight(), f.layout.y0);
  EXPECT_EQ(ProfileOutline(b, f.layout), expected);
}

}  // namespace
}  // namespace alt
