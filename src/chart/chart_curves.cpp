/*
 * Turns the recorded series into coloured polyline runs reduced to pixel columns, one vector per
 * curve kind, and strokes them. CurveRuns dispatches by kind. The plain channels go through
 * PlainCurve with a per-point value getter and a row mapping, temperature and windchill through
 * TemperatureRuns, and gradient through GradientRuns, which picks the per-point or every-fourth
 * rule and the curve or diagram scale. DrawCurves walks kCurveOrder, skips curves that are
 * switched off and reuses one pen, recoloured for each run.
 */
#include "chart/chart_curves.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "chart/chart_curve_axes.h"
#include "chart/chart_style.h"
#include "chart/column_spans.h"
#include "chart/curve_trace.h"
#include "chart/curve_values.h"

namespace alt {
namespace {

QColor Purple() { return QColor(0x80, 0, 0x80); }

bool IsOverlayPass(const ProfilePass& pass) { return pass.layout().kind == ChartKind::Overlay; }

// Larger y is lower on screen, so std::min keeps a row at or above the curve floor.
int FloorLimited(const ChartLayout& l, int y) { return std::min(y, l.curveFloor); }

// A curve of one colour whose segments join one value per point; `valueAt` gives nothing for a
// point without a recorded value. `toY` maps the values the columns keep.
template <typename ValueAt, typename ToY>
std::vector<CurveRun> PlainCurve(const CoordinateBuffer& b, ValueAt valueAt, const ToY& toY, QColor colour) {
  std::vector<CurveRun> runs;
  {
    // The builder lives in an inner block so that it finishes writing into `runs` before they are
    // returned. The colour function ignores the values, so the whole curve gets one key.
    ValuePolylineRuns<CurveColourKey, ToY> builder(runs, toY);
    const CurveColourKey key{colour.rgb()};
    CurveTrace trace(builder, [key](double, double) { return key; });
    TraceByColumns(b, valueAt, trace);
  }
  return runs;
}

// A pixel row of the curve area, never below the curve floor.
template <int (*Scale)(const ChartLayout&, double)>
auto CurveRows(const ChartLayout& l) {
  // The lambda captures the layout by reference, so the layout must outlive it.
  return [&l](double v) { return ClampDrawCoord(FloorLimited(l, Scale(l, v))); };
}

// ---- gradient ----

// Gradient of the step into point i (0 for the first point); nothing when it overflows.
OptionalValue StepInto(const TDKPType& s, int i) {
  // The first point has no step into it and counts as 0 %.
  if (i <= 0) return 0.0;
  const double g = SeriesGradient(s, i - 1, i);
  if (!std::isfinite(g)) return std::nullopt;
  return g;
}

OptionalValue OverFourSamples(const TDKPType& s, int i) {
  // The only caller passes indices of 5 or more, so i − 4 is at least 1.
  const double g = SeriesGradient(s, i - 4, i);
  if (!std::isfinite(g)) return std::nullopt;
  return g;
}

struct GradientScale {
  const ChartLayout& layout;
  bool diagram = false;
  int diagramOffset = 0;

