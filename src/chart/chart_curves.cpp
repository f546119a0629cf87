#include "chart/chart_curves.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "chart/chart_curve_axes.h"
#include "chart/chart_style.h"
#include "chart/column_spans.h"
#include "chart/curve_values.h"

namespace alt {
namespace {

using OptionalY = std::optional<int>;

QColor Purple() { return QColor(0x80, 0, 0x80); }

bool IsOverlayPass(const ProfilePass& pass) { return pass.layout().kind == ChartKind::Overlay; }

int FloorLimited(const ChartLayout& l, int y) { return std::min(y, l.curveFloor); }

// The points whose segments are drawn: from the first drawn point (never point 0, which has no
// segment) to the last, then the point past the window, all no further than index 15000.
template <typename Visit>
void ForEachCurvePoint(const CoordinateBuffer& b, Visit visit) {
  if (b.empty()) return;
  for (int k = std::max(b.first, 1); k <= b.last && ExtrasAllowed(k); ++k) visit(k);
  if (b.beyond > 0 && ExtrasAllowed(b.beyond)) visit(b.beyond);
}

// A curve whose segments join one value per point; `yAt` gives nothing for a point without a
// recorded value, and segments touching such a point are left out.
template <typename YAt, typename ColourOf>
std::vector<CurveRun> PointCurve(const CoordinateBuffer& b, YAt yAt, ColourOf colourOf) {
  std::vector<CurveRun> runs;
  PolylineRuns<CurveColourKey> builder(runs);
  bool started = false;
  OptionalY from;
  ForEachCurvePoint(b, [&](int k) {
    if (!started) from = yAt(k - 1);
    started = true;
    const OptionalY to = yAt(k);
    if (from && to) {
      builder.segment(colourOf(k), QPoint(b.segmentStart(k).x(), ClampDrawCoord(*from)),
                      QPoint(b.x[k], ClampDrawCoord(*to)));
    } else {
      builder.close();
    }
    from = to;
  });
  return runs;
}

template <typename YAt>
std::vector<CurveRun> PlainCurve(const CoordinateBuffer& b, YAt yAt, QColor colour) {
  const CurveColourKey key{colour.rgb()};
  return PointCurve(b, yAt, [&](int) { return key; });
}

// ---- gradient ----

// Gradient of the step into point i (0 for the first point); nothing when it overflows.
std::optional<double> StepInto(const TDKPType& s, int i) {
  if (i <= 0) return 0.0;
  const double g = SeriesGradient(s, i - 1, i);
  if (!std::isfinite(g)) return std::nullopt;
  return g;
}

std::optional<double> OverFourSamples(const TDKPType& s, int i) {
  const double g = SeriesGradient(s, i - 4, i);
  if (!std::isfinite(g)) return std::nullopt;
  return g;
}

struct GradientScale {
  const ChartLayout& layout;
  bool diagram = false;
  int diagramOffset = 0;

