#include "chart/coordinate_buffer.h"

#include <algorithm>

namespace alt {
namespace {

int LastPoint(const TProfile& profile) {
  const int size = static_cast<int>(std::min(profile.series.Distance.size(), profile.series.Altitude.size()));
  return std::min(profile.LastIndex, size - 1);
}

double Position(const TProfile& profile, const ChartLayout& layout, int i) {
  if (!layout.timeAxis) return profile.series.Distance[i];
  return ElapsedSeconds(profile.series.DaySeconds[i], layout.tourStartSeconds);
}

int SurfaceCode(std::uint16_t code) { return code >= 1 && code <= 4 ? code : 0; }

// Gathers consecutive points into pixel columns. The open column and the heights of its top and
// bottom points are kept here rather than looked up in the buffer for every point.
class ColumnGatherer {
 public:
  explicit ColumnGatherer(std::vector<PointColumn>& columns) : columns_(columns) {}
  ~ColumnGatherer() {
    if (open_) columns_.push_back(column_);
  }

  void add(int x, int i, int y) {
    if (open_ && column_.x == x) {
      column_.last = i;
      if (y < topY_) {
        topY_ = y;
        column_.top = i;
      }
      if (y > bottomY_) {
        bottomY_ = y;
        column_.bottom = i;
      }
      return;
    }
    if (open_) columns_.push_back(column_);
    open_ = true;
    column_ = {x, i, i, i, i};
    topY_ = bottomY_ = y;
  }

 private:
  std::vector<PointColumn>& columns_;
  PointColumn column_;
  bool open_ = false;
  int topY_ = 0, bottomY_ = 0;
};

void Size(CoordinateBuffer& b) {
  b.columns.clear();
  if (b.x.size() == static_cast<std::size_t>(kProfileSlots)) return;
  b.x.assign(kProfileSlots, 0);
  b.y.assign(kProfileSlots, 0);
  b.surface.assign(kProfileSlots, 0);
}

}  // namespace

std::array<int, 4> KeptPoints(const CoordinateBuffer& b, int first, int last) {
  int top = first, bottom = first;
  for (int k = first + 1; k <= last; ++k) {
    if (b.y[k] < b.y[top]) top = k;
    if (b.y[k] > b.y[bottom]) bottom = k;
  }
  if (top <= bottom) return {first, top, bottom, last};
  return {first, bottom, top, last};
}

std::array<int, 4> KeptPoints(const PointColumn& c) {
  if (c.top <= c.bottom) return {c.first, c.top, c.bottom, c.last};
  return {c.first, c.bottom, c.top, c.last};
}

int FirstDrawnIndex(const TProfile& profile, const ChartLayout& layout) {
  const int last = LastPoint(profile);
  int i = 0;
  while (i <= last && Position(profile, layout, i) < layout.windowStart) ++i;
  return i;
}

namespace {

// The points of the window from b.first on, `position(i)` giving point i's place on the axis; the
// axis is chosen once per drawing rather than per point. Separate passes keep each loop small:
// the pixel mapping then runs without stalls on the column bookkeeping.
template <typename Position>
void FillWindow(const TProfile& profile, const ChartLayout& shared, CoordinateBuffer& b, Position position) {
  // a copy the buffer's stores cannot alias, so that its figures stay in registers
  const ChartLayout layout = shared;
  const auto& s = profile.series;
  const int lastPoint = LastPoint(profile);
  int end = b.first;
  while (end <= lastPoint && !(position(end) > layout.windowEnd)) ++end;
  if (end <= lastPoint) b.beyond = end;
  b.last = end - 1;

  int* const xs = b.x.data();
  int* const ys = b.y.data();
  for (int i = b.first; i < end; ++i) {
    const double at = position(i);
    xs[i] = ClampDrawCoord(layout.timeAxis ? TimeToX(layout, at) : DistanceToX(layout, at));
    ys[i] = ClampDrawCoord(AltitudeToY(layout, s.Altitude[i]));
  }
  std::uint8_t* const surfaces = b.surface.data();
  std::int32_t highest = b.first < end ? s.Altitude[b.first] : 0;
  for (int i = b.first; i < end; ++i) {
    surfaces[i] = static_cast<std::uint8_t>(SurfaceCode(s.Surface[i]));
    highest = std::max(highest, s.Altitude[i]);
  }
  b.highestAltitude = highest;
  ColumnGatherer columns(b.columns);
  for (int i = b.first; i < end; ++i) columns.add(xs[i], i, ys[i]);
}

}  // namespace

void BuildCoordinateBuffer(const TProfile& profile, const ChartLayout& layout, CoordinateBuffer& b) {
  Size(b);
  b.first = FirstDrawnIndex(profile, layout);
  b.last = b.first - 1;
  b.beyond = -1;
  b.carriedSurface = 0;
  b.firstDistance = b.lastDistance = 0;
  b.firstAltitude = b.lastAltitude = 0;
  for (int i = 0; i < b.first; ++i) {
    if (const int code = SurfaceCode(profile.series.Surface[i])) b.carriedSurface = code;
  }
  const auto& s = profile.series;
  if (layout.timeAxis) {
    const std::int32_t start = layout.tourStartSeconds;
    FillWindow(profile, layout, b, [&s, start](int i) { return static_cast<double>(ElapsedSeconds(s.DaySeconds[i], start)); });
  } else {
    FillWindow(profile, layout, b, [&s](int i) { return s.Distance[i]; });
  }
  if (b.empty()) {
    b.beyond = -1;
    return;
  }
  b.firstDistance = s.Distance[b.first];
  b.firstAltitude = s.Altitude[b.first];
  b.lastDistance = s.Distance[b.last];
  b.lastAltitude = s.Altitude[b.last];
  if (b.beyond >= 0) {
    b.x[b.beyond] = layout.plotRight();
    b.y[b.beyond] = b.y[b.last];
    b.surface[b.beyond] = static_cast<std::uint8_t>(SurfaceCode(s.Surface[b.beyond]));
  }
}

}  // namespace alt
