/*
 * Builds the axis parts of the profile chart as display lists: the altitude scale with an optional
 * second column, the distance axis with labels and ticks or a chequered km bar, the vertical
 * distance or time lines, and the time axis. Each *Items function returns a DisplayList, and the
 * Draw* wrappers paint it with PaintDisplayList, so the items can be built without a painter.
 * Positions come from the ChartLayout through DistanceToX, TimeToX and AltitudeToAxisY. Every loop
 * stops after kMaxAxisSteps.
 */
#include "chart/chart_axes.h"

#include <algorithm>
#include <cmath>

#include "chart/chart_style.h"

namespace alt {
namespace {

// Text rows under the chart: labels and units sit 13 px above the bottom margin.
int labelRow(const ChartLayout& l) { return l.H - l.M - 13; }
// Full ticks end 15 px above the bottom margin and short ticks 18 px above it.
int tickEnd(const ChartLayout& l) { return l.H - l.M - 15; }
int shortTickEnd(const ChartLayout& l) { return l.H - l.M - 18; }

// The second altitude scale's column ends 10 px before the image's right edge (plot width + 90 =
// W − 10). Written from there to the right its labels would be cut off after a digit, so they end
// there instead, like the pulse scale that takes the same column.
constexpr TextAlign SecondScaleAlign = TextAlign::Right;

// Rejects NaN, infinite, zero and negative steps, any of which would keep a stepping loop from
// ever reaching the window end.
bool usableStep(double step) { return std::isfinite(step) && step > 0; }

// Labels are raised 8 px so they are centred on the tick. The second column is right-aligned at
// plotWidth + 88.
void altitudeLabel(DisplayList& list, const ChartFrame& f, int value, int y) {
  const ChartLayout& l = f.layout;
  const QString text = QString::number(value);
  list.text({40, y - 8}, text, f.fonts.axis, AxisTextColour(f), TextAlign::Right);
  if (l.flags.secondScale)
    list.text({l.plotWidth + 88, y - 8}, text, f.fonts.axis, AxisTextColour(f), SecondScaleAlign);
}

// The labels above the start altitude; returns the y of the last one (the start's y without any).
int altitudeSteps(DisplayList& list, const ChartFrame& f, int startY) {
  // The first step is one altitudeStep above the start altitude truncated to a whole number: a
  // start of 312.7 with step 100 gives 412, 512, … up to axisTop. A step of zero or less yields no
  // steps.
  const ChartLayout& l = f.layout;
  int lastY = startY;
  if (l.altitudeStep <= 0) return lastY;
  int count = 0;
  for (long long value = static_cast<long long>(l.startAltitude) + l.altitudeStep;
       value <= l.axisTop && count < kMaxAxisSteps; value += l.altitudeStep, ++count) {
    const int y = AltitudeToAxisY(l, static_cast<double>(value));
    if (l.flags.altitudeLines) list.line({kPlotLeft, y}, {l.plotRight(), y}, LineColour(f), true);
    list.line({45, y}, {55, y}, AxisColour(f));
    altitudeLabel(list, f, static_cast<int>(value), y);
    lastY = y;
  }
  return lastY;
}

// The text is shifted 7 px left for values of 10 and above and 4 px otherwise, so it sits roughly
// centred on its x. The value is rounded half up with trunc(s + 0.5).
void distanceLabels(DisplayList& list, const ChartFrame& f, const std::vector<double>& labels) {
  const ChartLayout& l = f.layout;
  for (double s : labels) {
    const int x = DistanceToX(l, s);
    list.text({x - (s >= 10 ? 7 : 4), labelRow(l)}, QString::number(static_cast<long long>(std::trunc(s + 0.5))),
              f.fonts.axis, AxisTextColour(f));
  }
}

// Ticks one step after another from the rounded start, up to and including the window end.
void distanceTicks(DisplayList& list, const ChartFrame& f, double first) {
  const ChartLayout& l = f.layout;
  if (!usableStep(l.distanceStep)) return;
  for (int k = 1; k < kMaxAxisSteps; ++k) {
    const double s = first + k * l.distanceStep;
    if (!(s <= l.windowEnd)) break;
    const int x = DistanceToX(l, s);
    list.line({x, l.y0}, {x, tickEnd(l)}, AxisColour(f));
    if (l.curves.gradientDiagram()) {
      list.line({x, GradientDiagramTop(l)}, {x, GradientDiagramTop(l) + 5}, AxisColour(f));
      list.line({x, GradientDiagramBottom(l)}, {x, GradientDiagramBottom(l) - 5}, AxisColour(f));
    }
  }
}

void quarterTicks(DisplayList& list, const ChartFrame& f, double first) {
  const ChartLayout& l = f.layout;
  // A quarter of the distance step, but at least 1.0: a step of 5 gives 1.25 and a step of 2 gives
  // 1. An unusable step also gives 1.
  const double quarter = std::max(usableStep(l.distanceStep) ? l.distanceStep / 4 : 0.0, 1.0);
  for (int k = 0; k < kMaxAxisSteps; ++k) {
    const double s = first + k * quarter;
    if (!(s < l.windowEnd)) break;
    const int x = DistanceToX(l, s);
    list.line({x, l.y0}, {x, shortTickEnd(l)}, AxisColour(f));
  }
  // A full tick is always drawn at the plot's left edge.
  list.line({kPlotLeft, l.y0}, {kPlotLeft, tickEnd(l)}, AxisColour(f));
}

// Blocks between consecutive label positions, the first white with an outline, then solid black.
void chequeredBar(DisplayList& list, const ChartFrame& f, const std::vector<double>& labels) {
  // Edges are the label x values clamped to the plot, kept only when strictly increasing, so
  // coinciding labels add no empty block. The first label is skipped because kPlotLeft already
  // starts the list. The bar is 5 px tall below y0, and its first block is white with a black
  // outline.
  const ChartLayout& l = f.layout;
  std::vector<int> edges{kPlotLeft};
  for (std::size_t k = 1; k < labels.size(); ++k) {
    const int x = std::clamp(DistanceToX(l, labels[k]), kPlotLeft, l.plotRight() + 1);
    if (x > edges.back()) edges.push_back(x);
  }
  if (l.plotRight() + 1 > edges.back()) edges.push_back(l.plotRight() + 1);
  for (std::size_t k = 0; k + 1 < edges.size(); ++k) {
    const QRect block(edges[k], l.y0, edges[k + 1] - edges[k], 5);
    if (k % 2 == 0) {
      list.rect(block, Qt::white, Qt::black);
    } else {
      list.rect(block, Qt::black, QColor());
    }
  }
}

}  // namespace

// Always contains the window start rounded half up. Further positions are added one step apart
// while they stay strictly below windowEnd: a start of 12.4 with step 5 and end 30 gives 12, 17,
// 22, 27.
std::vector<double> DistanceLabelPositions(const ChartLayout& l) {
  const double first = std::trunc(l.windowStart + 0.5);
  std::vector<double> labels{first};
  if (!usableStep(l.distanceStep)) return labels;
  for (int k = 1; k < kMaxAxisSteps; ++k) {
    const double s = first + k * l.distanceStep;
    if (!(s < l.windowEnd)) break;
    labels.push_back(s);
  }
  return labels;
}

// Measured from the unrounded windowStart and excluding it, so these lines need not coincide with
// the labels. The list is empty without a span or a usable step.
std::vector<double> DistanceLinePositions(const ChartLayout& l) {
  std::vector<double> lines;
  if (!usableStep(l.distanceStep) || !l.hasSpan) return lines;
  for (int k = 1; k < kMaxAxisSteps; ++k) {
    const double s = l.windowStart + k * l.distanceStep;
    if (!(s < l.windowEnd)) break;
    lines.push_back(s);
  }
  return lines;
}

// Label step in seconds for a window span in seconds: up to 900 s gives one minute, up to 3600 s
// five minutes, and so on up to two hours. A span of 3000 gives 300.
int TimeLabelStep(double span) {
  if (span < 901) return 60;
  if (span < 3601) return 300;
  if (span < 10801) return 900;
  if (span < 21601) return 1800;
  if (span < 50401) return 3600;
  return 7200;
}

// Starts one step after windowStart and includes windowEnd.
std::vector<double> TimeLabelPositions(const ChartLayout& l) {
  std::vector<double> labels;
  if (!l.hasSpan) return labels;
  const int step = TimeLabelStep(l.windowSpan);
  for (int k = 1; k < kMaxAxisSteps; ++k) {
    const double t = l.windowStart + static_cast<double>(k) * step;
    if (t > l.windowEnd) break;
    labels.push_back(t);
  }
  return labels;
}

// Elapsed seconds are floored. For clock time the double modulo keeps the result in 0 … 86399 even
// for a negative sum: a start at 82800 plus 7200 s gives 3600, shown as "01:00". Without clock
// time, hours do not wrap, so 90000 s shows "25:00".
QString TimeLabelText(double elapsed, std::int32_t tourStartSeconds, bool clockTime) {
  long long seconds = static_cast<long long>(std::floor(elapsed));
  if (clockTime) seconds = ((tourStartSeconds + seconds) % 86400 + 86400) % 86400;
  const long long hours = seconds / 3600;
  const long long minutes = seconds % 3600 / 60;
  return QStringLiteral("%1:%2").arg(hours, 2, 10, QLatin1Char('0')).arg(minutes, 2, 10, QLatin1Char('0'));
}

// LastIndex is clamped into the profile slots before it is used as an index. The label step
// follows from the span between the default start and that last slot's elapsed time.
TimeAxisParameters TimeAxisParametersFor(const TProfile& profile, std::int32_t tourStartSeconds) {
  TimeAxisParameters p;
  const int last = std::clamp(profile.LastIndex, 0, kProfileSlots - 1);
  p.endSeconds = ElapsedSeconds(profile.series.DaySeconds[last], tourStartSeconds);
  p.labelStep = TimeLabelStep(p.endSeconds - p.startSeconds);
  return p;
}

// The start altitude is always labelled. When altitudeStep is zero or less, nothing else is added,
// not even the axis line. Otherwise the vertical axis runs from y0 up to the last step's y, and
// the "hm" unit is written one step above axisTop.
DisplayList AltitudeAxisItems(const ChartFrame& f) {
  const ChartLayout& l = f.layout;
  DisplayList list;
  const int startY = AltitudeToAxisY(l, l.startAltitude);
  list.text({40, startY - 8}, QString::number(l.startAltitude), f.fonts.axis, AxisTextColour(f), TextAlign::Right);
  if (l.flags.secondScale) {
    list.text({l.plotWidth + 90, startY - 8}, QString::number(l.startAltitude), f.fonts.axis, AxisTextColour(f),
              SecondScaleAlign);
  }
  const int topY = altitudeSteps(list, f, startY);
  if (l.altitudeStep <= 0) return list;
  list.line({kPlotLeft, l.y0}, {kPlotLeft, topY}, AxisColour(f));
  if (l.flags.secondScale) list.line({l.plotRight(), l.y0}, {l.plotRight(), topY}, AxisColour(f));
  const int unitY = AltitudeToAxisY(l, static_cast<double>(l.axisTop) + l.altitudeStep);
  list.text({18, unitY - 8}, QStringLiteral("hm"), f.fonts.axis, AxisTextColour(f));
  return list;
}

DisplayList DistanceAxisItems(const ChartFrame& f) {
  const ChartLayout& l = f.layout;
  DisplayList list;
  // A time axis replaces the distance axis completely.
  if (l.timeAxis) return list;
  const std::vector<double> labels = l.hasSpan ? DistanceLabelPositions(l) : std::vector<double>{};
  // in section mode the sections write their own distance labels
  if (!l.sectionMode) distanceLabels(list, f, labels);
  if (l.flags.kmScale) {
    chequeredBar(list, f, labels);
  } else {
    // Without labels, only the single tick at the plot's left edge is drawn.
    if (!labels.empty()) {
      distanceTicks(list, f, labels.front());
      quarterTicks(list, f, labels.front());
    } else {
      list.line({kPlotLeft, l.y0}, {kPlotLeft, tickEnd(l)}, AxisColour(f));
    }
  }
  list.text({48, labelRow(l)}, QStringLiteral("km"), f.fonts.axis, AxisTextColour(f));
  return list;
}

// Lines reach up to axisTop's y. In time mode they stand at the time label positions and start 2
// px above y0.
DisplayList DistanceLinesItems(const ChartFrame& f) {
  const ChartLayout& l = f.layout;
  DisplayList list;
  if (!l.flags.distanceLines) return list;
  const int top = AltitudeToAxisY(l, l.axisTop);
  if (l.timeAxis) {
    for (double t : TimeLabelPositions(l)) {
      const int x = TimeToX(l, t);
      list.line({x, l.y0 - 2}, {x, top}, LineColour(f), true);
    }
    return list;
  }
  for (double s : DistanceLinePositions(l)) {
    const int x = DistanceToX(l, s);
    list.line({x, l.y0}, {x, top}, LineColour(f), true);
  }
  return list;
}

DisplayList TimeAxisItems(const ChartFrame& f) {
  const ChartLayout& l = f.layout;
  DisplayList list;
  if (!l.timeAxis) return list;
  if (l.hasSpan) {
    // Short ticks fall every 450 s (7.5 min) from the window start rounded to the nearest whole
    // second, and stop before windowEnd.
    const double first = std::nearbyint(l.windowStart);
    for (int k = 0; k < kMaxAxisSteps; ++k) {
      const double t = first + 450.0 * k;
      if (!(t < l.windowEnd)) break;
      const int x = TimeToX(l, t);
      list.line({x, l.y0}, {x, shortTickEnd(l)}, AxisColour(f));
    }
  }
  list.line({kPlotLeft, l.y0}, {kPlotLeft, tickEnd(l)}, AxisColour(f));
  for (double t : TimeLabelPositions(l)) {
    const int x = TimeToX(l, t);
    list.text({x - 7, labelRow(l)}, TimeLabelText(t, l.tourStartSeconds, l.flags.clockTime), f.fonts.axis,
              AxisTextColour(f));
    list.line({x, l.y0}, {x, tickEnd(l)}, AxisColour(f));
  }
  // The unit is "Zeit" for clock time and "h" for elapsed time.
  const QString unit = l.flags.clockTime ? QStringLiteral("Zeit") : QStringLiteral("h");
  list.text({48, labelRow(l)}, unit, f.fonts.axis, AxisTextColour(f));
  return list;
}

void DrawAltitudeAxis(QPainter& p, const ChartFrame& f) { PaintDisplayList(p, AltitudeAxisItems(f)); }
void DrawDistanceAxis(QPainter& p, const ChartFrame& f) { PaintDisplayList(p, DistanceAxisItems(f)); }
void DrawDistanceLines(QPainter& p, const ChartFrame& f) { PaintDisplayList(p, DistanceLinesItems(f)); }
void DrawTimeAxis(QPainter& p, const ChartFrame& f) { PaintDisplayList(p, TimeAxisItems(f)); }

}  // namespace alt
