#pragma once
// The pixel positions of the drawn points, computed once per drawing by the profile-line pass
// and read by the fill, the surface pass and the extras pass.
//
// The segment of point k runs from the previous drawn point to point k; the first drawn point's
// segment starts at the left edge (x = 50) at that point's own height. The first point past the
// window end, when there is one, sits at the right edge: the profile runs on horizontally at the
// last drawn height, and the curves end there with that point's values.
#include <QPoint>
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "chart/chart_layout.h"
#include "model/profile_records.h"

namespace alt {

// Consecutive drawn points that fall into one pixel column: what the column reductions read
// instead of every point.
struct PointColumn {
  int x = 0;
  int first = 0, last = 0;  // point indexes, first <= last
  int top = 0, bottom = 0;  // the first of its points with the smallest and with the largest y
};

struct CoordinateBuffer {
  std::vector<int> x;             // by point index; valid from `first` to `last` (and `beyond`)
  std::vector<int> y;             // the profile's y, never below the profile floor
  std::vector<std::uint8_t> surface;  // the point's code 1..4, 0 for none (or any other code)
  std::vector<PointColumn> columns;   // the points first..last in order (not `beyond`)
  int first = 0;
  int last = -1;                  // last < first: no point lies in the window
  int beyond = -1;                // first point past the window end, −1 when the tour ends inside
  int carriedSurface = 0;         // last code 1..4 before the window, 0 for none
  std::int32_t highestAltitude = 0;

  // Distance and altitude of the first and last drawn points (the tour-info box of the section).
  double firstDistance = 0, lastDistance = 0;
  std::int32_t firstAltitude = 0, lastAltitude = 0;

  bool empty() const { return last < first; }
  int count() const { return empty() ? 0 : last - first + 1; }
  QPoint point(int k) const { return {x[k], y[k]}; }
  QPoint segmentStart(int k) const { return k == first ? QPoint(kPlotLeft, y[first]) : point(k - 1); }
};

// Of the points first..last of one column, those its pixel reduction keeps (see ColumnReducer):
// the first, the highest and the lowest on the picture in their order, and the last.
std::array<int, 4> KeptPoints(const CoordinateBuffer& buffer, int first, int last);
// The same for a whole column of the buffer, from what the buffer noted while building it.
std::array<int, 4> KeptPoints(const PointColumn& column);

// Coordinates are held within ±kDrawCoordLimit so that far-off values (altitudes of millions of
// metres, distances going wild) still give lines of the right direction inside the picture.
inline constexpr int kDrawCoordLimit = 32767;
inline int ClampDrawCoord(int v) { return std::clamp(v, -kDrawCoordLimit, kDrawCoordLimit); }

// Index of the first point whose distance (elapsed time on a time axis) is at least the window
// start; LastIndex + 1 when there is none.
int FirstDrawnIndex(const TProfile& profile, const ChartLayout& layout);

// Fills `buffer` for the layout's window. The buffer's arrays are sized once and reused.
void BuildCoordinateBuffer(const TProfile& profile, const ChartLayout& layout, CoordinateBuffer& buffer);

}  // namespace alt
