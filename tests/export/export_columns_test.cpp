/*
 * Checks the riding-time column, which turns each point's clock text into an hh:mm:ss running
 * total from the tour start, and GradientAt, which gives a point's percent slope against the point
 * before it. Each riding case feeds its clocks one at a time to a single column, so later totals
 * depend on earlier ones. The failure output names the case and the index of the clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/export_columns.h"
#include "export_fixtures.h"

namespace alt::testing {
namespace {

struct RidingCase {
  const char* what;
  std::string start;
  std::vector<std::string> clocks;
  std::vector<std::string> expected;
};

TEST(RidingTimeColumn, FollowsTheClockFromTheStart) {
  // A clock earlier than the one before still raises the total: 10:10:00 then 10:05:00 gives
  // 00:10:00 then 00:15:00. Hours go past 24 instead of wrapping (45:00:00).
  const std::vector<RidingCase> cases{
      {"first point counts its own offset from the start", "10:00:00", {"10:00:30", "10:01:00"},
       {"00:00:30", "00:01:00"}},
      {"passes midnight", "23:59:00", {"23:59:00", "23:59:50", "00:00:10", "00:01:00"},
       {"00:00:00", "00:00:50", "00:01:10", "00:02:00"}},
      {"unreadable clock keeps the value", "08:00:00", {"08:00:10", "kaputt", "08:00:40"},
       {"00:00:10", "00:00:10", "00:00:40"}},
      {"clock stepping back grows by c itself", "10:00:00", {"10:10:00", "10:05:00"}, {"00:10:00", "00:15:00"}},
      {"long tours keep two-digit hours and more", "00:00:00", {"00:00:00", "23:00:00", "22:00:00"},
       {"00:00:00", "23:00:00", "45:00:00"}},
  };
  for (const RidingCase& c : cases) {
    RidingTimeColumn column(ClockToSeconds(c.start).value());
    for (std::size_t k = 0; k < c.clocks.size(); ++k) EXPECT_EQ(column.Next(c.clocks[k]), c.expected[k]) << c.what << " #" << k;
  }
}

TEST(GradientAt, PercentOfTheStepAndZeroWithoutProgress) {
  // Each step of 0.5 km is 500 m, so a 10 m rise gives 10 / 500 = 2 % and a 10 m drop gives -2 %.
  // The first point and the step with no distance gained give 0.
  auto p = MakeTour({{0.0, 100}, {0.5, 110}, {0.5, 130}, {1.0, 120}});
  EXPECT_DOUBLE_EQ(GradientAt(p->series, 0), 0);
  EXPECT_DOUBLE_EQ(GradientAt(p->series, 1), 2.0);
  EXPECT_DOUBLE_EQ(GradientAt(p->series, 2), 0);  // standing still
  EXPECT_DOUBLE_EQ(GradientAt(p->series, 3), -2.0);
}

}  // namespace
}  // namespace alt::testing