  // Diagram rows put 0 % at H + offset − 120 with 2.25 px per percent. For example, 10 % lies 22.5
  // px above it, before RoundPixel.
  int y(double g) const {
    if (diagram) return RoundPixel(layout.H + diagramOffset - 120 - ClampGradient(g, kDiagramGradientLimit) * 2.25);
    return FloorLimited(layout, GradientToY(layout, ClampGradient(g, kCurveGradientLimit)));
  }
  auto rows() const {
    return [this](double g) { return ClampDrawCoord(y(g)); };
  }
  CurveColourKey colour(double from, double to) const {
    // Downhill segments of the diagram are blue; every other gradient segment is maroon
    // (0x800000).
    return {diagram && DownhillDiagramSegment(from, to) ? qRgb(0, 0, 0xFF) : qRgb(0x80, 0, 0)};
  }
};

std::vector<CurveRun> EveryPointGradient(const ProfilePass& pass, const GradientScale& scale) {
  const TDKPType& s = pass.profile.series;
  auto valueAt = [&s](int i) { return StepInto(s, i); };
  if (!scale.diagram) return PlainCurve(pass.buffer, valueAt, scale.rows(), QColor::fromRgb(scale.colour(0, 0).rgb));
  // the diagram colours each segment by its own ends
  std::vector<CurveRun> runs;
  {
    ValuePolylineRuns<CurveColourKey, decltype(scale.rows())> builder(runs, scale.rows());
    CurveTrace trace(builder, [&scale](double from, double to) { return scale.colour(from, to); });
    TraceEveryPoint(pass.buffer, valueAt, trace);
  }
  return runs;
}

// Every fourth drawn point from index 5 on contributes its gradient over the last four samples;
// the line joins the contributing points, starting at the left edge at 0 %.
std::vector<CurveRun> EveryFourthGradient(const ProfilePass& pass, const GradientScale& scale) {
  // The counter counts drawn points from b.first, not indices. With b.first 0, the fourth point (k
  // 3) is skipped because k < 5, and the eighth (k 7) contributes. The loop stops at the first
  // point where ExtrasAllowed fails.
  const CoordinateBuffer& b = pass.buffer;
  std::vector<CurveRun> runs;
  if (b.empty()) return runs;
  {
    ValuePolylineRuns<CurveColourKey, decltype(scale.rows())> builder(runs, scale.rows());
    double previous = 0;
    int fromX = kPlotLeft;
    auto contribute = [&](int k) {
      const auto g = OverFourSamples(pass.profile.series, k);
      if (!g) return;  // an overflowing step is skipped; the line goes on from the last good point
      builder.segment(scale.colour(previous, *g), fromX, previous, b.x[k], *g);
      fromX = b.x[k];
      previous = *g;
    };
    int counter = 0;
    for (int k = b.first; k <= b.last && ExtrasAllowed(k); ++k) {
      if (++counter % 4 == 0 && k >= 5) contribute(k);
    }
    // The point past the window contributes whatever the counter says.
    if (b.beyond >= 5 && ExtrasAllowed(b.beyond)) contribute(b.beyond);
  }  // the builder hands its open polyline over before the runs are returned
  return runs;
}

std::vector<CurveRun> GradientRuns(const ProfilePass& pass) {
  const ChartLayout& l = pass.layout();
  const GradientScale scale{l, l.curves.gradientDiagram(), GradientDiagramOffset(l.flags)};
  // The rule depends on the stored source code, the recording interval and whether this is an
  // overlay pass.
  const GradientRule rule =
      GradientRuleFor(pass.options.StoredSourceCode, pass.profile.header.Interval, IsOverlayPass(pass));
  return rule == GradientRule::EveryFourth ? EveryFourthGradient(pass, scale) : EveryPointGradient(pass, scale);
}

// ---- the other channels ----

QColor PulseColour(const ProfilePass& pass) {
  if (IsOverlayPass(pass)) return Maroon();
  return pass.layout().curves.zoneMode ? pass.colors().zonePulse : pass.colors().pulse;
}

std::vector<CurveRun> TemperatureRuns(const ProfilePass& pass, bool windchill) {
  const TDKPType& s = pass.profile.series;
  const ChartLayout& l = pass.layout();
  // A point without a recorded temperature leaves a gap. Windchill combines that point's
  // temperature with its speed.
  auto valueAt = [&](int i) -> OptionalValue {
    const double t = s.Temperature[i];
    if (!TemperatureRecorded(t)) return std::nullopt;
    return windchill ? Windchill(t, s.Speed[i]) : t;
  };
  const auto toY = [&l](double t) { return ClampDrawCoord(TemperatureToY(l, t)); };
  QColor colour = windchill ? Maroon() : pass.colors().temperature;
  if (!windchill && IsOverlayPass(pass)) colour = Qt::black;
  return PlainCurve(pass.buffer, valueAt, toY, colour);
}

}  // namespace

bool CurveShown(const ProfilePass& pass, CurveKind kind) {
  const ChartCurves& c = pass.layout().curves;
  switch (kind) {
    case CurveKind::Pulse: return c.pulse;
    case CurveKind::Cadence: return c.cadence;
    case CurveKind::Power: return c.power;
    case CurveKind::Temperature: return c.temperature;
    case CurveKind::Gradient: return c.gradient;
    // Windchill is never drawn in an overlay pass, even when switched on.
    case CurveKind::Windchill: return c.windchill && !IsOverlayPass(pass);
    case CurveKind::Speed: return c.speed;
  }
  return false;
}

std::vector<CurveRun> CurveRuns(const ProfilePass& pass, CurveKind kind) {
  const TDKPType& s = pass.profile.series;
  const ChartLayout& l = pass.layout();
  const CoordinateBuffer& b = pass.buffer;
  switch (kind) {
    case CurveKind::Pulse:
      return PlainCurve(b, [&](int i) -> OptionalValue { return s.Pulse[i]; }, CurveRows<PulseToY>(l),
                        PulseColour(pass));
    case CurveKind::Cadence:
      // Cadence shares the pulse scale, which is why the pulse axis becomes "RPM" when cadence is
      // shown alone.
      return PlainCurve(b, [&](int i) -> OptionalValue { return s.Cadence[i]; }, CurveRows<PulseToY>(l), Purple());
    case CurveKind::Power:
      return PlainCurve(b, [&](int i) -> OptionalValue { return s.Power[i]; }, CurveRows<PowerToY>(l),
                        IsOverlayPass(pass) ? Navy() : Blue());
    case CurveKind::Temperature: return TemperatureRuns(pass, false);
    case CurveKind::Windchill: return TemperatureRuns(pass, true);
    case CurveKind::Gradient: return GradientRuns(pass);
    case CurveKind::Speed:
      return PlainCurve(b, [&](int i) -> OptionalValue { return s.Speed[i]; }, CurveRows<SpeedToY>(l),
                        IsOverlayPass(pass) ? Navy() : pass.colors().speed);
  }
  return {};
}

void DrawCurves(QPainter& painter, const ProfilePass& pass) {
  // One pen is reused for every run; only its colour changes per run, and its width comes from the
  // options.
  QPen pen(Qt::black, CurvePenWidth(pass.options));
  const std::optional<QRect> visible = VisibleArea(painter);
  for (const CurveKind kind : kCurveOrder) {
    if (!CurveShown(pass, kind)) continue;
    for (const CurveRun& run : CurveRuns(pass, kind)) {
      pen.setColor(QColor::fromRgb(run.key.rgb));
      DrawPolylineFill(painter, PlanPolylineFill(run.line, pen.width(), visible), pen);
    }
  }
}

}  // namespace alt
