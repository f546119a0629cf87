#include "chart/profile_surfaces.h"

#include <gtest/gtest.h>

#include "chart/profile_fill.h"
#include "profile_chart_fixtures.h"

namespace alt {
namespace {

using testing::ChartOptions;
using testing::PassFixture;

TEST(SurfaceRuns, OneRunPerSurfaceJoinedEndToStart) {
  auto p = testing::HillProfile();
  p->series.Surface[2] = 4;
  p->series.Surface[4] = 16;  // not a surface
  const PassFixture f(*p, ChartOptions(), testing::WholeTour(*p));
  const auto runs = SurfaceRuns(f.buffer, f.layout, true);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].key, 0);
  EXPECT_EQ(runs[0].line, QPolygon({{50, 358}, {150, 310}, {250, 260}}));
  EXPECT_EQ(runs[1].key, 3);
  EXPECT_EQ(runs[1].line, QPolygon({{250, 260}, {350, 260}, {450, 310}, {550, 358}}));
}

TEST(SurfaceRuns, TheSurfaceBeforeTheWindowCarriesIntoIt) {
  auto p = testing::HillProfile();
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
  const PassFixture empty(*p, ChartOptions(), testing::DistanceView(8, 9));
  EXPECT_TRUE(ProfileOutline(empty.buffer, empty.layout).isEmpty());
}

}  // namespace
}  // namespace alt
