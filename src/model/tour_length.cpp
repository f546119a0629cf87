/*
 * Derives the tour length from the profile and picks the chart's x-axis grid step for it.
 */
#include "model/tour_length.h"

#include "model/rounding.h"

namespace alt {

double TourLength(const TProfile& p) {
  return p.series.Distance[0] > 0 ? p.series.Distance[p.LastIndex] : p.header.TotalDistance;
}

double AxisStepForDistance(double km) {
  struct Step {
    double upToKm;
    double step;
  };
  static constexpr Step kSteps[] = {{20, 1}, {30, 2}, {60, 5}, {150, 10}, {250, 20}, {500, 25}};
  const double d = RoundHalfEven(km);
  // A tour rounding below 1 km gets 50, like one above 500; 25.5 rounds to 26, which is past 20
  // but within 30, so the step is 2.
  if (d >= 1) {
    for (const Step& s : kSteps) {
      if (d <= s.upToKm) return s.step;
    }
  }
  return 50;
}

}  // namespace alt
