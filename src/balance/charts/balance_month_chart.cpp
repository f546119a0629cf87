// The month chart: per month the distance, climb, time and average speed as bars side by side,
// optionally beside or behind the same bars of a comparison year.
#include <algorithm>
#include <array>
#include <cmath>

#include "balance/balance_ranges.h"
#include "balance/charts/balance_chart.h"
#include "balance/charts/balance_paint.h"
#include "diary/balance_sums.h"
#include "platform/number_format.h"

namespace alt {
namespace {

using namespace balance_paint;
using namespace balance_colours;

// Each value is both the bar's position inside a month's group and its index into the colour
// arrays. BarValue treats any index from 3 upward as speed.
enum Bar { kDistance = 0, kClimb = 1, kTime = 2, kSpeed = 3 };

// Axis ranges for the bars that have one. Speed has no range here: it uses a fixed 0.02 of the
// span per unit.
struct MonthScales {
  AxisRange distance, time, climb;
  double span = 0;  // H − 180
};

double BarValue(const TourSums& m, int bar) {
  switch (bar) {
    case kDistance: return m.distance;
    case kClimb: return static_cast<double>(m.climb);
    case kTime: return static_cast<double>(m.seconds);
    default: return m.MeanSpeed();
  }
}

// Non-positive and NaN values give no bar. Otherwise the bar is v·span/top: with span 420 and a
// distance top of 1000, 250 km gives 105 px. For speed the bar is v·span·0.02, so 50 fills the
// whole span.
int BarHeight(const MonthScales& s, int bar, double v) {
  if (!(v > 0)) return 0;
  switch (bar) {
    case kDistance: return Rounded(v * s.span / s.distance.top);
    case kClimb: return Rounded(v * s.span / s.climb.top);
    case kTime: return Rounded(v * s.span / s.time.top);
    default: return Rounded(v * s.span * 0.02);
  }
}

// Time is stored in seconds and shown as whole hours, truncated (5400 s shows as 1). Climb is
// shown whole, distance with no decimals and speed with one decimal.
std::string BarText(int bar, double v) {
  if (bar == kTime) return std::to_string(static_cast<long long>(v / 3600));
  if (bar == kClimb) return std::to_string(static_cast<long long>(v));
  return formatFixed(v, bar == kSpeed ? 1 : 0);
}

// Takes the largest value of each quantity over months [first, end) of both records, so the two
// years share one scale. Months are 1-based, hence the index m − 1. Distance is rounded before it
// is compared.
MonthScales ScalesOf(const MonthChartSums& a, const MonthChartSums* b, const BalanceMonths& range, int height) {
  double distance = 0, time = 0, climb = 0;
  // The comparison pointer may be null, and is then skipped.
  for (const MonthChartSums* sums : {&a, b}) {
    if (!sums) continue;
    for (int m = range.first; m < range.end; ++m) {
      const TourSums& s = sums->months[m - 1];
      distance = std::max(distance, std::round(s.distance));
      time = std::max(time, static_cast<double>(s.seconds));
      climb = std::max(climb, static_cast<double>(s.climb));
    }
  }
  return {MonthDistanceRange(distance), MonthTimeRange(time), MonthClimbRange(climb), height - 180.0};
}

// `single` is used without a comparison. `current` and `other` are used for the two years when
// comparing.
struct BarColours {
  std::array<QColor, 4> single{kNavy, kSilver, kMaroon, kLightYellow};
  std::array<QColor, 4> current{kNavy, kGrey, kMaroon, kYellow};
  std::array<QColor, 4> other{kBlue, kSilver, kOrange, kLightYellow};
};

// Skips zero or negative heights and empty widths. The rectangle stops one pixel before `right`,
// so neighbouring bars do not overlap.
void Bar(QPainter& p, int left, int right, int y0, int height, const QColor& colour) {
  if (height <= 0 || right <= left) return;
  p.setPen(kInk);
  p.setBrush(colour);
  p.drawRect(QRect(QPoint(left, y0 - height), QPoint(right - 1, y0)));
  p.setBrush(Qt::NoBrush);
}

// An 8 × 8 colour swatch with the unit written 11 px to its right.
void Legend(QPainter& p, int x, int y, const char* unit, const QColor& colour) {
  p.setPen(kInk);
  p.setBrush(colour);
  p.drawRect(x, y, 8, 8);
  p.setBrush(Qt::NoBrush);
  Write(p, QPoint(x + 11, y - 2), unit, kInk, Font(8));
}

// Labels run from one step up to the range's top at y0 − v·span/top, so the top label sits exactly
// at the tallest possible bar. Time labels are divided by 3600 to show hours. Speed labels use the
// same 0.02 factor as BarHeight.
void Axes(QPainter& p, const MonthBars& bars, const MonthScales& s, bool speed) {
  const int y0 = bars.BaseY(), right = bars.BarX(bars.range.Months() * bars.BarsPerMonth());
  const QFont font = Font(7);
  const int half = QFontMetrics(font).height() / 2;
  auto labels = [&](int x, const AxisRange& r, double divisor, bool rightAligned) {
    for (long long v = r.step; v <= r.top; v += r.step) {
      const int y = Rounded(y0 - v * s.span / r.top);
      Write(p, QPoint(x, y - half), std::to_string(static_cast<long long>(v / divisor)), kInk, font, rightAligned);
    }
  };
  labels(60, s.distance, 1, true);
  Legend(p, 30, y0 - static_cast<int>(s.span) - 30, "km", kNavy);
  labels(right + 70, s.time, 3600, false);
  Legend(p, right + 70, y0 - static_cast<int>(s.span) - 30, "h", kMaroon);
  labels(right + 40, s.climb, 1, false);
  Legend(p, right + 40, y0 - static_cast<int>(s.span) - 45, "hm", kSilver);
  if (speed) {
    for (int v = 10; v <= kMonthSpeedTop; v += 10) {
      Write(p, QPoint(25, Rounded(y0 - v * s.span * 0.02) - half), std::to_string(v), kInk, font, true);
    }
    Legend(p, 5, y0 - static_cast<int>(s.span) - 45, "AV", kLightYellow);
  }
}

}  // namespace

// Comparison mode needs both the option and a comparison record. Bar k = m·BarsPerMonth + b fills
// the space between BarX(k) and BarX(k + 1).
BalanceDrawing DrawMonthBalance(const BalanceInput& in, bool onScreen) {
  BalanceDrawing out;
  out.image = Blank(in);
  if (out.image.isNull()) return out;
  QPainter p(&out.image);
  const BalanceOptions& o = in.options;
  const bool compare = o.comparison && in.comparison;
  const MonthBars bars{in.width, in.height, in.range, o.monthSpeed};
  const MonthChartSums sums = MonthSums(*in.record, in.range.first, in.range.end);
  MonthChartSums other;
  if (compare) other = MonthSums(*in.comparison, in.range.first, in.range.end);
  const MonthScales scales = ScalesOf(sums, compare ? &other : nullptr, in.range, in.height);
  Axes(p, bars, scales, o.monthSpeed);
  const BarColours colours;
  const QFont font = Font(7);
  const int y0 = bars.BaseY();
  for (int m = 0; m < in.range.Months(); ++m) {
    for (int b = 0; b < bars.BarsPerMonth(); ++b) {
      const int k = m * bars.BarsPerMonth() + b;
      const int left = bars.BarX(k), right = bars.BarX(k + 1);
      const double v = BarValue(sums.months[in.range.first + m - 1], b);
      const int height = BarHeight(scales, b, v);
      if (!compare) {
        Bar(p, left, right, y0, height, colours.single[b]);
      } else {
        const double w = BarValue(other.months[in.range.first + m - 1], b);
        const int otherHeight = BarHeight(scales, b, w);
        // When overlaying, the taller bar is drawn first so the shorter one stays visible in
        // front. With equal heights, the comparison bar ends up on top.
        if (o.absolute) {
          // the taller bar behind, the shorter in front
          if (height >= otherHeight) {
            Bar(p, left, right, y0, height, colours.current[b]);
            Bar(p, left, right, y0, otherHeight, colours.other[b]);
          } else {
            Bar(p, left, right, y0, otherHeight, colours.other[b]);
            Bar(p, left, right, y0, height, colours.current[b]);
          }
        } else {
          // When side by side, the bar's width is halved: the current year on the left, the
          // comparison on the right.
          const int middle = (left + right) / 2;
          Bar(p, left, middle, y0, height, colours.current[b]);
          Bar(p, middle, right, y0, otherHeight, colours.other[b]);
        }
      }
      // Only the current year's value is written, 14 px above its own bar.
      if (o.values && v > 0) Write(p, QPoint(left + 1, y0 - height - 14), BarText(b, v), kInk, font);
    }
  }
  // Slot x here is slot·SlotWidth + 70, rounded half to even.
  MonthBlocks(p, in.range, in.height, [&bars](int slot) { return Rounded(slot * bars.SlotWidth() + 70); });
  if (o.markers) Markers(p, in, [&bars](int slot) { return Rounded(slot * bars.SlotWidth() + 70); });
  Title(p, BalanceChart::Month, in, 65);
  // The comparison total is passed only in comparison mode.
  out.summary = TourSummary(sums.total, in.range, compare ? &other.total : nullptr);
  if (onScreen) Summary(p, out.summary, in.width, in.height);
  Credit(p, in.width, in.height);
  return out;
}

}  // namespace alt
