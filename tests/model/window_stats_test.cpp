/*
 * Tests WindowStats, which walks a profile's points inside a zoom window given by kilometres or by
 * seconds since tour start. It returns numbers and texts with decimal commas. Average speed is
 * window distance over riding time, and riding time runs from the first to the last readable
 * clock. A time-axis window that is neither zoomed nor paged shows the header's saved climb and
 * descent. The figures passed in supply the averages kept when the window cannot produce new ones.
 */
#include "model/window_stats.h"

#include <gtest/gtest.h>

#include "profile_fixture.h"

namespace alt {
namespace {

using testing::MakeProfile;

// Five points two minutes apart along 4 km; the third has no heart rate.
std::unique_ptr<TProfile> ride() {
  // Each point gives kilometre, altitude, clock, heart rate and speed. For the whole tour that is
  // 4 m up (100 to 104), 9 m down (104 to 95), and 4 km in 8 minutes.
  return MakeProfile({
      {0.0, 100, "10:00:00", 120, 10.0},
      {1.0, 103, "10:02:00", 130, 25.5},
      {2.0, 104, "10:04:00", 0, 30.0},
      {3.0, 99, "10:06:00", 141, 20.0},
      {4.0, 95, "10:08:00", 150, 15.0},
  });
}

TOptions zel4Options() {
  TOptions o;
  o.SourceCode = 2;
  o.HKF = 1;
  return o;
}

ZoomWindow byDistance(double from, double to) {
  ZoomWindow z;
  z.startKm = from;
  z.endKm = to;
  return z;
}

// tourStart is the clock of the first point in seconds, where 36000 is 10:00:00. from and to count
// from there.
ZoomWindow byTime(int tourStart, int from, int to, bool zoomed) {
  ZoomWindow z;
  z.timeAxis = true;
  z.tourStartSeconds = tourStart;
  z.startSeconds = from;
  z.endSeconds = to;
  z.zoomed = zoomed;
  return z;
}

TEST(WindowStats, WholeTourInDistanceMode) {
  auto p = ride();
  const WindowFigures f = WindowStats(*p, zel4Options(), byDistance(0, 4), {});
  EXPECT_EQ(f.pointCount, 5);
  EXPECT_EQ(f.distanceText, "4,00 km");
  EXPECT_EQ(f.climbText, "4 m");
  EXPECT_EQ(f.descentText, "9 m");
  EXPECT_EQ(f.ridingTimeText, "00:08:00 h");
  EXPECT_EQ(f.avgSpeedText, "30,00 km/h");
  EXPECT_EQ(f.maxSpeedText, "30,00 km/h");
  EXPECT_EQ(f.avgPulseText, "108 P/min");  // 541 / 5, the point without heart rate counts as 0
  EXPECT_EQ(f.maxPulseText, "150 P/min");
  EXPECT_EQ(f.rangeText, "0,00 km\r\n4,00 km");
}

// Points at 1, 2 and 3 km lie inside. From 103 m to 99 m the window yields 0 m up and 4 m down.
// The average heart rate is (130 + 0 + 141) / 3 = 90.33, shown as 90.
TEST(WindowStats, PartOfTheTourStartsTheClimbAtItsFirstPoint) {
  auto p = ride();
  const WindowFigures f = WindowStats(*p, zel4Options(), byDistance(1, 3), {});
  EXPECT_EQ(f.pointCount, 3);
  EXPECT_EQ(f.climb, 0);
  EXPECT_EQ(f.descent, 4);
  EXPECT_EQ(f.ridingSeconds, 240);
  EXPECT_EQ(f.avgSpeedText, "30,00 km/h");
  EXPECT_EQ(f.avgPulseText, "90 P/min");
  EXPECT_EQ(f.maxPulseText, "141 P/min");
}

// The two-point averages are 124.5, 125.5, 125 and 124. Halves go to the even neighbour.
TEST(WindowStats, AverageHeartRateRoundsHalvesToEven) {
  struct Case {
    int a, b;
    const char* text;
  } cases[] = {{120, 129, "124 P/min"}, {120, 131, "126 P/min"}, {120, 130, "125 P/min"}, {120, 128, "124 P/min"}};
  for (const auto& c : cases) {
    auto p = MakeProfile({{0, 0, "10:00:00", c.a, 0}, {1, 0, "10:01:00", c.b, 0}});
    EXPECT_EQ(WindowStats(*p, TOptions{}, byDistance(0, 1), {}).avgPulseText, c.text) << c.a << "+" << c.b;
  }
}

// The point at 3 km ends the walk, so the fourth point's heart rate of 190 and its climb to 500 m
// never count.
TEST(WindowStats, WalkEndsAtTheFirstPointPastTheWindow) {
  // The last point lies inside the window again but comes after one that left it.
  auto p = MakeProfile({{0, 100, "10:00:00", 100, 10},
                        {1, 100, "10:01:00", 100, 10},
                        {3, 100, "10:02:00", 100, 10},
                        {1.5, 500, "10:03:00", 190, 50}});
  const WindowFigures f = WindowStats(*p, TOptions{}, byDistance(0, 2), {});
  EXPECT_EQ(f.pointCount, 2);
  EXPECT_EQ(f.maxPulse, 100);
  EXPECT_EQ(f.climb, 0);
  EXPECT_EQ(f.ridingSeconds, 60);
}

// Seconds 120 to 360 pick the points at 10:02, 10:04 and 10:06. Because the window is zoomed,
// climb and descent come from those points and the header's 777 and 555 are ignored.
TEST(WindowStats, TimeAxisWindowMeasuresDistanceBetweenItsPoints) {
  auto p = ride();
  p->header.Climb = 777;
  p->header.Descent = 555;
  const WindowFigures f = WindowStats(*p, zel4Options(), byTime(36000, 120, 360, true), {});
  EXPECT_EQ(f.pointCount, 3);
  EXPECT_EQ(f.distanceText, "2,00 km");
  EXPECT_EQ(f.climbText, "0 m");
  EXPECT_EQ(f.descentText, "4 m");
  EXPECT_EQ(f.ridingTimeText, "00:04:00 h");
  EXPECT_EQ(f.rangeText, "10:02:00\r\n10:06:00");
}

// Setting paged switches from the saved totals to totals computed from the points.
TEST(WindowStats, UnzoomedTimeAxisShowsTheSavedTotals) {
  auto p = ride();
  p->header.Climb = 777;
  p->header.Descent = 555;
  ZoomWindow whole = byTime(36000, 0, 480, false);
  WindowFigures f = WindowStats(*p, zel4Options(), whole, {});
  EXPECT_EQ(f.climbText, "777 m");
  EXPECT_EQ(f.descentText, "555 m");
  whole.paged = true;
  f = WindowStats(*p, zel4Options(), whole, {});
  EXPECT_EQ(f.climbText, "4 m");
  EXPECT_EQ(f.descentText, "9 m");
}

// 86000 + 1000 = 87000 passes a day's 86400, so one day is taken off and 600 s shows as 00:10:00.
TEST(WindowStats, TimeAxisRangePastMidnightIsBroughtBackOnce) {
  auto p = ride();
  EXPECT_EQ(WindowStats(*p, TOptions{}, byTime(86000, 0, 1000, true), {}).rangeText, "23:53:20\r\n00:10:00");
}

// Only the first and last clock enter. 00:30:00 is earlier than 10:00:00, so the day is wrapped,
// giving the expected 14:29:59 rather than the 18:00:00 point's span.
TEST(WindowStats, WindowThroughMidnightGivesTheShortRidingTime) {
  auto p = MakeProfile({{0, 0, "10:00:00", 0, 0}, {50, 0, "18:00:00", 0, 0}, {100, 0, "00:30:00", 0, 0}});
  const WindowFigures f = WindowStats(*p, TOptions{}, byDistance(0, 100), {});
  EXPECT_EQ(f.ridingTimeText, "14:29:59 h");
}

// Both later clocks are unreadable, so the end falls back to 10:04:00 at the third point.
TEST(WindowStats, UnreadableEndTimeLeavesTheLastReadableOne) {
  auto p = ride();
  p->series.TimeText[4] = "--:--";
  p->series.TimeText[3] = "";
  EXPECT_EQ(WindowStats(*p, TOptions{}, byDistance(0, 4), {}).ridingTimeText, "00:04:00 h");
}

// before carries no speed text, so the kept 17.5 is formatted anew. Maximum values and totals drop
// to zero.
TEST(WindowStats, EmptyWindowShowsZerosAndKeepsTheAverages) {
  auto p = ride();
  WindowFigures before;
  before.avgPulse = 123;
  before.avgPulseText = "123 P/min";
  before.avgSpeed = 17.5;

  const WindowFigures f = WindowStats(*p, zel4Options(), byDistance(5, 6), before);
  EXPECT_EQ(f.pointCount, 0);
  EXPECT_EQ(f.avgPulseText, "123 P/min");
  EXPECT_EQ(f.avgSpeedText, "17,50 km/h");
  EXPECT_EQ(f.climbText, "0 m");
  EXPECT_EQ(f.descentText, "0 m");
  EXPECT_EQ(f.ridingTimeText, "00:00:00 h");
  EXPECT_EQ(f.maxSpeedText, "0,00 km/h");
  EXPECT_EQ(f.maxPulseText, "0 P/min");
  EXPECT_EQ(f.distanceText, "1,00 km");  // the window's own width in distance mode

  // In time mode an empty window has no points to measure between, so its distance is 0.
  const WindowFigures t = WindowStats(*p, zel4Options(), byTime(36000, 2000, 3000, true), before);
  EXPECT_EQ(t.distanceText, "0,00 km");
  EXPECT_EQ(t.avgPulseText, "123 P/min");
}

// Zero riding seconds would divide by zero, so the earlier 23.456 km/h is kept and shown rounded
// as 23,46. The heart-rate average still comes from the points.
TEST(WindowStats, EqualFirstAndLastClockKeepsTheAverageSpeed) {
  auto p = MakeProfile({{0, 0, "10:00:00", 100, 20}, {2, 0, "10:00:00", 100, 20}});
  WindowFigures before;
  before.avgSpeed = 23.456;
  const WindowFigures f = WindowStats(*p, TOptions{}, byDistance(0, 2), before);
  EXPECT_EQ(f.ridingSeconds, 0);
  EXPECT_EQ(f.avgSpeedText, "23,46 km/h");
  EXPECT_EQ(f.avgPulseText, "100 P/min");
}

}  // namespace
}  // namespace alt
