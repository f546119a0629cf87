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

void AddToColumn(std::vector<PointColumn>& columns, int x, int i) {
  if (!columns.empty() && columns.back().x == x && columns.back().last == i - 1) {
    columns.back().last = i;
    return;
  }
  columns.push_back({x, i, i});
}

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

int FirstDrawnIndex(const TProfile& profile, const ChartLayout& layout) {
  const int last = LastPoint(profile);
  int i = 0;
  while (i <= last && Position(profile, layout, i) < layout.windowStart) ++i;
  return i;
}

int PointX(const TProfile& profile, const ChartLayout& layout, int i) {
  const double at = Position(profile, layout, i);
  return ClampDrawCoord(layout.timeAxis ? TimeToX(layout, at) : DistanceToX(layout, at));
}

namespace {

// The window's points; `positionOf(i)` is the point's distance or elapsed time and `xOf` its
// column. Both are given as types of their own so that the loop over every point inlines them.
template <typename PositionOf, typename XOf>
void FillWindow(const TProfile& profile, const ChartLayout& layout, CoordinateBuffer& b, PositionOf positionOf,
                XOf xOf) {
  const int lastPoint = LastPoint(profile);
  const auto& s = profile.series;
  const double windowEnd = layout.windowEnd;
  for (int i = b.first; i <= lastPoint; ++i) {
    const double at = positionOf(i);
    if (at > windowEnd) {
      b.beyond = i;
      break;
    }
    const int x = ClampDrawCoord(xOf(at));
    b.x[i] = x;
    AddToColumn(b.columns, x, i);
    const std::int32_t altitude = s.Altitude[i];
    b.y[i] = ClampDrawCoord(AltitudeToY(layout, altitude));
    b.surface[i] = static_cast<std::uint8_t>(SurfaceCode(s.Surface[i]));
    if (i == b.first || altitude > b.highestAltitude) b.highestAltitude = altitude;
    b.last = i;
  }
}

}  // namespace

void BuildCoordinateBuffer(const TProfile& profile, const ChartLayout& layout, CoordinateBuffer& b) {
  Size(b);
  b.first = FirstDrawnIndex(profile, layout);
  b.last = b.first - 1;
  b.beyond = -1;
  b.carriedSurface = 0;
  for (int i = 0; i < b.first; ++i) {
    if (const int code = SurfaceCode(profile.series.Surface[i])) b.carriedSurface = code;
  }
  const auto& s = profile.series;
  if (layout.timeAxis) {
    FillWindow(
        profile, layout, b, [&](int i) { return double(ElapsedSeconds(s.DaySeconds[i], layout.tourStartSeconds)); },
        [&](double at) { return TimeToX(layout, at); });
  } else {
    FillWindow(
        profile, layout, b, [&](int i) { return s.Distance[i]; }, [&](double at) { return DistanceToX(layout, at); });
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
