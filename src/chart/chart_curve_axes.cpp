/*
 * Builds the display lists for the scales to the right of the curve area and for the frame of the
 * gradient diagram below the chart. CurveAxesItems picks the scales from the switched-on curves:
 * power replaces every other scale; otherwise the pulse or cadence scale takes the outer column,
 * temperature and gradient share the sideScale routine and move to the inner column when the pulse
 * scale is present, and speed goes to the left axis whenever another curve is shown. Each Draw...
 * function builds its list and paints it at once, so nothing is cached between calls.
 */
#include "chart/chart_curve_axes.h"

#include <algorithm>
#include <cmath>

#include "chart/chart_style.h"

namespace alt {
namespace {

// Power ticks fall every 25 W up to 1200 W, 48 ticks in all, whatever the image height;
// PowerLabelStep only decides which of them are labelled.
constexpr int kPowerTickStep = 25;
constexpr int kPowerMax = 1200;

struct RightAxes {
  bool pulseAxis;  // the pulse or cadence scale takes the outer column
};

// Row shared by the scale titles and units, 30 px above the bottom margin.
int titleRow(const ChartLayout& l) { return l.H - l.M - 30; }

// The checks run in order: overlay wins over zone mode, and the pulse colour is used only when
// another curve needs telling apart.
QColor pulseAxisColour(const ChartFrame& f) {
  const ChartCurves& c = f.layout.curves;
  if (IsOverlay(f)) return Maroon();
  if (c.zoneMode) return f.colors.zonePulse;
  if (c.speed || c.temperature || c.windchill || c.gradientCurve()) return f.colors.pulse;
  return f.colors.axisFont;
}

// Labels sit at pulseLow + k × grid, strictly below pulseHigh; for example, low 40, grid 20 and
// high 200 give 60, 80 … 180. Each label is right-aligned at c + 90, 8 px above its tick.
void pulseAxis(DisplayList& list, const ChartFrame& f) {
  const ChartLayout& l = f.layout;
  const int c = l.plotWidth;
  const QColor colour = pulseAxisColour(f);
  const bool cadenceOnly = l.curves.cadence && !l.curves.pulse;
  list.text({c + 57, titleRow(l)}, cadenceOnly ? QStringLiteral("RPM") : QStringLiteral("P/Min"), f.fonts.axis, colour);
  // A grid of 0 or less gives no labels, only the title and the vertical line.
  if (l.pulseGrid > 0) {
    int count = 0;
    for (long long v = static_cast<long long>(l.pulseLow) + l.pulseGrid; v < l.pulseHigh && count < kMaxAxisSteps;
         v += l.pulseGrid, ++count) {
      const int y = l.y0 - RoundPixel((v - l.pulseLow) * l.pulseScale);
      list.text({c + 90, y - 8}, QString::number(v), f.fonts.axis, colour, TextAlign::Right);
      list.line({c + 50, y}, {c + 55, y}, colour);
    }
  }
  // The vertical line always reaches the row of pulseHigh, even when the last label is lower.
  const int top = l.y0 - RoundPixel((l.pulseHigh - l.pulseLow) * l.pulseScale);
  list.line({c + 50, l.y0}, {c + 50, top}, colour);
}

// Temperature and gradient share one form: values every 5 units from `first` to `last`, the
// scale ending at the first value above `limit`; labels only between `limit` and the rows below.
struct SideScale {
  int first, last;
  int limit;
  int (*toY)(const ChartLayout&, double);
  QString unit;
  int unitRaise;  // unit above the last y when the pulse scale takes the outer column
  QColor colour;
};

// Walks the values in steps of 5 and stops at the first one whose row lies above `limit`; that row
// is still returned, and the windchill label uses it. Labels go only strictly between `limit` and
// 35 px above the bottom margin. `inner` is true when the pulse scale holds the outer column. The
// vertical line ends at the last labelled row; if nothing was labelled, both lines are drawn with
// zero length at y0.
int sideScale(DisplayList& list, const ChartFrame& f, const SideScale& s, bool inner) {
  const ChartLayout& l = f.layout;
  const int c = l.plotWidth;
  const int textX = inner ? c + 35 : c + 79;
  int lastY = l.y0;
  int lastLabelY = l.y0;
  for (int v = s.first; v <= s.last; v += 5) {
    const int y = s.toY(l, v);
    lastY = y;
    if (y < s.limit) break;
    if (y > s.limit && y < l.H - l.M - 35) {
      list.text({textX, y - 8}, QString::number(v), f.fonts.axis, s.colour, TextAlign::Right);
      list.line({c + 45, y}, {c + 50, y}, AxisColour(f));
      lastLabelY = y;
    }
  }
  // In the inner column the unit floats `unitRaise` px above the stop row; in the outer column it
  // sits on the title row.
  const QPoint unitAt = inner ? QPoint(c + 35, lastY - s.unitRaise) : QPoint(c + 79, titleRow(l));
  list.text(unitAt, s.unit, f.fonts.axis, s.colour, TextAlign::Right);
  list.line({c + 50, l.y0}, {c + 50, lastLabelY}, AxisColour(f));
  list.line({c + 50, lastLabelY}, {c + 45, lastLabelY}, AxisColour(f));
  return lastY;
}

void temperatureAxis(DisplayList& list, const ChartFrame& f, const RightAxes& r) {
  const ChartLayout& l = f.layout;
  const ChartCurves& c = l.curves;
  // The later assignments override the earlier ones: the overlay's black beats the temperature
  // colour.
  QColor colour = f.colors.axisFont;
  if (c.speed || c.cadence || c.pulse) colour = f.colors.temperature;
  if (IsOverlay(f)) colour = Qt::black;
  const SideScale scale{-35, 45, 60, &TemperatureToY, QStringLiteral("C"), 35, colour};
  const int lastY = sideScale(list, f, scale, r.pulseAxis);
  if (c.windchill && !IsOverlay(f)) {
    // "WC" sits 55 px above the stop row of the temperature scale in the inner column, or near the
    // bottom margin in the outer column.
    const QPoint at = r.pulseAxis ? QPoint(l.plotWidth + 35, lastY - 55) : QPoint(l.plotWidth + 92, l.H - l.M - 13);
    list.text(at, QStringLiteral("WC"), f.fonts.axis, Maroon(), TextAlign::Right);
  }
}

void gradientAxis(DisplayList& list, const ChartFrame& f, const RightAxes& r) {
  const ChartCurves& c = f.layout.curves;
  const QColor colour = c.speed || c.pulse || c.cadence ? Maroon() : f.colors.axisFont;
  const SideScale scale{-30, 30, 25, &GradientToY, QStringLiteral("%"), 40, colour};
  sideScale(list, f, scale, r.pulseAxis);
}

// Moves to the left axis when any other curve shares the chart: the ticks start at kPlotLeft and
// the labels end at x 85. Otherwise the ticks start at c + 50 and the labels end at c + 85.
void speedAxis(DisplayList& list, const ChartFrame& f) {
  const ChartLayout& l = f.layout;
  const ChartCurves& c = l.curves;
  const bool left = c.pulse || c.cadence || c.temperature || c.windchill || c.gradientCurve();
  QColor colour = left ? f.colors.speed : QColor(Qt::black);
  if (IsOverlay(f)) colour = Navy();
  const int tickLeft = left ? kPlotLeft : l.plotWidth + 50;
  const int textRight = left ? 85 : l.plotWidth + 85;
  int lastY = l.y0;
  if (l.speedGrid > 0) {
    int count = 0;
    for (long long v = static_cast<long long>(l.speedLow) + l.speedGrid; v < l.speedHigh && count < kMaxAxisSteps;
         v += l.speedGrid, ++count) {
      const int y = l.y0 - RoundPixel((v - l.speedLow) * l.speedScale);
      list.text({textRight, y - 8}, QString::number(v), f.fonts.axis, colour, TextAlign::Right);
      list.line({tickLeft, y}, {tickLeft + 5, y}, colour);
      lastY = y;
    }
  }
  // On the left, the unit goes 40 px above the highest label row. If no label was drawn, lastY is
  // still y0.
  if (left) {
    list.text({80, lastY - 40}, QStringLiteral("km/h"), f.fonts.axis, colour, TextAlign::Right);
  } else {
    list.text({l.plotWidth + 87, titleRow(l)}, QStringLiteral("km/h"), f.fonts.axis, colour);
  }
}

}  // namespace

// For example, H 600 gives 100, so 100, 200 … 1200 are labelled.
int PowerLabelStep(int imageHeight) {
  if (imageHeight <= 400) return 200;
  if (imageHeight <= 800) return 100;
  return 50;
}

DisplayList PowerAxisItems(const ChartFrame& f) {
  const ChartLayout& l = f.layout;
  const int c = l.plotWidth;
  const QColor title = IsOverlay(f) ? Navy() : Blue();
  const QColor text = IsOverlay(f) ? Navy() : f.colors.axisFont;
  DisplayList list;
  list.text({c + 65, titleRow(l)}, QStringLiteral("Watt"), f.fonts.axis, title);
  const int labelStep = PowerLabelStep(l.H);
  int topY = l.y0;
  for (int watts = kPowerTickStep; watts <= kPowerMax; watts += kPowerTickStep) {
    const int y = l.y0 - RoundPixel(watts * l.powerScale);
    // Labelled ticks are 5 px long and unlabelled ones 3 px.
    if (watts % labelStep == 0) {
      list.text({c + 90, y - 8}, QString::number(watts), f.fonts.axis, text, TextAlign::Right);
      list.line({c + 50, y}, {c + 55, y}, AxisColour(f));
    } else {
      list.line({c + 50, y}, {c + 53, y}, AxisColour(f));
    }
    topY = y;
  }
  // The axis runs from y0 to the 1200 W row and is closed there by a 5 px cap tick.
  list.line({c + 50, l.y0}, {c + 50, topY}, AxisColour(f));
  list.line({c + 50, topY}, {c + 55, topY}, AxisColour(f));
  return list;
}

DisplayList CurveAxesItems(const ChartFrame& f) {
  const ChartCurves& c = f.layout.curves;
  // With power shown, the pulse, temperature, gradient and speed scales are left out.
  if (c.power) return PowerAxisItems(f);
  DisplayList list;
  const RightAxes r{c.pulse || c.cadence};
  if (r.pulseAxis) pulseAxis(list, f);
  if (c.temperature || c.windchill) temperatureAxis(list, f, r);
  if (c.gradientCurve()) gradientAxis(list, f, r);
  if (c.speed) speedAxis(list, f);
  return list;
}

DisplayList GradientDiagramFrameItems(const ChartFrame& f) {
  const ChartLayout& l = f.layout;
  DisplayList list;
  if (!l.curves.gradientDiagram()) return list;
  const int a = GradientDiagramOffset(l.flags);
  const int left = kPlotLeft;
  const int right = l.W - 50;
  const int top = GradientDiagramTop(l);
  const int bottom = GradientDiagramBottom(l);
  for (int n : {153, 142, 131, 120, 109, 98, 87}) {
    list.line({left, l.H + a - n}, {right, l.H + a - n}, LineColour(f), true);
  }
  // the solid frame last, so the zero line stays solid under its dotted twin
  list.line({left, l.H + a - 120}, {right, l.H + a - 120}, AxisColour(f));
  list.line({left, top}, {right, top}, AxisColour(f));
  list.line({left, bottom}, {right, bottom}, AxisColour(f));
  list.line({left, top}, {left, bottom}, AxisColour(f));
  list.line({right, top}, {right, bottom}, AxisColour(f));
  const QFont font = SmallerAxisFont(f.fonts);
  struct Label {
    const char* left;
    const char* right;
    int raise;
  };
  // Each label pair is right-aligned at x 40 and at W − 20, `raise` px above the diagram's base
  // row.
  for (const Label& label : {Label{"% 20", "20", 173}, Label{"10", "10", 150}, Label{"0", "0", 128},
                             Label{"-10", "-10", 106}, Label{"-20", "-20", 83}}) {
    const int y = l.H + a - label.raise;
    list.text({40, y}, QString::fromLatin1(label.left), font, AxisTextColour(f), TextAlign::Right);
    list.text({l.W - 20, y}, QString::fromLatin1(label.right), font, AxisTextColour(f), TextAlign::Right);
  }
  return list;
}

void DrawCurveAxes(QPainter& p, const ChartFrame& f) { PaintDisplayList(p, CurveAxesItems(f)); }
void DrawGradientDiagramFrame(QPainter& p, const ChartFrame& f) { PaintDisplayList(p, GradientDiagramFrameItems(f)); }

}  // namespace alt
