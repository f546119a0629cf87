/*
 * Checks that the mouse fixture's hit object turns plot pixels back into kilometres or seconds and
 * altitudes, finds the point at a position, and derives the gradient, the double-click target and
 * the tour end from the profile. After a test changes the profile or options, redo with a view
 * rebuilds the hit object before the next query. XOfKm and YOfAltitude give the pixels the chart
 * draws, so most checks are round trips.
 */
#include "chart/chart_hit_test.h"

#include <gtest/gtest.h>

#include "mouse_fixtures.h"

namespace alt::testing {
namespace {

TEST(ChartHitTest, MapsPixelsToPositionAndAltitudeAsTheChartMapsThemBack) {
  MouseFixture f;
  EXPECT_DOUBLE_EQ(f.hit->positionAtX(XOfKm(2)), 2.0);
  EXPECT_DOUBLE_EQ(f.hit->positionAtX(XOfKm(12.6)), 12.6);
  // x 0 lies 50 px left of the plot edge at x 50. With 20 km over this fixture's 1000 px plot, 50
  // px is one kilometre.
  EXPECT_DOUBLE_EQ(f.hit->positionAtX(0), -1.0);
  for (int metres : {0, 400, 460, 1480}) {
    EXPECT_EQ(AltitudeToAxisY(f.layout, metres), YOfAltitude(metres));
    EXPECT_DOUBLE_EQ(f.hit->altitudeAtY(YOfAltitude(metres)), metres);
  }
}

TEST(ChartHitTest, ATimeAxisCountsSecondsAfterTheStart) {
  MouseFixture f(WholeTimeView());
  // 500 px into the plot is 1000 s, so this view maps 2 s per pixel. 1001 s lies past point 100,
  // so the first point at or beyond it is 101.
  EXPECT_DOUBLE_EQ(f.hit->positionAtX(50 + 500), 1000.0);
  EXPECT_EQ(f.hit->pointAt(1000), 100);
  EXPECT_EQ(f.hit->pointAt(1001), 101);
}

TEST(ChartHitTest, FindsTheFirstPointAtOrBeyondAPositionAndStopsAtTheLastPoint) {
  MouseFixture f;
  const struct {
    double position;
    int point;
  } cases[] = {
      {-3, 0}, {0, 0}, {0.05, 1}, {2.0, 20}, {2.01, 21}, {19.95, 200}, {20, 200},
      {20.5, kTourLast},  // beyond the tour: the last point, never the stale slots behind it
      {1e300, kTourLast},
  };
  // Points lie every 0.1 km, so 0.05 km already goes up to point 1 and 2.01 km to point 21.
  for (const auto& c : cases) EXPECT_EQ(f.hit->pointAt(c.position), c.point) << c.position;
  // Unlike pointAt, firstPointFrom reports no point past the tour or for NaN, where pointAt falls
  // back to the last point.
  EXPECT_FALSE(f.hit->firstPointFrom(20.5).has_value());
  EXPECT_FALSE(f.hit->firstPointFrom(std::nan("")).has_value());
}

TEST(ChartHitTest, ASeriesThatGoesBackIsSearchedPointByPoint) {
  MouseFixture f;
  // 0, 4, 1, 2, 3 km: halving would skip the 4 km point that comes first.
  const double km[] = {0, 4, 1, 2, 3};
  for (int i = 0; i < 5; ++i) f.profile->series.Distance[i] = km[i];
  f.profile->LastIndex = 4;
  f.redo(WholeDistanceView());
  // For 2.5 km the scan meets the 4 km point (index 1) first. No point reaches 5 km, so the last
  // point, 4, is returned.
  EXPECT_EQ(f.hit->pointAt(2.5), 1);
  EXPECT_EQ(f.hit->pointAt(0.5), 1);
  EXPECT_EQ(f.hit->pointAt(5), 4);
}

TEST(ChartHitTest, GradientFromThePreviousPointAndZeroAtTheFirstPoint) {
  MouseFixture f;
  EXPECT_DOUBLE_EQ(f.hit->gradientAt(0), 0.0);
  EXPECT_NEAR(f.hit->gradientAt(21), 6.0, 1e-9);
  f.profile->series.Distance[22] = f.profile->series.Distance[21];  // standing still
  EXPECT_DOUBLE_EQ(f.hit->gradientAt(22), 0.0);
  // An index past the last point gives 0.
  EXPECT_DOUBLE_EQ(f.hit->gradientAt(kTourLast + 1), 0.0);
}

TEST(ChartHitTest, TheDoubleClickPositionIsRoundedAndNeverWrapsOrGoesNegative) {
  MouseFixture f;
  const EditorTarget at = f.hit->editorTargetAt(XOfKm(12.6));
  // 12.6 km rounds to 13 km, and point 130 lies exactly there.
  EXPECT_DOUBLE_EQ(at.position, 13.0);
  EXPECT_EQ(at.pointIndex, 130);
  EXPECT_NEAR(f.profile->series.Distance[at.pointIndex], 13.0, 1e-9);

  const EditorTarget left = f.hit->editorTargetAt(0);  // left of the plot: −1 km
  EXPECT_DOUBLE_EQ(left.position, 0.0);
  EXPECT_EQ(left.pointIndex, -1);

  EXPECT_EQ(f.hit->editorTargetAt(XOfKm(25)).pointIndex, -1);  // beyond the tour: no row

  // Seconds past 18 h 12 min stay what they are on a time axis.
  for (int i = 0; i <= kTourLast; ++i) f.profile->series.DaySeconds[i] = 400 * i;
  ChartViewState view = WholeTimeView();
  view.zoom.tourStartSeconds = 0;
  view.zoom.endSeconds = 80000;
  f.redo(view);
  // 80000 s over the 1000 px plot is 80 s per pixel, so 875 px is 70000 s; at 400 s per point that
  // is point 175.
  const EditorTarget late = f.hit->editorTargetAt(50 + 875);  // 70000 s
  EXPECT_TRUE(late.timeAxis);
  EXPECT_DOUBLE_EQ(late.position, 70000.0);
  EXPECT_EQ(late.pointIndex, 175);
}

TEST(ChartHitTest, TheTourEndIsTheTourLengthOrTheLastPointsElapsedTime) {
  MouseFixture f;
  EXPECT_DOUBLE_EQ(f.hit->tourEnd(), 20.0);
  f.redo(WholeTimeView());
  EXPECT_DOUBLE_EQ(f.hit->tourEnd(), 2000.0);
}

TEST(ChartHitTest, ADamagedStretchNeverDividesByZero) {
  MouseFixture f;
  f.options.SF = 0;
  f.redo(WholeDistanceView());
  EXPECT_TRUE(std::isfinite(f.hit->altitudeAtY(100)));
  ChartViewState empty = WholeDistanceView();
  empty.zoom.endKm = 0;  // no span
  f.redo(empty);
  // With zero span, any x maps back to position 0.
  EXPECT_DOUBLE_EQ(f.hit->positionAtX(500), 0.0);
}

}  // namespace
}  // namespace alt::testing
