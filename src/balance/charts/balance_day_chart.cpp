// The day chart: the personal values of each day (weight, temperature, resting heart rate,
// weather, mood), each series joined from one day with a value to the next.
#include <QPolygon>
#include <array>
#include <cmath>
#include <functional>
#include <optional>

#include "balance/balance_series.h"
#include "balance/charts/balance_chart.h"
#include "balance/charts/balance_paint.h"
#include "diary/balance_sums.h"
#include "platform/number_format.h"

namespace alt {
namespace {

using namespace balance_paint;
using namespace balance_colours;

// One day series as it is drawn: its on switch, its fill colour, and an outline colour that only
// the 3D ribbon uses.
struct DayStyle {
  DaySeries series;
  bool on;
  QColor colour;
  QColor outline;  // of the 3D ribbon
};

// From the back to the front.
std::array<DayStyle, kDaySeriesCount> Styles(const BalanceOptions& o) {
  // The array order is the drawing order, so Weight is painted last and lies on top of the others.
  // Mood and Temperature swap ink and silver outlines in 3D; in 2D each outline equals its fill.
  return {{{DaySeries::Mood, o.mood, kInk, o.threeD ? kSilver : kInk},
           {DaySeries::Weather, o.weather, kTeal, kTeal.darker(140)},
           {DaySeries::RestingPulse, o.resting, kRed, kRed.darker(140)},
           {DaySeries::Temperature, o.temperature, kSilver, o.threeD ? kInk : kSilver},
           {DaySeries::Weight, o.weight, kBlue, kBlue.darker(140)}}};
}

// In 3D, resting pulse and temperature round with trunc(y + 0.5), while every other case rounds
// half to even: y = 120.5 gives 121 with the first and 120 with Rounded.
int ValueY(DaySeries s, double v, int height, bool threeD) {
  const double y = DaySeriesY(s, v, height, threeD);
  const bool truncated = threeD && (s == DaySeries::RestingPulse || s == DaySeries::Temperature);
  return truncated ? static_cast<int>(std::trunc(y + 0.5)) : Rounded(y);
}

// Mood and weather are shown inverted as 6 − v, truncated to a whole number, so a stored 1 reads 5
// and a stored 6 reads 0. Other series are rounded half to even.
std::string ValueText(DaySeries s, double v) {
  if (s == DaySeries::Mood || s == DaySeries::Weather) return std::to_string(6 - static_cast<int>(v));
  return std::to_string(Rounded(v));
}

// Walks slots 1 … Slots() of the range and skips any slot with no diary day or no value for the
// series. `previous` is not reset on a skip, so each value is joined to the last value found,
// which bridges gaps of any length.
void Series(QPainter& p, const BalanceInput& in, const BalanceFrame& f, const DayStyle& style) {
  const bool d3 = in.options.threeD;
  const int depth = DaySeriesDepth(style.series);
  const QFont font = Font(7);
  std::optional<QPoint> previous;
  for (int slot = 1; slot <= in.range.Slots(); ++slot) {
    const DayEntry* day = DayOfRange(*in.record, in.range, slot);
    const auto v = day ? DaySeriesValue(*day, style.series, d3) : std::nullopt;
    if (!v) continue;
    const QPoint here(f.SlotX(slot), ValueY(style.series, *v, in.height, d3));
    // The first value has no predecessor, so `from` equals `here`: the 2D line collapses to a
    // point under its dot, and the ribbon collapses to a single 8 px diagonal.
    const QPoint from = previous.value_or(here);
    if (d3) {
      Ribbon(p, from, here, depth, style.colour, style.outline);
    } else {
      p.setPen(style.colour);
      p.drawLine(from, here);
      Dot(p, here.x(), here.y(), style.colour);
    }
    if (in.options.values) {
      // In 3D the text is pushed right and up by the series depth, so it sits beside that series'
      // ribbon rather than at the floor position.
      const QPoint at = d3 ? QPoint(here.x() + depth + 10, here.y() - depth - 14) : QPoint(here.x() + 2, here.y() - 20);
      Write(p, at, ValueText(style.series, *v), style.colour, font);
    }
    previous = here;
  }
}

// Writes v = from, from + step, … up to and including `to` at y(v), raised by half the font height
// so the text is centred on that y. Every caller passes a positive constant step.
void Labels(QPainter& p, int x, int from, int to, int step, const std::function<int(int)>& y, const QColor& colour,
            bool rightAligned) {
  const QFont font = Font(7);
  const int half = QFontMetrics(font).height() / 2;
  for (int v = from; v <= to; v += step) Write(p, QPoint(x, y(v) - half), std::to_string(v), colour, font, rightAligned);
}

// The resting pulse grid (25 … 100 every 5) is always drawn: a short ink tick at x 45–50 and a
// dotted silver line out to the plot's right edge. The weight and temperature scales appear only
// when their series is switched on.
void Axes2D(QPainter& p, const BalanceInput& in, const BalanceFrame& f) {
  const int h = in.height, right = f.PlotRight();
  const BalanceOptions& o = in.options;
  const QFont font = Font(8);
  // A factory: for a series it returns a function that maps an axis value to its rounded 2D y.
  auto y = [h](DaySeries s) { return [s, h](int v) { return Rounded(DaySeriesY(s, v, h, false)); }; };
  const auto restingY = y(DaySeries::RestingPulse);
  for (int v = 25; v <= 100; v += 5) {
    p.setPen(kInk);
    p.drawLine(45, restingY(v), 50, restingY(v));
    QPen dotted(kSilver);
    dotted.setStyle(Qt::DotLine);
    p.setPen(dotted);
    p.drawLine(51, restingY(v), right, restingY(v));
  }
  Labels(p, 40, 25, 100, 5, restingY, kRed, true);
  Write(p, QPoint(38, h - 95), "P/Min", kRed, font, true);
  if (o.weight) {
    const auto weightY = y(DaySeries::Weight);
    Labels(p, 80, 40, 130, 10, weightY, kBlue, true);
    Write(p, QPoint(80, weightY(130) - 30), "kg", kBlue, font, true);
  }
  if (o.temperature) {
    const auto temperatureY = y(DaySeries::Temperature);
    Labels(p, right - 10, -25, 60, 5, temperatureY, kSilver, true);
    Write(p, QPoint(right - 10, temperatureY(60) - 30), "°C", kSilver, font, true);
  }
  // Scale label n is placed at the y of a stored value of 6 − n, which matches ValueText's
  // inversion. A point labelled 5 therefore lies level with axis label 5.
  Labels(p, right + 40, 1, 6, 1, [h](int n) { return Rounded(DaySeriesY(DaySeries::Weather, 6 - n, h, false)); }, kInk,
         false);
  Write(p, QPoint(right + 40, h - 95), "STI", kInk, font);
  Write(p, QPoint(right + 40, h - 115), "WE", kTeal, font);
}

// The floor is a parallelogram whose back edge is shifted 45 px right and 45 px up. Resting pulse
// grid lines (20 … 100 every 10) climb the left side and then run along the back at that offset.
// They use ValueY, so they are rounded the same way as the plotted pulse points.
void Axes3D(QPainter& p, const BalanceInput& in, const BalanceFrame& f) {
  const int h = in.height, right = f.PlotRight(), left = f.PlotLeft();
  const int y0 = f.BaseY();
  const QFont font = Font(8);
  p.setPen(kGrey);
  p.setBrush(QColor(230, 230, 230));
  p.drawPolygon(QPolygon({QPoint(left, y0), QPoint(right, y0), QPoint(right + 45, y0 - 45), QPoint(left + 45, y0 - 45)}));
  p.setBrush(Qt::NoBrush);
  const auto restingY = [h](int v) { return ValueY(DaySeries::RestingPulse, v, h, true); };
  p.setPen(kSilver);
  for (int v = 20; v <= 100; v += 10) {
    p.drawLine(left, restingY(v), left + 45, restingY(v) - 45);
    p.drawLine(left + 45, restingY(v) - 45, right + 45, restingY(v) - 45);
  }
  Labels(p, 60, 20, 100, 10, restingY, kRed, true);
  Write(p, QPoint(60, restingY(100) - 40), "RH", kRed, font, true);
  Labels(p, 30, 40, 130, 10, [h](int v) { return Rounded(DaySeriesY(DaySeries::Weight, v, h, true)); }, kBlue, true);
  Write(p, QPoint(30, h - 95), "kg", kBlue, font, true);
  // The temperature labels use their own linear map: with h = 600, −25 °C lands at y 435 and 60 °C
  // at y 65.
  Labels(p, right + 67, -25, 60, 5, [h](int v) { return Rounded(h - 100 - (v + 40) * (h - 230.0) / 85); }, kSilver,
         false);
  Write(p, QPoint(right + 67, h - 95), "°C", kSilver, font);
  // Weather label n sits at h − 100 − (n + 0.5)·(h − 200)/6: with h = 600, label 1 is at y 400 and
  // label 6 at y 67.
  Labels(p, right + 90, 1, 6, 1, [h](int n) { return Rounded(h - 100 - (n + 0.5) * (h - 200.0) / 6); }, kInk, false);
  Write(p, QPoint(right + 90, h - 95), "STI", kInk, font);
  Write(p, QPoint(right + 90, h - 120), "WE", kTeal, font);
}

}  // namespace

// Returns a drawing with a null image when Blank refuses the input, because there is no record or
// the size is too small. Otherwise it paints in this order: axes, month frame, series from back to
// front, markers, title, optional summary box and credit. Later steps paint over earlier ones.
BalanceDrawing DrawDayDetails(const BalanceInput& in, bool onScreen) {
  BalanceDrawing out;
  out.image = Blank(in);
  if (out.image.isNull()) return out;
  QPainter p(&out.image);
  const BalanceFrame frame{in.width, in.height, in.options.threeD, in.range};
  if (in.options.threeD) Axes3D(p, in, frame);
  else Axes2D(p, in, frame);
  MonthBlocks(p, in.range, in.height, [&frame](int slot) { return frame.SlotX(slot); });
  for (const DayStyle& style : Styles(in.options)) {
    if (style.on) Series(p, in, frame, style);
  }
  if (in.options.markers) Markers(p, in, [&frame](int slot) { return frame.SlotX(slot); });
  Title(p, BalanceChart::Day, in, 50);
  // The summary is always computed and returned, even when it is not painted because the picture
  // is not for the screen.
  out.summary = DetailSummary(DayDetailSums(*in.record, in.range.first, in.range.end), in.range);
  if (onScreen) Summary(p, out.summary, in.width, in.height);
  Credit(p, in.width, in.height);
  return out;
}

}  // namespace alt
