#pragma once
// From a pixel of the chart as last drawn back to the tour: the position and altitude under the
// pointer and the point that lies there. Built once per drawing (it checks once whether the
// positions only grow, so that every later lookup can search by halving) and asked on every
// mouse move, so a lookup never walks the whole tour.
#include <cstdint>
#include <optional>

#include "chart/chart_layout.h"
#include "model/profile_records.h"

namespace alt {

// Where the coordinate editor opens after a double click.
struct EditorTarget {
  double position = 0;  // whole km or whole seconds after the tour start, never below 0
  bool timeAxis = false;
  int pointIndex = -1;  // first point at or beyond the position; −1 selects no row
};

class ChartHitTest {
 public:
  ChartHitTest(const ChartLayout& layout, const TProfile& profile);

  const ChartLayout& layout() const { return layout_; }
  const TProfile& profile() const { return profile_; }
  bool timeAxis() const { return layout_.timeAxis; }
  int lastIndex() const { return last_; }

  // km on a distance axis, seconds after the tour start on a time axis.
  double positionAtX(int x) const;
  // Metres; the stretch is never taken below its smallest value, so a damaged setting cannot
  // divide by zero.
  double altitudeAtY(int y) const;

  // The first point whose position (distance, or elapsed time) is at least `position`; the last
  // point when none is, so a pointer beyond the tour reads the last point.
  int pointAt(double position) const;
  // The same, but none when no point reaches the position.
  std::optional<int> firstPointFrom(double position) const;
  // Distance or elapsed time of point i, as the axis counts.
  double positionOf(int i) const;
  std::int32_t elapsedOf(int i) const;

  // Percent from the previous point; 0 for the first point and for a step that does not go
  // forward.
  double gradientAt(int i) const;

  // End of the tour on this axis: `TourLength` in km, or the elapsed time of the last point.
  double tourEnd() const;
  // x lies right of the plot (beyond W − 50).
  bool beyondPlot(int x) const { return x > layout_.W - kPlotLeft; }

  // The double click: the position rounded to whole km or seconds and held at 0 or above.
  EditorTarget editorTargetAt(int x) const;

 private:
  int linearSearch(double position) const;
  int binarySearch(double position) const;

  ChartLayout layout_;
  const TProfile& profile_;
  int last_ = 0;
  bool sorted_ = true;
};

}  // namespace alt
