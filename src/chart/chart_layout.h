#pragma once
// The geometry of one chart drawing: the plot rectangle, the bottom margin that grows with the
// rows beneath the chart, and the mappings of distance, elapsed time and altitude to pixels.
// Computed at the start of every drawing from the settings, the figures of the profile and the
// view, and thrown away after it.
//
// Pixels are image pixels, origin top left, y downwards. "Round" is to nearest with halves to
// the even neighbour.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "chart/chart_view_state.h"
#include "model/options.h"
#include "model/profile_records.h"

namespace alt {

inline constexpr int kPlotLeft = 50;

// Loops over axis steps never run more often than this, whatever the step.
inline constexpr int kMaxAxisSteps = 10000;

// Figures of the profile that the layout depends on.
struct ChartFigures {
  bool hasPoints = false;
  std::int32_t highestAltitude = 0;  // highest altitude among the points drawn
};

// The switches that change the geometry or what the axes draw.
struct ChartFlags {
  bool legend = false;           // `OPST`
  bool surfaceLegend = false;    // `Belag`
  bool climbRow = false;         // `GH` first value
  bool speedRow = false;         // `KMH` first value
  bool kmScale = false;          // `KMS`: chequered distance bar instead of ticks
  bool altitudeLines = false;    // `WE` first value
  bool secondScale = false;      // `WE` fourth value (never in the 3D chart)
  bool distanceLines = false;    // `SKS`
  bool clockTime = false;        // `ZTyp`: time labels as clock time
  bool dateLine = false;         // `DAT`
};

struct ChartLayout {
  int W = 0;
  int H = 0;
  int M = 20;                  // bottom margin
  int y0 = 0;                  // baseline: H − M − 20
  int curveFloor = 0;          // H − M − 21
  int profileFloor = 0;        // H − M − 18 with the chequered bar, else H − M − 22
  ChartKind kind = ChartKind::Flat;
  bool timeAxis = false;
  bool sectionMode = false;

  // Horizontal mapping. Window in km (distance) or elapsed seconds (time).
  double windowStart = 0;
  double windowEnd = 0;
  double windowSpan = 0;
  bool hasSpan = false;        // false: an empty window, drawn as an empty frame
  double xScale = 0;           // pixels per km or per second; 0 without a span
  int plotWidth = 0;           // right edge of the plot is kPlotLeft + plotWidth
  std::int32_t tourStartSeconds = 0;

  // Vertical mapping of altitudes.
  double SF = 0.1;             // pixels per metre
  int startAltitude = 0;       // altitude at the baseline (third value of `DPAR`)
  int startOffset = 0;         // round(startAltitude × SF)
  int altitudeStep = 200;      // `YSkala`; ≤ 0 draws only the start label
  int axisTop = 0;             // first start + k × step above the highest altitude drawn

  double distanceStep = 10;    // `XSkala`, negative read as 1, above 100 as 100
  bool integerLabels = true;   // the distance step is a whole number

  // Curve scales (right-hand axes). An axis whose high is not above its low is drawn with the
  // built-in default axis instead.
  int pulseHigh = 200, pulseLow = 0, pulseGrid = 20;
  int speedHigh = 150, speedLow = 0, speedGrid = 10;
  double pulseScale = 0;       // pixels per beat per minute
  double speedScale = 0;       // pixels per km/h
  double powerScale = 0;       // pixels per watt
  double temperatureStretch = 25;  // `TEP`
  int temperatureOffset = 120;
  double gradientStretch = 5.5;    // `TEP` third value / 10
  int gradientOffset = 140;

  ChartCurves curves;
  ChartFlags flags;

  int plotRight() const { return kPlotLeft + plotWidth; }
};

// The nearest pixel, halves to the even neighbour. Values far outside any image (altitudes or
// distances of damaged data) are held at ±2^24 so that the conversion to int stays defined; NaN
// gives 0. Inline: the chart rounds every drawn point.
inline int RoundPixel(double value) {
  constexpr double kPixelLimit = 16777216.0;  // 2^24
  // adding and taking away 1.5 × 2^52 leaves no fraction bits, so the sum rounds as nearbyint
  // does in the default rounding mode, without a call into the maths library
  constexpr double kRounder = 6755399441055744.0;
  if (std::isnan(value)) return 0;
  const double held = std::clamp(value, -kPixelLimit, kPixelLimit);
  return static_cast<int>((held + kRounder) - kRounder);
}

// M: 20, or 70 with the legend and 80 with the surface legend too; + 20 per value row; + 105 for
// the gradient diagram. The overlay has a fixed margin of 50.
int ChartBottomMargin(const ChartFlags& flags, const ChartCurves& curves, ChartKind kind = ChartKind::Flat);

// Vertical offset a of the gradient diagram: 50 without legend, 0 with it, −10 with the surface
// legend too. The diagram spans y = H + a − 165 (top) .. H + a − 75 (bottom), its zero line is at
// H + a − 120, 2.25 px per percent.
int GradientDiagramOffset(const ChartFlags& flags);
int GradientDiagramTop(const ChartLayout& layout);
int GradientDiagramBottom(const ChartLayout& layout);

// Seconds after the tour's start clock time; a clock time before the start passed midnight.
std::int32_t ElapsedSeconds(std::int32_t daySeconds, std::int32_t tourStartSeconds);

// The first start + k × step (k ≥ 0) above `highest`; with `orEqual` the first not below it (the
// overlay's rule). A step ≤ 0 gives the start itself.
int AxisTop(int start, int step, std::int32_t highest, bool orEqual = false);

// Highest altitude of the points inside the view's window (by distance or elapsed time).
ChartFigures FiguresFor(const TProfile& profile, const ChartViewState& view);

ChartFlags FlagsFor(const TOptions& options, ChartKind kind);

ChartLayout computeLayout(const TOptions& options, const ChartFigures& figures, const ChartViewState& view);

inline int DistanceToX(const ChartLayout& l, double km) {
  return RoundPixel((km - l.windowStart) * l.xScale + kPlotLeft);
}
inline int TimeToX(const ChartLayout& l, double elapsedSeconds) {
  return RoundPixel((elapsedSeconds - l.windowStart) * l.xScale + kPlotLeft);
}
// The same without the floor: positions of axis labels.
inline int AltitudeToAxisY(const ChartLayout& l, double metres) {
  return RoundPixel(l.y0 - metres * l.SF) + l.startOffset;
}
// The profile's y, never below the profile floor.
inline int AltitudeToY(const ChartLayout& l, double metres) {
  return std::min(AltitudeToAxisY(l, metres), l.profileFloor);
}
// y of a curve point on the pulse, speed and power scales: round(y0 − value × scale), not
// limited by the curve floor. (The axis labels round the offset alone: y0 − round(...).)
inline int PulseToY(const ChartLayout& l, double bpm) { return RoundPixel(l.y0 - (bpm - l.pulseLow) * l.pulseScale); }
inline int SpeedToY(const ChartLayout& l, double kmh) { return RoundPixel(l.y0 - (kmh - l.speedLow) * l.speedScale); }
inline int PowerToY(const ChartLayout& l, double watts) { return RoundPixel(l.y0 - watts * l.powerScale); }
// Temperature and gradient curves have their own offsets from the bottom margin.
inline int TemperatureToY(const ChartLayout& l, double celsius) {
  return RoundPixel(l.H - l.M - 80 - celsius * (l.temperatureStretch * 0.2) - l.temperatureOffset);
}
int GradientToY(const ChartLayout& layout, double percent);

}  // namespace alt
