/*
 * Draws the overlay comparison of a second tour against the current one: the comparison tour's
 * altitude line in blue, its enabled curves in other colours, the current tour's line in black and
 * a legend at the chart's foot. ComparisonRangeFor picks the comparison tour's points from its
 * start through the window span. Lines and curves are reduced per pixel column before
 * DrawColumnPolyline fills them. A ComparisonTour keeps a pointer to its series, which must
 * outlive it.
 */
#include "chart/comparison_chart.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

#include "chart/chart_fonts.h"
#include "chart/column_reduction.h"
#include "chart/column_spans.h"
#include "chart/curve_trace.h"
#include "chart/curve_values.h"
#include "chart/profile_surfaces.h"
#include "chart/tour_info_box.h"
#include "platform/cp1252.h"
#include "platform/number_format.h"

namespace alt {
namespace {

// Record strings are CP1252 bytes and are converted to UTF-8 before QString reads them.
QString FromRecord(const std::string& bytes) { return QString::fromStdString(cp1252ToUtf8(bytes)); }

// The usable count is the smaller of pointCount and the shortest of the seven arrays read here, so
// indexing below it stays within every array; a null series gives 0.
int PointCount(const ComparisonTour& t) {
  if (!t.series) return 0;
  const auto& s = *t.series;
  const std::size_t size = std::min({s.Distance.size(), s.Altitude.size(), s.DaySeconds.size(), s.Pulse.size(),
                                     s.Temperature.size(), s.Speed.size(), s.Power.size()});
  return std::clamp(t.pointCount, 0, static_cast<int>(size));
}

// On a time axis the position is ElapsedSeconds of the point's day time from the comparison tour's
// startSeconds.
double Position(const ComparisonTour& t, const ChartLayout& l, int i) {
  if (!l.timeAxis) return t.series->Distance[i];
  return ElapsedSeconds(t.series->DaySeconds[i], t.startSeconds);
}

// A light curve of the comparison tour: values mapped to rows, split where a value is missing.
template <typename ValueAt, typename ToY>
std::vector<QPolygon> LightCurve(const ComparisonTour& t, const ChartLayout& l, ComparisonRange r, ValueAt valueAt,
                                 ToY toY) {
  std::vector<QPolygon> lines;
  std::vector<QPoint> points;
  // A polygon of fewer than two points is dropped.
  auto close = [&] {
    if (points.size() >= 2) lines.emplace_back(QPolygon(QList<QPoint>(points.begin(), points.end())));
    points.clear();
  };
  {
    std::optional<BasicValueColumnReducer<ToY>> reducer;
    for (int i = r.first; i <= r.last; ++i) {
      const auto v = valueAt(i);
      // A missing value ends the current polygon, so the curve shows a gap instead of bridging it.
      if (!v) {
        // Resetting destroys the reducer, which flushes its open column into points before they
        // are closed; the next value starts a fresh reducer.
        reducer.reset();
        close();
        continue;
      }
      if (!reducer) reducer.emplace(points, toY);
      reducer->add(ClampDrawCoord(ComparisonX(l, Position(t, l, i), t.start)), *v);
    }
  }
  close();
  return lines;
}

void DrawLines(QPainter& painter, const std::vector<QPolygon>& lines, const QPen& pen) {
  for (const QPolygon& line : lines) DrawColumnPolyline(painter, line, pen);
}

// A legend text whose y is its baseline.
void BaselineText(DisplayList& list, QPoint baseline, const QString& text, const QFont& font) {
  // Text is placed by its top, so the ascent is subtracted: baseline H − 20 with ascent 11 puts
  // the top at H − 31.
  list.text({baseline.x(), baseline.y() - QFontMetrics(font).ascent()}, text, font, Qt::black);
}

}  // namespace

ComparisonTour ComparisonTourOf(const TDKP2Type& series, int pointCount, const OverlayTitle& title, double start) {
  ComparisonTour t;
  t.series = &series;
  t.pointCount = pointCount;
  t.start = start;
  t.startSeconds = title.startSeconds;
  t.date = title.date;
  t.name = title.tourName;
  t.distance = title.distance;
  t.fitness = title.fitness;
  return t;
}

// Example: start 10 km, position 12.5 km, xScale 20 px per km gives 50 + kPlotLeft, rounded.
int ComparisonX(const ChartLayout& l, double position, double start) {
  return RoundPixel((position - start) * l.xScale + kPlotLeft);
}

ComparisonRange ComparisonRangeFor(const ComparisonTour& t, const ChartLayout& l) {
  ComparisonRange r;
  const int count = PointCount(t);
  // No usable points or a layout without span returns the default range.
  if (count == 0 || !l.hasSpan) return r;
  // A window starting at or after the last point's position also returns the default range; the
  // negated test catches NaN too.
  if (!(t.start < Position(t, l, count - 1))) return r;
  int i = 0;
  while (i < count && Position(t, l, i) < t.start) ++i;
  r.first = i;
  while (i < count && Position(t, l, i) - t.start <= l.windowSpan) ++i;
  r.last = i - 1;
  return r;
}

QPolygon ComparisonLine(const ComparisonTour& t, const ChartLayout& l) {
  QPolygon line;
  const ComparisonRange r = ComparisonRangeFor(t, l);
  if (r.empty()) return line;
  ColumnReducer reducer(line);
  for (int i = r.first; i <= r.last; ++i) {
    reducer.add(QPoint(ClampDrawCoord(ComparisonX(l, Position(t, l, i), t.start)),
                       ClampDrawCoord(AltitudeToY(l, t.series->Altitude[i]))));
  }
  // Flushes the last column now; the destructor's later flush finds nothing open.
  reducer.flush();
  return line;
}

DisplayList ComparisonLegendItems(const ProfilePass& pass, const ComparisonTour& t) {
  DisplayList list;
  const int H = pass.layout().H;
  const bool smooth = pass.options.SMF;
  const THRMGenType& h = pass.profile.header;
  const QFont title = ChartFont("Arial", 12, true, smooth);
  const QFont small = ChartFont("Arial", 8, false, smooth);
  const QFont note = ChartFont("Arial", 7, false, smooth);
  BaselineText(list, {50, H - 20}, QStringLiteral("Tourenvergleich"), title);
  BaselineText(list, {300, H - 20}, QStringLiteral("Datum BT: ") + FromRecord(h.TourDate), small);
  BaselineText(list, {300, H - 5}, QStringLiteral("Datum VT: ") + FromRecord(t.date), small);
  // The net average speed is used unless it is 0, then the plain average speed.
  const double speed = h.NetAvgSpeed != 0 ? h.NetAvgSpeed : h.AvgSpeed;
  BaselineText(list, {240, H - 20}, QStringLiteral("FI: ") + QString::fromStdString(FitnessIndex(h.AvgPulse, speed)),
               small);
  BaselineText(list, {240, H - 5}, QStringLiteral("FI: ") + QString::fromStdString(t.fitness), small);
  auto nameLine = [](const std::string& name, double km) {
    return FromRecord(name) + QStringLiteral("  (") + QString::fromStdString(formatFixed(km, 2)) + QStringLiteral(" km)");
  };
  BaselineText(list, {460, H - 20}, nameLine(h.TourName, h.TotalDistance), small);
  BaselineText(list, {460, H - 5}, nameLine(t.name, t.distance), small);
  BaselineText(list, {50, H - 5}, QStringLiteral("(helle Kurven = Vergleichstour)"), note);
  return list;
}

void DrawOverlayCurrentLine(QPainter& painter, const ProfilePass& pass) {
  const QPen pen(Qt::black, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  for (const SurfaceRun& run : SurfaceRuns(pass.buffer, pass.layout(), false)) DrawColumnPolyline(painter, run.line, pen);
}

void DrawComparisonTour(QPainter& painter, const ProfilePass& pass, const ComparisonTour& t) {
  const ChartLayout& l = pass.layout();
  const ComparisonRange r = ComparisonRangeFor(t, l);
  if (r.empty()) return;
  DrawColumnPolyline(painter, ComparisonLine(t, l), QPen(Qt::blue, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

  const TDKP2Type& s = *t.series;
  const ChartCurves& c = l.curves;
  QPen pen(Qt::black, CurvePenWidth(pass.options));
  // A curve's row is held at or above curveFloor on screen (the smaller y wins) before clamping;
  // temperature maps without that floor.
  auto rows = [&l](int (*scale)(const ChartLayout&, double)) {
    return [&l, scale](double v) { return ClampDrawCoord(std::min(scale(l, v), l.curveFloor)); };
  };
  if (c.pulse) {
    pen.setColor(Qt::yellow);
    DrawLines(painter, LightCurve(t, l, r, [&](int i) -> OptionalValue { return s.Pulse[i]; }, rows(PulseToY)), pen);
  }
  if (c.power) {
    pen.setColor(Qt::cyan);
    DrawLines(painter, LightCurve(t, l, r, [&](int i) -> OptionalValue { return s.Power[i]; }, rows(PowerToY)), pen);
  }
  if (c.temperature) {
    pen.setColor(Qt::red);
    auto valueAt = [&](int i) -> OptionalValue {
      // Readings that TemperatureRecorded rejects count as missing and split the curve.
      if (!TemperatureRecorded(s.Temperature[i])) return std::nullopt;
      return s.Temperature[i];
    };
    DrawLines(painter, LightCurve(t, l, r, valueAt, [&l](double v) { return ClampDrawCoord(TemperatureToY(l, v)); }),
              pen);
  }
  if (c.speed) {
    pen.setColor(Qt::cyan);
    DrawLines(painter, LightCurve(t, l, r, [&](int i) -> OptionalValue { return s.Speed[i]; }, rows(SpeedToY)), pen);
  }
}

void DrawComparisonLegend(QPainter& painter, const ProfilePass& pass, const ComparisonTour& t) {
  PaintDisplayList(painter, ComparisonLegendItems(pass, t));
}

}  // namespace alt
