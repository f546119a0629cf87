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

// Point i, at y, joins the last column when it is the next point in the same pixel column.
void AddToColumn(std::vector<PointColumn>& columns, const std::vector<int>& ys, int x, int i, int y) {
  if (!columns.empty() && columns.back().x == x && columns.back().last == i - 1) {
    PointColumn& c = columns.back();
    c.last = i;
    if (y < ys[c.top]) c.top = i;
    if (y > ys[c.bottom]) c.bottom = i;
    return;
  }
  columns.push_back({x, i, i, i, i});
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

int PointX(const TProfile& profile, const ChartLayout& layout, int i) {
  const double at = Position(profile, layout, i);
  return ClampDrawCoord(layout.timeAxis ? TimeToX(layout, at) : DistanceToX(layout, at));
}

void BuildCoordinateBuffer(const TProfile& profile, const ChartLayout& layout, CoordinateBuffer& b) {
  Size(b);
  const int lastPoint = LastPoint(profile);
  b.first = FirstDrawnIndex(profile, layout);
  b.last = b.first - 1;
  b.beyond = -1;
  b.carriedSurface = 0;
  for (int i = 0; i < b.first; ++i) {
    if (const int code = SurfaceCode(profile.series.Surface[i])) b.carriedSurface = code;
  }
  const auto& s = profile.series;
  for (int i = b.first; i <= lastPoint; ++i) {
    if (Position(profile, layout, i) > layout.windowEnd) {
      b.beyond = i;
      break;
    }
    b.x[i] = PointX(profile, layout, i);
    b.y[i] = ClampDrawCoord(AltitudeToY(layout, s.Altitude[i]));
    AddToColumn(b.columns, b.y, b.x[i], i, b.y[i]);
    b.surface[i] = static_cast<std::uint8_t>(SurfaceCode(s.Surface[i]));
    if (i == b.first || s.Altitude[i] > b.highestAltitude) b.highestAltitude = s.Altitude[i];
    b.last = i;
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
