/*
 * Checks ComputeStops and BuildStopPage on tours built by Sampled. Each standing point adds the
 * time step since the point before it. Standing runs longer than 299 s count as pauses and shorter
 * ones as short stops. The header's total time gives the duration that the table's shares and the
 * pie's rounded percents divide by, with special results for totals of a day and more and for
 * missing totals.
 */
#include "analysis/stops.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/time_arithmetic.h"

namespace alt {
namespace {

// A tour sampled every `step` seconds from 10:00:00 (or `start`): each run is a number of points
// and their speed.
struct Stretch {
  int points;
  double speed;
};
// Points are numbered across all runs in order, so LastIndex ends at the total count less one.
// Times wrap at midnight through the modulo: 86370 + 2 × 20 = 86410, and 86410 % 86400 = 10.
std::unique_ptr<TProfile> Sampled(std::vector<Stretch> runs, int step = 10, int start = 36000) {
  auto p = std::make_unique<TProfile>();
  int i = 0;
  for (const Stretch& run : runs) {
    for (int k = 0; k < run.points; ++k, ++i) {
      p->series.DaySeconds[i] = (start + i * step) % kSecondsPerDay;
      p->series.TimeText[i] = SecondsToClock(p->series.DaySeconds[i]);
      p->series.Speed[i] = run.speed;
    }
  }
  p->LastIndex = i - 1;
  return p;
}

// Speeds of 0, 1.5 and 2 all count as standing, while 20 and 30 count as moving. A run adds 10 s
// per standing point, so 36 points give 360 s, which passes 299 s and so is also a pause.
TEST(Stops, StandingRunsBecomePausesAfterFiveMinutes) {
  struct Case {
    std::vector<Stretch> runs;
    long long standing, pauses;
  } cases[] = {
      // the first comparison is with point 0 itself; 36 standing steps of 10 s: one pause of 360 s
      {{{1, 20}, {36, 0}, {5, 20}}, 360, 360},
      // four minutes standing: a short stop only
      {{{1, 20}, {24, 1.5}, {5, 20}}, 240, 0},
      // 300 s is more than 299: the run becomes a pause at its 30th step
      {{{1, 20}, {30, 2}, {3, 20}}, 300, 300},
      {{{1, 20}, {29, 2}, {3, 20}}, 290, 0},
      // two runs apart, one of them long
      {{{1, 20}, {10, 0}, {2, 30}, {40, 0}}, 500, 400},
      // a tour that stands from its first point on
      {{{31, 0}}, 300, 300},
  };
  // A total of one hour makes the duration 3600 in every case, so only standing and pauses vary.
  // The run count in each message tells failing cases apart.
  for (const Case& c : cases) {
    auto p = Sampled(c.runs);
    p->header.TotalTime = "01:00:00";
    const StopTimes t = ComputeStops(*p);
    EXPECT_EQ(t.standing, c.standing) << c.runs.size();
    EXPECT_EQ(t.pauses, c.pauses) << c.runs.size();
    EXPECT_FALSE(t.notAvailable);
    EXPECT_EQ(t.duration, 3600);
  }
}

// With 20 s steps from 23:59:30, the second standing step goes from day second 86390 to 10. It
// must count as +20 rather than as a negative span, giving 20 + 20 = 40.
TEST(Stops, AStepAcrossMidnightCountsForward) {
  auto p = Sampled({{1, 20}, {2, 0}}, 20, kSecondsPerDay - 30);  // 23:59:30, 23:59:50, 00:00:10
  EXPECT_EQ(ComputeStops(*p).standing, 40);
}

// Totals of 25 hours (90000 s) or more mark the stops as not available, but the duration is still
// parsed. A zero, empty or unparsable total gives a duration of 1 instead.
TEST(Stops, MoreThanADayIsNotAvailableAndNoDurationIsOne) {
  struct Case {
    const char* total;
    bool notAvailable;
    long long duration;
  } cases[] = {{"26:00:00", true, 93600}, {"24:59:59", false, 89999}, {"25:00:00", true, 90000},
               {"00:00:00", false, 1},    {"", false, 1},            {"kaputt", false, 1}};
  for (const Case& c : cases) {
    auto p = Sampled({{3, 0}});
    p->header.TotalTime = c.total;
    const StopTimes t = ComputeStops(*p);
    EXPECT_EQ(t.notAvailable, c.notAvailable) << c.total;
    EXPECT_EQ(t.duration, c.duration) << c.total;
  }
}

// The tour has 110 points, so the last lies 1090 s after 10:00:00 and the arrival reads 10:18:10.
// Standing is 360 + 240 = 600 s, which is 16,7 % of 3600. The pie rounds the 6,67 % of short stops
// up to 7. Captions carry their own padding spaces, and shares use a decimal comma.
TEST(StopPage, TableAndPieOfATour) {
  // 20 points moving, a pause of 360 s, moving, a short stop of 240 s, moving
  auto p = Sampled({{20, 25}, {36, 0}, {20, 25}, {24, 0}, {10, 25}});
  p->header.StartTime = "10:00:00";
  p->header.TotalTime = "01:00:00";
  p->header.RidingTime = "00:45:00";
  const StopPage page = BuildStopPage(*p);
  const std::array<StopRow, 7> rows{{{"Startzeit:", "10:00:00", ""},
                                     {"Ankunftszeit:", "10:18:10", ""},
                                     {"Dauer:   ", "01:00:00", "100 %"},
                                     {"Netto-Fahrzeit:", "00:45:00", "75,0 %"},
                                     {"Standzeiten:", "00:10:00", "16,7 %"},
                                     {"*Pausen:  ", "00:06:00", "10,0 %"},
                                     {"Kurzstopps:", "00:04:00", "6,7 %"}}};
  for (int r = 0; r < 7; ++r) {
    EXPECT_EQ(page.rows[r].caption, rows[r].caption);
    EXPECT_EQ(page.rows[r].time, rows[r].time) << rows[r].caption;
    EXPECT_EQ(page.rows[r].share, rows[r].share) << rows[r].caption;
  }
  EXPECT_EQ(page.ridingPercent, 75);
  EXPECT_EQ(page.pausePercent, 10);
  EXPECT_EQ(page.shortStopPercent, 7);
  EXPECT_EQ(page.legend[0], "75 % (Fahrt)");
  EXPECT_EQ(page.legend[1], "10 % (Pausen)");
  EXPECT_EQ(page.legend[2], "7 % (Kurzstopps)");
}

// A 26-hour total is past the limit, so rows 4 to 6 read n.a. and their pie parts are 0. Riding
// still divides by the parsed 93600 s: 13 h of 26 h gives 50 %.
TEST(StopPage, MultiDayTourShowsNotAvailableButKeepsTheRidingTime) {
  auto p = Sampled({{10, 0}, {10, 30}});
  p->header.TotalTime = "26:00:00";
  p->header.RidingTime = "13:00:00";
  const StopPage page = BuildStopPage(*p);
  EXPECT_EQ(page.rows[3].time, "13:00:00");
  EXPECT_EQ(page.rows[3].share, "50,0 %");
  for (int r = 4; r < 7; ++r) {
    EXPECT_EQ(page.rows[r].time, "n.a.") << page.rows[r].caption;
    EXPECT_EQ(page.rows[r].share, "n.a.") << page.rows[r].caption;
  }
  EXPECT_EQ(page.ridingPercent, 50);
  EXPECT_EQ(page.pausePercent, 0);
  EXPECT_EQ(page.shortStopPercent, 0);
}

// A default profile with no header times still yields a complete page of zero times and 0,0 %
// shares.
TEST(StopPage, OnePointWithoutTimes) {
  auto p = std::make_unique<TProfile>();
  const StopPage page = BuildStopPage(*p);
  EXPECT_EQ(page.rows[1].time, "00:00:00");
  EXPECT_EQ(page.rows[4].time, "00:00:00");
  EXPECT_EQ(page.rows[4].share, "0,0 %");
  EXPECT_EQ(page.rows[3].share, "0,0 %");
}

}  // namespace
}  // namespace alt
