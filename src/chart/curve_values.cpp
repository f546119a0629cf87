/*
 * Implements the chart rules that live out of line: the gradient rule picked from the stored
 * source code, the recording interval and the overlay flag, the gradient clamp, and the alignment
 * and placement of percent labels.
 */
#include "chart/curve_values.h"

#include <algorithm>
#include <cmath>

namespace alt {

GradientRule GradientRuleFor(std::uint8_t storedSourceCode, int interval, bool overlay) {
  const bool zel = storedSourceCode == 11 || storedSourceCode == 12;
  // Strictly below 20 s: an interval of exactly 20 keeps EveryPoint.
  if (!overlay && zel && interval < kSparseGradientMaxInterval) return GradientRule::EveryFourth;
  return GradientRule::EveryPoint;
}

double ClampGradient(double percent, double limit) { return std::clamp(percent, -limit, limit); }

PercentAlign PercentLabelAlign(std::string_view text, bool reversed) {
  const bool dash = text.find('-') != std::string_view::npos;
  // Left when exactly one of the two holds: a dash on a forward tour, or no dash on a reversed
  // one.
  return dash != reversed ? PercentAlign::Left : PercentAlign::Centre;
}

bool PercentLabelShown(PercentAlign align, int x, int plotWidth) {
  const int right = align == PercentAlign::Left ? plotWidth + 40 : plotWidth + 50;
  return x > 50 && x < right;
}

}  // namespace alt
