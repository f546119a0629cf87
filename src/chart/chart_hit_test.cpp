#include "chart/chart_hit_test.h"

#include <algorithm>
#include <cmath>

#include "chart/curve_values.h"
#include "model/tour_length.h"

namespace alt {
namespace {

// The stretch never goes below this, so an altitude under the pointer is always defined.
constexpr double kSmallestStretch = 0.01;

}  // namespace

ChartHitTest::ChartHitTest(const ChartLayout& layout, const TProfile& profile)
    : layout_(layout), profile_(profile), last_(std::clamp(profile.LastIndex, 0, kProfileSlots - 1)) {
  // Positions only grow in any tour the program made; a damaged or hand-edited one falls back
  // to walking the points, which still finds the first point as the search defines it.
  for (int i = 1; i <= last_ && sorted_; ++i) sorted_ = !(positionOf(i) < positionOf(i - 1));
}

double ChartHitTest::positionAtX(int x) const {
  if (!(layout_.xScale > 0)) return layout_.windowStart;
  return (x - kPlotLeft) / layout_.xScale + layout_.windowStart;
}

double ChartHitTest::altitudeAtY(int y) const {
  const double sf = std::max(layout_.SF, kSmallestStretch);
  return (layout_.H - layout_.M - 20 - y + layout_.startOffset) / sf;
}

std::int32_t ChartHitTest::elapsedOf(int i) const {
  return ElapsedSeconds(profile_.series.DaySeconds[i], layout_.tourStartSeconds);
}

double ChartHitTest::positionOf(int i) const {
  return layout_.timeAxis ? static_cast<double>(elapsedOf(i)) : profile_.series.Distance[i];
}

int ChartHitTest::linearSearch(double position) const {
  for (int i = 0; i <= last_; ++i) {
    if (positionOf(i) >= position) return i;
  }
  return last_ + 1;
}

int ChartHitTest::binarySearch(double position) const {
  int low = 0, high = last_ + 1;  // the answer lies in [low, high]
  while (low < high) {
    const int mid = low + (high - low) / 2;
    if (positionOf(mid) >= position) {
      high = mid;
    } else {
      low = mid + 1;
    }
  }
  return low;
}

std::optional<int> ChartHitTest::firstPointFrom(double position) const {
  if (std::isnan(position)) return std::nullopt;
  const int i = sorted_ ? binarySearch(position) : linearSearch(position);
  if (i > last_) return std::nullopt;
  return i;
}

int ChartHitTest::pointAt(double position) const { return firstPointFrom(position).value_or(last_); }

double ChartHitTest::gradientAt(int i) const {
  if (i <= 0 || i > last_) return 0;
  const double g = SeriesGradient(profile_.series, i - 1, i);
  return std::isfinite(g) ? g : 0;
}

double ChartHitTest::tourEnd() const {
  return layout_.timeAxis ? static_cast<double>(elapsedOf(last_)) : TourLength(profile_);
}

EditorTarget ChartHitTest::editorTargetAt(int x) const {
  EditorTarget target;
  target.timeAxis = layout_.timeAxis;
  const double position = std::nearbyint(positionAtX(x));
  target.position = std::isfinite(position) ? std::max(0.0, position) : 0.0;
  // A position of 0 has always meant "open without a selection".
  if (target.position > 0) target.pointIndex = firstPointFrom(target.position).value_or(-1);
  return target;
}

}  // namespace alt
