// The year chart: per day distance, climb, time, average speed and average heart rate, as dots
// (2D) or as ribbons one behind the other on a floor before a back wall (3D).
#include <QPolygon>
#include <array>
#include <functional>

#include "balance/balance_ranges.h"
#include "balance/balance_series.h"
#include "balance/charts/balance_chart.h"
#include "balance/charts/balance_paint.h"
#include "platform/number_format.h"

namespace alt {
namespace {

using namespace balance_paint;
using namespace balance_colours;

// Seconds in a day: the time series divides by this, so a full 24 h day would fill the whole span.
constexpr double kDaySeconds = 86400;

// One series of the year chart: its switch, colour, value, scale and lift.
struct YearSeries {
  bool on;
  QColor colour;
  // Reads this series' number from a day; values that are not positive are not drawn.
  std::function<double(const YearDay&)> value;
  double scale;    // px per unit
  int lift;        // px the series is drawn higher
  int depth;       // of its ribbon in the 3D style
  // The text written beside a point when values are shown.
  std::function<std::string(const YearDay&)> text;
};

// Hours are not padded and minutes are padded to two digits: 5430 s gives "1:30" and 36000 s gives
// "10:00".
std::string HoursMinutes(long long seconds) {
  const long long minutes = seconds / 60 % 60;
  return std::to_string(seconds / 3600) + ":" + (minutes < 10 ? "0" : "") + std::to_string(minutes);
}

// Series in drawing order from the back (3D) and their scales.
std::array<YearSeries, 5> SeriesOf(const BalanceOptions& o, int h, AxisRange shared, AxisRange climb) {
  // The span is h − 230 in 3D and h − 170 in 2D. With h = 600 in 2D and a shared top of 200, this
  // gives 2.15 px per km or per beat. Pulse and distance share one scale. Climb has its own
  // shorter span and is lifted about 110 px. Depths fall from 32 to 0 from back to front, so the
  // front series sits lowest in depth.
  const bool d3 = o.threeD;
  const double span = d3 ? h - 230 : h - 170;
  const double climbSpan = d3 ? h - 300 : h - 280;
  auto whole = [](double v) { return std::to_string(static_cast<long long>(v)); };
  return {{
      {o.pulse, kRed, [](const YearDay& d) { return double(d.pulse); }, span / shared.top, 0, 32,
       [whole](const YearDay& d) { return whole(d.pulse); }},
      {o.climb, kSilver, [](const YearDay& d) { return double(d.climb); }, climbSpan / climb.top, d3 ? 112 : 110, 24,
       [whole](const YearDay& d) { return whole(double(d.climb)); }},
      {o.km, kTeal, [](const YearDay& d) { return d.distance; }, span / shared.top, 0, 16,
       [](const YearDay& d) { return formatFixed(d.distance, 1); }},
      {o.time, kInk, [](const YearDay& d) { return double(d.seconds); }, span / kDaySeconds, 0, 8,
       [](const YearDay& d) { return HoursMinutes(d.seconds); }},
      {o.speed, kBlue, [](const YearDay& d) { return d.speed; }, span / kYearSpeedTop, d3 ? 40 : 0, 0,
       [](const YearDay& d) { return formatFixed(d.speed, 1); }},
  }};
}

// Labels from 0 to `top` every `step` at the y a value of the scale has; a tick left of `x`.
void AxisLabels(QPainter& p, int x, int y0, double scale, long long top, long long step, const QColor& colour,
                bool rightAligned, int tick = 0) {
  // The first label is one step above y0, so none is written at zero. A tick is drawn only when
  // `tick` is nonzero; it starts 2 px from x and runs right for right-aligned text and left
  // otherwise.
  const QFont font = Font(7);
  const int half = QFontMetrics(font).height() / 2;
  for (long long v = step; v <= top; v += step) {
    const int y = Rounded(y0 - v * scale);
    if (tick) {
      p.setPen(kInk);
      p.drawLine(x + (rightAligned ? 2 : -2), y, x + (rightAligned ? 2 + tick : -2 - tick), y);
    }
    Write(p, QPoint(x, y - half), std::to_string(v), colour, font, rightAligned);
  }
}

// Draws the floor parallelogram and then the back wall, a rectangle shifted 45 px right and up
// with height h − 230. The wall gets grid lines every half step: with step 50 they fall at 25, 50,
// 75, …. The increment of at least 1 keeps the loop moving when the step is 1 or 0.
void Frame3D(QPainter& p, const BalanceFrame& f, AxisRange shared) {
  const int y0 = f.BaseY(), left = f.PlotLeft(), right = f.PlotRight();
  const int top = y0 - (f.height - 230);
  p.setPen(kGrey);
  p.setBrush(QColor(230, 230, 230));
  p.drawPolygon(QPolygon({QPoint(left, y0), QPoint(right, y0), QPoint(right + 45, y0 - 45), QPoint(left + 45, y0 - 45)}));
  p.setBrush(QColor(245, 245, 245));
  p.drawRect(QRect(QPoint(left + 45, top - 45), QPoint(right + 45, y0 - 45)));
  p.setBrush(Qt::NoBrush);
  p.setPen(kSilver);
  const double scale = (f.height - 230.0) / shared.top;
  for (long long v = shared.step / 2; v <= shared.top; v += std::max<long long>(1, shared.step / 2)) {
    const int y = Rounded(y0 - 45 - v * scale);
    p.drawLine(left + 45, y, right + 45, y);
  }
}

// The hour scale converts the px-per-second scale to px per hour: with h = 600 that is 370/24 ≈
// 15.4 px per hour, with labels every 2 h up to 24. The speed and climb scales are raised by 40
// and 112 px to match the lifts those series get in 3D.
void Axes3D(QPainter& p, const BalanceFrame& f, const BalanceOptions& o, AxisRange shared, AxisRange climb) {
  const int y0 = f.BaseY(), right = f.PlotRight(), h = f.height;
  const QFont font = Font(8);
  AxisLabels(p, 30, y0, (h - 230.0) / kDaySeconds * 3600, 24, 2, kInk, true);
  Write(p, QPoint(30, h - 95), "h", kInk, font, true);
  AxisLabels(p, 60, y0, (h - 230.0) / shared.top, shared.top, shared.step, kInk, true);
  Write(p, QPoint(60, h - 95), "AVP", kRed, font, true);
  Write(p, QPoint(60, h - 110), "km", kTeal, font, true);
  if (o.speed) {
    AxisLabels(p, right + 67, y0 - 40, (h - 230.0) / kYearSpeedTop, kYearSpeedTop, 5, kBlue, false);
    Write(p, QPoint(right + 67, h - 95), "AVT", kBlue, font);
  }
  if (o.climb) {
    AxisLabels(p, right + 105, y0 - 112, (h - 300.0) / climb.top, climb.top, climb.step, kSilver, false);
    Write(p, QPoint(right + 105, h - 95), "hm", kSilver, font);
  }
}

// Dotted grid lines at each shared step, drawn with the same ink-tick-then-dotted pattern as the
// day chart. The climb labels start 110 px up, matching the climb series' lift in 2D. The hour
// labels appear only when the time series is on.
void Axes2D(QPainter& p, const BalanceFrame& f, const BalanceOptions& o, AxisRange shared, AxisRange climb) {
  const int y0 = f.BaseY(), left = f.PlotLeft(), right = f.PlotRight(), h = f.height;
  const QFont font = Font(8);
  const double scale = (h - 170.0) / shared.top;
  for (long long v = shared.step; v <= shared.top; v += shared.step) {
    const int y = Rounded(y0 - v * scale);
    p.setPen(kInk);
    p.drawLine(40, y, 50, y);
    QPen dotted(kSilver);
    dotted.setStyle(Qt::DotLine);
    p.setPen(dotted);
    p.drawLine(51, y, right, y);
  }
  AxisLabels(p, 38, y0, scale, shared.top, shared.step, kInk, true);
  Write(p, QPoint(38, h - 95), "AVP", kRed, font, true);
  Write(p, QPoint(38, y0 - (h - 170) - 30), "km", kTeal, font, true);
  if (o.time) AxisLabels(p, left + 25, y0, (h - 170.0) / kDaySeconds * 3600, 24, 2, kInk, false);
  if (o.speed) {
    AxisLabels(p, right + 4, y0, (h - 170.0) / kYearSpeedTop, kYearSpeedTop, 5, kBlue, false);
    Write(p, QPoint(right + 4, h - 95), "AVT", kBlue, font);
  }
  if (o.climb) {
    AxisLabels(p, right + 40, y0 - 110, (h - 280.0) / climb.top, climb.top, climb.step, kSilver, false);
    Write(p, QPoint(right + 40, h - 95), "hm", kSilver, font);
  }
}

// Slot s shows days[s − 1]. Days not counted and values that are not positive are skipped. The y
// is baseY − v·scale − lift.
void Series2D(QPainter& p, const BalanceFrame& f, const std::vector<YearDay>& days, const YearSeries& s, bool values) {
  const QFont font = Font(7);
  for (int slot = 1; slot <= static_cast<int>(days.size()); ++slot) {
    const YearDay& d = days[slot - 1];
    const double v = s.value(d);
    if (!d.counted || !(v > 0)) continue;
    const int x = f.SlotX(slot), y = Rounded(f.BaseY() - v * s.scale) - s.lift;
    Dot(p, x, y, s.colour);
    if (values) Write(p, QPoint(x + 2, y - 20), s.text(d), s.colour, font);
  }
}

// Consecutive days with a value are joined; a day alone stands as a short upright piece.
void Series3D(QPainter& p, const BalanceFrame& f, const std::vector<YearDay>& days, const YearSeries& s, bool values) {
  const QFont font = Font(7);
  const QColor outline = s.colour.darker(140);
  auto at = [&](int slot) {
    const double v = s.value(days[slot - 1]);
    return QPoint(f.SlotX(slot), Rounded(f.BaseY() - v * s.scale) - s.lift);
  };
  auto has = [&](int slot) {
    return slot >= 1 && slot <= static_cast<int>(days.size()) && days[slot - 1].counted && s.value(days[slot - 1]) > 0;
  };
  for (int slot = 1; slot <= static_cast<int>(days.size()); ++slot) {
    if (!has(slot)) continue;
    const QPoint here = at(slot);
    if (has(slot + 1)) Ribbon(p, here, at(slot + 1), s.depth, s.colour, outline);
    else if (!has(slot - 1)) Ribbon(p, here, here, s.depth, s.colour, outline);
    if (values) Write(p, QPoint(here.x() + s.depth + 10, here.y() - s.depth - 14), s.text(days[slot - 1]), s.colour, font);
  }
}

}  // namespace

// The shared pulse/distance scale comes from the largest distance-or-pulse value of the year, and
// climb gets its own scale. The frame and axes are drawn before the month blocks and series, and
// markers, title, summary and credit go on top.
BalanceDrawing DrawYearBalance(const BalanceInput& in, bool onScreen) {
  BalanceDrawing out;
  out.image = Blank(in);
  if (out.image.isNull()) return out;
  QPainter p(&out.image);
  const BalanceOptions& o = in.options;
  const BalanceFrame frame{in.width, in.height, o.threeD, in.range};
  const std::vector<YearDay> days = YearDays(*in.record, in.range);
  const YearLargest largest = LargestOfYear(days);
  const AxisRange shared = YearAxisRange(largest.distanceOrPulse);
  const AxisRange climb = YearClimbRange(largest.climb);
  const auto series = SeriesOf(o, in.height, shared, climb);
  if (o.threeD) {
    Frame3D(p, frame, shared);
    Axes3D(p, frame, o, shared, climb);
  } else {
    Axes2D(p, frame, o, shared, climb);
  }
  MonthBlocks(p, in.range, in.height, [&frame](int slot) { return frame.SlotX(slot); });
  for (const YearSeries& s : series) {
    if (!s.on) continue;
    if (o.threeD) Series3D(p, frame, days, s, o.values);
    else Series2D(p, frame, days, s, o.values);
  }
  if (o.markers) Markers(p, in, [&frame](int slot) { return frame.SlotX(slot); });
  Title(p, BalanceChart::Year, in, 50);
  out.summary = TourSummary(YearChartSums(*in.record, in.range.first, in.range.end), in.range);
  if (onScreen) Summary(p, out.summary, in.width, in.height);
  Credit(p, in.width, in.height);
  return out;
}

}  // namespace alt
