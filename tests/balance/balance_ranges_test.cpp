/*
 * Checks the axis range tables, which map the largest value of a chart onto a fixed AxisRange pair
 * such as {200, 20}. Each table entry covers values up to and including its bound. A value just
 * above a bound moves to the next entry, and anything past the last bound takes the last entry.
 */
#include "balance/balance_ranges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace alt {
namespace {

// One table row: a name for the failure message, the table function, the largest value fed to it
// and the pair it must return.
struct RangeCase {
  const char* table;
  std::function<AxisRange(double)> pick;
  double largest;
  AxisRange expected;
};

TEST(BalanceRanges, TablesAtTheirBoundaries) {
  // 200 and 5000 keep their own entries while 200.5 and 5001 move up, so bounds are inclusive. 0
  // takes the smallest entry. The month time table tops out at {1440000, 144000} even for 2e6.
  const RangeCase cases[] = {
      {"year", YearAxisRange, 0, {200, 20}},
      {"year", YearAxisRange, 150, {200, 20}},  // 120 km beside a pulse of 150
      {"year", YearAxisRange, 200, {200, 20}},
      {"year", YearAxisRange, 200.5, {220, 20}},
      {"year", YearAxisRange, 260.1, {300, 20}},
      {"year", YearAxisRange, 5000, {5000, 500}},
      {"year", YearAxisRange, 5001, {10000, 1000}},
      {"year climb", YearClimbRange, 500, {500, 50}},
      {"year climb", YearClimbRange, 3500, {6000, 500}},
      {"year climb", YearClimbRange, 5001, {8000, 1000}},
      {"month km", MonthDistanceRange, 2500, {3000, 500}},
      {"month km", MonthDistanceRange, 1500, {1500, 100}},
      {"month km", MonthDistanceRange, 5001, {10000, 1000}},
      {"month time", MonthTimeRange, 180000, {180000, 18000}},
      {"month time", MonthTimeRange, 180001, {360000, 36000}},
      {"month time", MonthTimeRange, 2e6, {1440000, 144000}},
      {"month climb", MonthClimbRange, 2500, {5000, 500}},
      {"month climb", MonthClimbRange, 20001, {25000, 2500}},
      {"month climb", MonthClimbRange, 25001, {80000, 10000}},
  };
  // The table name and input are streamed so a failure names its row.
  for (const RangeCase& c : cases) EXPECT_EQ(c.pick(c.largest), c.expected) << c.table << " " << c.largest;
}

TEST(BalanceRanges, NotANumberTakesTheLargestRange) {
  // A NaN input gives the same top entry as 5001 does in the year table.
  EXPECT_EQ(YearAxisRange(std::nan("")), (AxisRange{10000, 1000}));
}

}  // namespace
}  // namespace alt
