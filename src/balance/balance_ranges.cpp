/*
 * Chooses a chart axis top and label step from the largest value by walking fixed rows. The first
 * row whose upTo is at least the value wins, so rows must ascend. A value above every row gets the
 * beyond range. Example: YearAxisRange(230) gives {260, 20}; YearAxisRange(6000) gives {10000,
 * 1000}. Values at or below zero take the first row.
 */
#include "balance/balance_ranges.h"

#include <initializer_list>

namespace alt {
namespace {

struct Row {
  double upTo;
  AxisRange range;
};

AxisRange Pick(double v, std::initializer_list<Row> rows, AxisRange beyond) {
  for (const Row& r : rows) {
    if (v <= r.upTo) return r.range;
  }
  return beyond;  // also a NaN, which no row takes
}

}  // namespace

AxisRange YearAxisRange(double v) {
  return Pick(v,
              {{200, {200, 20}},
               {220, {220, 20}},
               {260, {260, 20}},
               {300, {300, 20}},
               {500, {500, 50}},
               {1000, {1000, 100}},
               {2000, {2000, 200}},
               {5000, {5000, 500}}},
              {10000, 1000});
}

AxisRange YearClimbRange(double v) {
  // The top need not equal the row's limit: 4000 falls in the 5000 row and gets top 6000, step
  // 500.
  return Pick(v, {{500, {500, 50}}, {1000, {1000, 100}}, {2000, {2000, 200}}, {5000, {6000, 500}}}, {8000, 1000});
}

AxisRange MonthDistanceRange(double v) {
  return Pick(v,
              {{200, {200, 20}},
               {500, {500, 50}},
               {1000, {1000, 100}},
               {1500, {1500, 100}},
               {2000, {2000, 200}},
               {3000, {3000, 500}},
               {5000, {5000, 500}}},
              {10000, 1000});
}

// In seconds: 180000 s is 50 h with labels every 18000 s, i.e. every 5 h.
AxisRange MonthTimeRange(double v) {
  return Pick(v,
              {{180000, {180000, 18000}},
               {360000, {360000, 36000}},
               {720000, {720000, 72000}},
               {1080000, {1080000, 108000}}},
              {1440000, 144000});
}

AxisRange MonthClimbRange(double v) {
  return Pick(v,
              {{500, {500, 50}},
               {1000, {1000, 100}},
               {2000, {2000, 200}},
               {5000, {5000, 500}},
               {10000, {10000, 1000}},
               {15000, {15000, 1000}},
               {20000, {20000, 2500}},
               {25000, {25000, 2500}}},
              {80000, 10000});
}

}  // namespace alt
