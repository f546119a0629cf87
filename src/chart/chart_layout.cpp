/*
 * Computes the geometry of one drawing. computeLayout reads flags and curves from the settings,
 * derives the bottom margin and the rows above it, sets the horizontal window mapping, then the
 * altitude mapping and axis top, the distance step and the curve scales. The highest altitude
 * comes from FiguresFor, which must scan the same view first. The inline pixel mappings in the
 * header read only the fields filled here.
 */
#include "chart/chart_layout.h"

#include <algorithm>
#include <cmath>

#include "model/time_arithmetic.h"

namespace alt {
namespace {

constexpr int kDefaultPulseHigh = 200, kDefaultPulseLow = 0;
constexpr int kDefaultSpeedHigh = 150, kDefaultSpeedLow = 0;
constexpr double kPowerRange = 1200.0;
constexpr double kMaxDistanceStep = 100.0;

// Inside the window by distance or elapsed time: the points the chart draws are those from the
// first one at or after the start up to the first one beyond the end.
template <typename Position>
ChartFigures scanWindow(const TProfile& profile, double start, double end, Position position) {
  ChartFigures figures;
  // A negative LastIndex leaves no points to scan.
  const int last = std::min(profile.LastIndex, kProfileSlots - 1);
  int i = 0;
  while (i <= last && position(i) < start) ++i;
  for (; i <= last && position(i) <= end; ++i) {
    const std::int32_t altitude = profile.series.Altitude[i];
    // The first point seeds the highest altitude, so a window that lies wholly below 0 m still
    // gets its true highest value.
    if (!figures.hasPoints || altitude > figures.highestAltitude) figures.highestAltitude = altitude;
    figures.hasPoints = true;
  }
  return figures;
}

// Curve scales share the height above the bottom rows; a chart too low for them gets flat curves
// rather than upside-down ones.
double curveHeight(const ChartLayout& l) { return std::max(0, l.H - l.M - 90); }

void setCurveScales(ChartLayout& l, const TOptions& o) {
  l.pulseHigh = o.KS[0];
  l.pulseLow = o.KS[1];
  l.pulseGrid = o.KS[2];
  // When high is not above low, both ends fall back to the defaults, which also keeps the divisor
  // below positive; the grid value is kept.
  if (l.pulseHigh <= l.pulseLow) {
    l.pulseHigh = kDefaultPulseHigh;
    l.pulseLow = kDefaultPulseLow;
  }
  l.speedHigh = o.KS[3];
  l.speedLow = o.KS[4];
  l.speedGrid = o.KS[5];
  if (l.speedHigh <= l.speedLow) {
    l.speedHigh = kDefaultSpeedHigh;
    l.speedLow = kDefaultSpeedLow;
  }
  const double height = curveHeight(l);
  l.pulseScale = height / (l.pulseHigh - l.pulseLow);
  l.speedScale = height / (l.speedHigh - l.speedLow);
  // Power always spans a fixed 1200 W over the curve height.
  l.powerScale = height / kPowerRange;
  l.temperatureStretch = o.TEP[0];
  l.temperatureOffset = o.TEP[1];
  // A stored 55 gives 5.5 px per percent.
  l.gradientStretch = o.TEP[2] / 10.0;
  l.gradientOffset = o.TEP[3];
}

void setWindow(ChartLayout& l, const ChartViewState& view) {
  const ZoomWindow& z = view.zoom;
  l.windowStart = l.timeAxis ? z.startSeconds : z.startKm;
  l.windowEnd = l.timeAxis ? z.endSeconds : z.endKm;
  l.windowSpan = l.windowEnd - l.windowStart;
  l.tourStartSeconds = z.tourStartSeconds;
  // NaN, infinite, zero and negative spans count as empty; xScale is then 0 and the plot keeps its
  // full width. With W = 700 and a 60 km window: 600 px, 10 px per km.
  l.hasSpan = std::isfinite(l.windowSpan) && l.windowSpan > 0;
  const int plotPixels = l.W - 2 * kPlotLeft;
  l.xScale = l.hasSpan ? plotPixels / l.windowSpan : 0;
  l.plotWidth = l.hasSpan ? RoundPixel(l.windowSpan * l.xScale) : plotPixels;
}

// A NaN or infinite step gives 0, a negative one gives 1, and anything above 100 is held at 100; 0
// stays 0.
double distanceStepFrom(double stored) {
  if (!std::isfinite(stored)) return 0;
  if (stored < 0) return 1;
  return std::min(stored, kMaxDistanceStep);
}

}  // namespace

int ChartBottomMargin(const ChartFlags& flags, const ChartCurves& curves, ChartKind kind) {
  if (kind == ChartKind::Overlay) return 50;
  int m = 20;
  // With the legend, the surface legend, one value row and the gradient diagram: 80 + 20 + 105 =
  // 205.
  if (flags.legend) m = flags.surfaceLegend ? 80 : 70;
  m += 20 * (int{flags.climbRow} + int{flags.speedRow});
  if (curves.gradientDiagram()) m += 105;
  return m;
}

int GradientDiagramOffset(const ChartFlags& flags) {
  if (!flags.legend) return 50;
  return flags.surfaceLegend ? -10 : 0;
}

int GradientDiagramTop(const ChartLayout& l) { return l.H + GradientDiagramOffset(l.flags) - 165; }
int GradientDiagramBottom(const ChartLayout& l) { return l.H + GradientDiagramOffset(l.flags) - 75; }

std::int32_t ElapsedSeconds(std::int32_t daySeconds, std::int32_t tourStartSeconds) {
  const std::int32_t elapsed = daySeconds - tourStartSeconds;
  // A point after midnight wraps by one day: a start at 82800 s and a point at 1800 s give -81000
  // + 86400 = 5400 s.
  return elapsed < 0 ? elapsed + kSecondsPerDay : elapsed;
}

int AxisTop(int start, int step, std::int32_t highest, bool orEqual) {
  if (step <= 0) return start;
  const long long above = static_cast<long long>(highest) - start;
  // A highest value below the start, or equal to it under orEqual, returns the start.
  if (above < 0 || (orEqual && above == 0)) return start;
  // the loop "add a step while not above the highest", counted in one go
  long long k = above / step + 1;
  if (orEqual && above % step == 0) k -= 1;
  // The result is held to the int32 range, since start + k × step is computed in 64 bits.
  return static_cast<int>(std::clamp<long long>(start + k * step, INT32_MIN, INT32_MAX));
}

ChartFigures FiguresFor(const TProfile& profile, const ChartViewState& view) {
  const ZoomWindow& z = view.zoom;
  if (z.timeAxis) {
    // On a time axis the window is scanned by elapsed seconds from the tour's start clock time.
    return scanWindow(profile, z.startSeconds, z.endSeconds, [&](int i) {
      return static_cast<double>(ElapsedSeconds(profile.series.DaySeconds[i], z.tourStartSeconds));
    });
  }
  return scanWindow(profile, z.startKm, z.endKm, [&](int i) { return profile.series.Distance[i]; });
}

ChartFlags FlagsFor(const TOptions& o, ChartKind kind) {
  ChartFlags f;
  f.legend = o.OPST != 0;
  f.surfaceLegend = o.Belag != 0;
  f.climbRow = o.GH[0] != 0;
  f.speedRow = o.KMH[0] != 0;
  f.kmScale = o.KMS != 0;
  f.altitudeLines = o.WE[0] != 0;
  f.secondScale = o.WE[3] != 0 && kind != ChartKind::ThreeD;
  f.distanceLines = o.SKS != 0;
  f.clockTime = o.ZTyp;
  f.dateLine = o.DAT != 0;
  return f;
}

ChartLayout computeLayout(const TOptions& options, const ChartFigures& figures, const ChartViewState& view) {
  ChartLayout l;
  l.W = options.Pbreite;
  l.H = options.Phoehe;
  l.kind = view.kind;
  l.timeAxis = view.zoom.timeAxis;
  // Section mode applies only on a distance axis.
  l.sectionMode = view.sectionMode && !l.timeAxis;
  l.flags = FlagsFor(options, view.kind);
  l.curves = CurvesFor(options, view);
  l.M = ChartBottomMargin(l.flags, l.curves, view.kind);
  l.y0 = l.H - l.M - 20;
  l.curveFloor = l.H - l.M - 21;
  const bool chequeredBar = l.flags.kmScale && !l.timeAxis;
  l.profileFloor = chequeredBar ? l.H - l.M - 18 : l.H - l.M - 22;
  setWindow(l, view);

  l.SF = options.SF;
  l.startAltitude = options.DPAR[2];
  // The start offset is rounded once, for example DPAR 500 m × SF 0.1 = 50 px, and every altitude
  // mapping adds it.
  l.startOffset = RoundPixel(l.startAltitude * l.SF);
  l.altitudeStep = options.YSkala;
  // With no points in the window, the start altitude stands in as the highest, so the axis top is
  // start + step, or the start itself for the overlay.
  const std::int32_t highest = figures.hasPoints ? figures.highestAltitude : l.startAltitude;
  l.axisTop = AxisTop(l.startAltitude, l.altitudeStep, highest, view.kind == ChartKind::Overlay);

  l.distanceStep = distanceStepFrom(options.XSkala);
  // For example, a step of 2.5 gives decimal labels.
  l.integerLabels = l.distanceStep == std::floor(l.distanceStep);
  setCurveScales(l, options);
  return l;
}

int GradientToY(const ChartLayout& l, double percent) {
  // With H = 400, M = 70, stretch 5.5 and offset 140, 0 % lies at y = 110 and 10 % at y = 55.
  return RoundPixel(l.H - l.M - 80 - percent * l.gradientStretch - l.gradientOffset);
}

}  // namespace alt
