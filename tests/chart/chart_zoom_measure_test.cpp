/*
 * Mouse positions on a MouseFixture's hit tester are turned into zoom windows and measuring
 * readings. ZoomWindowAt gives the window shown while dragging, and ZoomAtRelease decides on
 * release whether the view changes and which stretch factor follows. ZoomStretch computes that
 * factor on its own, with its limits. MeasureStartAt and MeasureAt follow a measuring line from
 * the press to the pointer, and MeasuredStretch turns the pair into a climb stretch.
 * PercentMarkerFor then places a marker for that stretch or refuses it.
 */
#include <gtest/gtest.h>

#include "chart/chart_measure.h"
#include "chart/chart_zoom_pick.h"
#include "mouse_fixtures.h"

namespace alt::testing {
namespace {

// On a distance axis the start rounds to the nearest whole km (3.4 to 3, 3.6 to 4) while the end
// keeps its value. A leftward drag is swapped into order, and -1.2 to 25 is held to the tour's 0
// to 20 km. Section mode keeps the start unrounded.
TEST(ZoomRectangle, WindowWhileDraggingTable) {
  MouseFixture f;
  const struct {
    double press, pointer;
    bool section;
    double start, end;
    const char* text;
  } cases[] = {
      {3.4, 7.8, false, 3, 7.8, "3,00 km / 7,80 km / 4,80 km"},
      {7.8, 3.4, false, 3, 7.8, "3,00 km / 7,80 km / 4,80 km"},  // dragged leftwards
      {3.4, 7.8, true, 3.4, 7.8, "3,40 km / 7,80 km / 4,40 km"},  // section mode keeps the start
      {3.6, 9.0, false, 4, 9, "4,00 km / 9,00 km / 5,00 km"},
      {-1.2, 25, false, 0, 20, "0,00 km / 20,00 km / 20,00 km"},  // held inside the tour
  };
  for (const auto& c : cases) {
    const ZoomSelection z = ZoomWindowAt(*f.hit, c.press, c.pointer, c.section);
    EXPECT_DOUBLE_EQ(z.start, c.start) << c.press;
    EXPECT_DOUBLE_EQ(z.end, c.end) << c.press;
    EXPECT_EQ(z.kmField, c.text) << c.press;
  }
}

// The ends are swapped into order and rounded to whole seconds, 119.6 to 120, and 2400.4 is held
// to the tour's end at 2000 s. The text is in whole minutes: 120 s, 2000 s and their difference of
// 1880 s.
TEST(ZoomRectangle, OnATimeAxisBothEndsAreWholeSecondsInsideTheTour) {
  MouseFixture f(WholeTimeView());
  const ZoomSelection z = ZoomWindowAt(*f.hit, 2400.4, 119.6, false);
  EXPECT_DOUBLE_EQ(z.start, 120);
  EXPECT_DOUBLE_EQ(z.end, 2000);
  EXPECT_EQ(z.kmField, "2 min / 33 min / 31 min");
}

// Every release uses the same altitudes (748 m highest drawn, 1480 m highest in the tour) and a
// current stretch of 0.5. Only the positions and the y values vary.
ZoomRelease Release(double press, double release, int pressY = 300, int releaseY = 500) {
  ZoomRelease r;
  r.pressPosition = press;
  r.releasePosition = release;
  r.pressY = pressY;
  r.releaseY = releaseY;
  r.highestDrawnAltitude = 748;
  r.maxAltitude = 1480;
  r.currentSF = 0.5;
  return r;
}

// The step is 1 km. 260/748 is 0.348, shown as 35 percent.
TEST(ZoomRectangle, ReleaseFrom3Point4To7Point8ZoomsTo3To7Point8WithAOneKmStep) {
  MouseFixture f;
  const ZoomOutcome z = ZoomAtRelease(*f.hit, Release(3.4, 7.8));
  ASSERT_TRUE(z.changed);
  EXPECT_DOUBLE_EQ(z.start, 3);
  EXPECT_DOUBLE_EQ(z.end, 7.8);
  EXPECT_TRUE(z.partial);
  EXPECT_TRUE(z.setWindow);
  EXPECT_EQ(z.distanceStep, std::optional<double>(1));
  // A partial view puts the highest drawn altitude (748 m) at the rectangle's top (y = 300).
  EXPECT_NEAR(z.SF, (600.0 - 20 - 300 - 20) / 748, 1e-12);
  EXPECT_EQ(z.stretchPercent, 35);
}

// 3.1 to 3.4 rounds to 3 to 3.4, only 0.4 km wide, so nothing changes. A paged release changes the
// view but not the window or the step. On the time axis, 100 to 100.4 is too short, and 100.2 to
// 1500.7 rounds to 100 and 1501.
TEST(ZoomRectangle, NarrowRectanglesPagesAndSectionMode) {
  MouseFixture f;
  EXPECT_FALSE(ZoomAtRelease(*f.hit, Release(3.1, 3.4)).changed);  // 3 .. 3.4: below half a km
  EXPECT_FALSE(ZoomAtRelease(*f.hit, Release(30, 40)).changed);    // wholly beyond the tour

  ZoomRelease paged = Release(0, 20);
  paged.paged = true;
  const ZoomOutcome p = ZoomAtRelease(*f.hit, paged);
  EXPECT_TRUE(p.changed);
  EXPECT_FALSE(p.partial);
  EXPECT_FALSE(p.setWindow);
  EXPECT_FALSE(p.distanceStep.has_value());
  EXPECT_NEAR(p.SF, 260.0 / 748, 1e-12);  // paged: the drawn points, not the header

  const ZoomOutcome whole = ZoomAtRelease(*f.hit, Release(-2, 30));
  EXPECT_FALSE(whole.partial);
  EXPECT_NEAR(whole.SF, 260.0 / 1480, 1e-12);  // the whole tour: the header's highest

  ZoomRelease section = Release(3.4, 7.8);
  section.sectionMode = true;
  const ZoomOutcome s = ZoomAtRelease(*f.hit, section);
  EXPECT_DOUBLE_EQ(s.start, 3.4);
  EXPECT_FALSE(s.distanceStep.has_value());

  MouseFixture t(WholeTimeView());
  EXPECT_FALSE(ZoomAtRelease(*t.hit, Release(100, 100.4)).changed);
  const ZoomOutcome time = ZoomAtRelease(*t.hit, Release(100.2, 1500.7));
  EXPECT_TRUE(time.changed);
  EXPECT_DOUBLE_EQ(time.start, 100);
  EXPECT_DOUBLE_EQ(time.end, 1501);
  EXPECT_FALSE(time.distanceStep.has_value());
}

// The factor is (600 − 20 − top − 20) / (highest − lowest), so top 100 over 1480 m gives 460/1480.
// When highest is at or below lowest, or top lies below the baseline at 580, the passed-in 0.7 is
// returned. 460/10 = 46 is held to 2.0, and 460/1000000 is raised to 0.01.
TEST(ZoomRectangle, TheStretchNeverDividesByZeroOrTurnsNegative) {
  const struct {
    int top;
    int highest, lowest;
    double expected;
  } cases[] = {
      {100, 1480, 0, 460.0 / 1480},
      {100, 500, 500, 0.7},   // flat: the highest drawn altitude is the chart's lowest
      {100, 400, 500, 0.7},   // the highest below the lowest
      {590, 1480, 0, 0.7},    // the rectangle's top below the baseline
      {100, 10, 0, 2.0},      // held to 2.00
      {100, 1000000, 0, 0.01},  // held to 0.01
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(ZoomStretch(600, 20, c.top, c.highest, c.lowest, 0.7), c.expected, 1e-12) << c.top << " " << c.highest;
  }
}

// The start is the profile point at 2 km, 400 m. Each reading gives distance, height metres and
// gradient, and is negative when the pointer is left of the start. At 25 km the reading stops at
// the tour's last point, 20 km, which is 18 km on.
TEST(MeasuringLine, From2KmAt400MTo3KmAt460M) {
  MouseFixture f;
  const MeasureStart start = MeasureStartAt(*f.hit, XOfKm(2), 100);
  EXPECT_DOUBLE_EQ(start.position, 2.0);
  EXPECT_EQ(start.altitude, 400);
  const struct {
    double km;
    const char* text;
  } cases[] = {
      {3, "1,00 km / 60 hm / 6,0 %"},
      {2, "0,00 km / 0 hm / 0,0 %"},
      {1, "-1,00 km / -60 hm / -6,0 %"},
      {25, "18,00 km / 1080 hm / 6,0 %"},  // beyond the tour: up to the last point
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MeasureAt(*f.hit, start, XOfKm(c.km), 100).kmField, c.text) << c.km;
  }
  EXPECT_EQ(MeasureAt(*f.hit, start, XOfKm(25), 100).point, kTourLast);
}

// On this time view x 50 + 300 is 600 s, two seconds per pixel. The start altitude is the one
// under the press. The pointer at 1800 s is 1200 s on, 20 min, and the text has no gradient part.
TEST(MeasuringLine, OnATimeAxisMinutesAndTheAltitudeUnderThePress) {
  MouseFixture f(WholeTimeView());
  const MeasureStart start = MeasureStartAt(*f.hit, 50 + 300, YOfAltitude(410));  // 600 s
  EXPECT_EQ(start.altitude, 410);
  EXPECT_EQ(MeasureAt(*f.hit, start, 50 + 900, 0).kmField, "20 min / 950 hm");  // 1800 s, point 180
}

// The stretch runs from 2 to 3 km even though it was dragged leftwards. The 400 m altitude stays
// with 2 km and 460 m with 3 km. 10:03:20 to 10:05:00 is 100 s, so 1 min 40 s.
TEST(MeasuringLine, TheStretchRunsFromTheSmallerPositionAndKeepsEachAltitudeWithItsEnd) {
  MouseFixture f;
  // Dragged from 3 km back to 2 km.
  const MeasureStart start = MeasureStartAt(*f.hit, XOfKm(3), 100);
  const MeasureReading end = MeasureAt(*f.hit, start, XOfKm(2), 100);
  const ClimbStretch s = MeasuredStretch(*f.hit, start, end);
  EXPECT_DOUBLE_EQ(s.startKm, 2);
  EXPECT_DOUBLE_EQ(s.endKm, 3);
  EXPECT_EQ(s.startAltitude, 400);
  EXPECT_EQ(s.endAltitude, 460);
  EXPECT_EQ(s.startTime, "10:03:20");
  EXPECT_EQ(s.endTime, "10:05:00");
  EXPECT_EQ(s.duration.minutes, 1);
  EXPECT_EQ(s.duration.seconds, 40);
}

// The start altitude is the 300 m under the press, not the point's own altitude, while the end
// altitude, 460 m, is the point's.
TEST(MeasuringLine, OnATimeAxisThePointsDistancesStandForThePositions) {
  MouseFixture f(WholeTimeView());
  const MeasureStart start = MeasureStartAt(*f.hit, 50 + 100, YOfAltitude(300));  // 200 s: point 20
  const MeasureReading end = MeasureAt(*f.hit, start, 50 + 150, 0);               // 300 s: point 30
  const ClimbStretch s = MeasuredStretch(*f.hit, start, end);
  EXPECT_DOUBLE_EQ(s.startKm, 2);
  EXPECT_NEAR(s.endKm, 3, 1e-12);
  EXPECT_EQ(s.startAltitude, 300);
  EXPECT_EQ(s.endAltitude, 460);
}

// The marker's position is the middle km of the stretch, 3. The line's middle is y (300 + 200) / 2
// = 250, and (600 − 20 − 250 − 8) / 0.5 = 322 / 0.5 = 644.
TEST(PercentMarker, LiesInTheMiddleOfTheStretchAndItsLabelAboveTheLine) {
  MouseFixture f;
  ClimbStretch s;
  s.startKm = 2;
  s.endKm = 4;
  const PercentMarkerPlace m = PercentMarkerFor(*f.hit, s, 300, 200, "6,0 %", false);
  ASSERT_EQ(m.refusal, MarkerRefusal::None);
  EXPECT_DOUBLE_EQ(m.position, 3);
  // middle of the line y = 250; (600 − 20 − 250 − 8) ÷ 0.5
  EXPECT_EQ(m.height, 644);
  EXPECT_EQ(m.text, "6,0 %");
}

// A reversed tour is refused before anything else. A stretch beyond the tour finds no point. Once
// MarkerCount reaches kMaxMarkers, the measuring dialog is barred and the marker is refused as
// full.
TEST(PercentMarker, RefusedOnAReversedTourWithAFullListOrBeyondTheTour) {
  MouseFixture f;
  ClimbStretch s;
  s.startKm = 2;
  s.endKm = 4;
  EXPECT_EQ(PercentMarkerFor(*f.hit, s, 0, 0, "1 %", true).refusal, MarkerRefusal::Reversed);
  ClimbStretch outside;
  outside.startKm = 30;
  outside.endKm = 40;
  EXPECT_EQ(PercentMarkerFor(*f.hit, outside, 0, 0, "1 %", false).refusal, MarkerRefusal::NoPoint);
  EXPECT_TRUE(MeasureDialogAllowed(*f.profile));
  f.profile->MarkerCount = kMaxMarkers;
  EXPECT_FALSE(MeasureDialogAllowed(*f.profile));
  EXPECT_EQ(PercentMarkerFor(*f.hit, s, 0, 0, "1 %", false).refusal, MarkerRefusal::Full);
}

}  // namespace
}  // namespace alt::testing
