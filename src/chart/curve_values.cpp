#include "chart/curve_values.h"

#include <algorithm>
#include <cmath>

namespace alt {

double Windchill(double celsius, double kmh) {
  if (!(kmh >= 8)) return celsius;
  return (0.478 + 0.237 * std::sqrt(kmh) - 0.0124 * kmh) * (celsius - 33) + 33;
}

double StepGradient(double altitudeDiff, double distanceDiffKm) {
  if (!(distanceDiffKm > 0)) return 0;
  return altitudeDiff * 100 / (distanceDiffKm * 1000);
}

double SeriesGradient(const TDKPType& series, int a, int b) {
  return StepGradient(static_cast<double>(series.Altitude[b]) - series.Altitude[a],
                      series.Distance[b] - series.Distance[a]);
}

GradientRule GradientRuleFor(std::uint8_t storedSourceCode, int interval, bool overlay) {
  const bool zel = storedSourceCode == 11 || storedSourceCode == 12;
  if (!overlay && zel && interval < kSparseGradientMaxInterval) return GradientRule::EveryFourth;
  return GradientRule::EveryPoint;
}

double ClampGradient(double percent, double limit) { return std::clamp(percent, -limit, limit); }

bool CommentVisible(std::string_view text) { return text.size() > 1 && text.front() != ';'; }

int SegmentSurface(int code, int current, bool surfaceLegend) {
  if (!surfaceLegend) return 0;
  if (code >= 1 && code <= 4) return code - 1;
  return current;
}

PercentAlign PercentLabelAlign(std::string_view text, bool reversed) {
  const bool dash = text.find('-') != std::string_view::npos;
  return dash != reversed ? PercentAlign::Left : PercentAlign::Centre;
}

bool PercentLabelShown(PercentAlign align, int x, int plotWidth) {
  const int right = align == PercentAlign::Left ? plotWidth + 40 : plotWidth + 50;
  return x > 50 && x < right;
}

}  // namespace alt
