#pragma once
// The per-point rules of the chart's curves and annotations, free of any drawing: windchill,
// segment gradients and the two gradient rules, which points get extras, which comments and
// symbols are drawn, the surface colour of a segment and the alignment of percent labels.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "model/profile_records.h"

namespace alt {

// Points above this index get no curves, comments, symbols or maximum-altitude label (the line
// and the fill still cover them).
inline constexpr int kLastExtrasIndex = 15000;
inline bool ExtrasAllowed(int index) { return index >= 0 && index <= kLastExtrasIndex; }

// A temperature of −39 °C or lower was not recorded.
inline bool TemperatureRecorded(double celsius) { return celsius > -39; }

// Felt temperature: below 8 km/h the air temperature itself.
inline double Windchill(double celsius, double kmh) {
  if (!(kmh >= 8)) return celsius;
  return (0.478 + 0.237 * std::sqrt(kmh) - 0.0124 * kmh) * (celsius - 33) + 33;
}

// Percent over one step: metres × 100 / (km × 1000); 0 when the step does not go forward. Not
// finite when the altitudes are far out of any range; callers skip such a segment.
inline double StepGradient(double altitudeDiff, double distanceDiffKm) {
  if (!(distanceDiffKm > 0)) return 0;
  return altitudeDiff * 100 / (distanceDiffKm * 1000);
}
// Gradient from point a to point b of the series.
inline double SeriesGradient(const TDKPType& series, int a, int b) {
  return StepGradient(static_cast<double>(series.Altitude[b]) - series.Altitude[a],
                      series.Distance[b] - series.Distance[a]);
}

enum class GradientRule {
  EveryPoint,    // each point: from the gradient of (i − 2, i − 1) to that of (i − 1, i)
  EveryFourth,   // every fourth drawn point from index 5, over the last four samples
};

inline constexpr int kSparseGradientMaxInterval = 20;

// ZEL4 Pro and ZEL5 profiles (stored source code 11 or 12) recorded more often than every 20 s
// use the sparse rule; the comparison overlay never does.
GradientRule GradientRuleFor(std::uint8_t storedSourceCode, int interval, bool overlay);

// Gradient curve values are clamped to ±30 %, diagram values to ±20 %.
inline constexpr double kCurveGradientLimit = 30;
inline constexpr double kDiagramGradientLimit = 20;
double ClampGradient(double percent, double limit);

// Diagram segments whose both ends are negative are blue, all others maroon.
inline bool DownhillDiagramSegment(double from, double to) { return from < 0 && to < 0; }

// Point comments: more than one character and not beginning with ";" (hidden ones).
inline bool CommentVisible(std::string_view text) { return text.size() > 1 && text.front() != ';'; }
// Symbol codes 1..41 have a picture on the chart; anything else is ignored.
inline constexpr int kChartSymbolCount = 41;
inline bool SymbolDrawable(int code) { return code >= 1 && code <= kChartSymbolCount; }

// Surface of a segment: its start point's code 1..4 picks surface A..D (0..3); any other code
// keeps the surface in force (`current`). Without the surface legend every segment is A.
inline int SegmentSurface(int code, int current, bool surfaceLegend) {
  if (!surfaceLegend) return 0;
  if (code >= 1 && code <= 4) return code - 1;
  return current;
}

enum class PercentAlign { Left, Centre };
// Texts with "-" are left-aligned, the others centred; the reversed tour swaps the two.
PercentAlign PercentLabelAlign(std::string_view text, bool reversed);
// Left-aligned labels need room to the right: 50 < x < plot width + 40; centred ones
// 50 < x < plot width + 50.
bool PercentLabelShown(PercentAlign align, int x, int plotWidth);

}  // namespace alt
