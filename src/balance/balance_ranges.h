#pragma once
// The axis ranges of the balance charts: the upper end and the label step chosen from the largest
// value by fixed tables, so that charts of different years compare at a glance.
namespace alt {

struct AxisRange {
  long long top = 0;
  long long step = 1;
  bool operator==(const AxisRange&) const = default;
};

// Year chart: distance and average heart rate share one axis, from the larger of both.
AxisRange YearAxisRange(double largest);
AxisRange YearClimbRange(double largest);
// Month chart: `largest` is the largest month sum rounded to a whole number.
AxisRange MonthDistanceRange(double largest);
AxisRange MonthTimeRange(double largestSeconds);
AxisRange MonthClimbRange(double largest);

// Fixed speed axes in km/h.
inline constexpr int kYearSpeedTop = 55;
inline constexpr int kMonthSpeedTop = 50;

}  // namespace alt