  int y(double g) const {
    if (diagram) return RoundPixel(layout.H + diagramOffset - 120 - ClampGradient(g, kDiagramGradientLimit) * 2.25);
    return FloorLimited(layout, GradientToY(layout, ClampGradient(g, kCurveGradientLimit)));
  }
  CurveColourKey colour(double from, double to) const {
    return {diagram && DownhillDiagramSegment(from, to) ? qRgb(0, 0, 0xFF) : qRgb(0x80, 0, 0)};
  }
};

std::vector<CurveRun> EveryPointGradient(const ProfilePass& pass, const GradientScale& scale) {
  const TDKPType& s = pass.profile.series;
  const CoordinateBuffer& b = pass.buffer;
  std::vector<CurveRun> runs;
  PolylineRuns<CurveColourKey> builder(runs);
  bool started = false;
  std::optional<double> from;
  int fromY = 0;
  ForEachCurvePoint(b, [&](int k) {
    if (!started && (from = StepInto(s, k - 1))) fromY = ClampDrawCoord(scale.y(*from));
    started = true;
    const std::optional<double> to = StepInto(s, k);
    const int toY = to ? ClampDrawCoord(scale.y(*to)) : 0;
    if (from && to) {
      builder.segment(scale.colour(*from, *to), QPoint(b.segmentStart(k).x(), fromY), QPoint(b.x[k], toY));
    } else {
      builder.close();
    }
    from = to;
    fromY = toY;
  });
  return runs;
}

// Every fourth drawn point from index 5 on contributes its gradient over the last four samples;
// the line joins the contributing points, starting at the left edge at 0 %.
std::vector<CurveRun> EveryFourthGradient(const ProfilePass& pass, const GradientScale& scale) {
  const CoordinateBuffer& b = pass.buffer;
  std::vector<CurveRun> runs;
  if (b.empty()) return runs;
  PolylineRuns<CurveColourKey> builder(runs);
  double previous = 0;
  QPoint from(kPlotLeft, ClampDrawCoord(scale.y(0)));
  auto contribute = [&](int k) {
    const auto g = OverFourSamples(pass.profile.series, k);
    if (!g) return;  // an overflowing step is skipped; the line goes on from the last good point
    const QPoint to(b.x[k], ClampDrawCoord(scale.y(*g)));
    builder.segment(scale.colour(previous, *g), from, to);
    from = to;
    previous = *g;
  };
  int counter = 0;
  for (int k = b.first; k <= b.last && ExtrasAllowed(k); ++k) {
    if (++counter % 4 == 0 && k >= 5) contribute(k);
  }
  if (b.beyond >= 5 && ExtrasAllowed(b.beyond)) contribute(b.beyond);
  return runs;
}

std::vector<CurveRun> GradientRuns(const ProfilePass& pass) {
  const ChartLayout& l = pass.layout();
  const GradientScale scale{l, l.curves.gradientDiagram(), GradientDiagramOffset(l.flags)};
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
  auto yAt = [&](int i) -> OptionalY {
    const double t = s.Temperature[i];
    if (!TemperatureRecorded(t)) return std::nullopt;
    return TemperatureToY(l, windchill ? Windchill(t, s.Speed[i]) : t);
  };
  QColor colour = windchill ? Maroon() : pass.colors().temperature;
  if (!windchill && IsOverlayPass(pass)) colour = Qt::black;
  return PlainCurve(pass.buffer, yAt, colour);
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
      return PlainCurve(b, [&](int i) -> OptionalY { return FloorLimited(l, PulseToY(l, s.Pulse[i])); },
                        PulseColour(pass));
    case CurveKind::Cadence:
      return PlainCurve(b, [&](int i) -> OptionalY { return FloorLimited(l, PulseToY(l, s.Cadence[i])); }, Purple());
    case CurveKind::Power:
      return PlainCurve(b, [&](int i) -> OptionalY { return FloorLimited(l, PowerToY(l, s.Power[i])); },
                        IsOverlayPass(pass) ? Navy() : Blue());
    case CurveKind::Temperature: return TemperatureRuns(pass, false);
    case CurveKind::Windchill: return TemperatureRuns(pass, true);
    case CurveKind::Gradient: return GradientRuns(pass);
    case CurveKind::Speed:
      return PlainCurve(b, [&](int i) -> OptionalY { return FloorLimited(l, SpeedToY(l, s.Speed[i])); },
                        IsOverlayPass(pass) ? Navy() : pass.colors().speed);
  }
  return {};
}

void DrawCurves(QPainter& painter, const ProfilePass& pass) {
  QPen pen(Qt::black, CurvePenWidth(pass.options));
  for (const CurveKind kind : kCurveOrder) {
    if (!CurveShown(pass, kind)) continue;
    for (const CurveRun& run : CurveRuns(pass, kind)) {
      pen.setColor(QColor::fromRgb(run.key.rgb));
      DrawColumnPolyline(painter, run.line, pen);
    }
  }
}

}  // namespace alt
