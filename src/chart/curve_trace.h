#pragma once
// Walks a curve over the drawn points and hands its segments to the polylines. Segment k joins
// the previous point's value, at the segment start's x, to point k's value; a point without a
// recorded value leaves out the segments on either side of it. Where a curve keeps one colour, a
// pixel column whose points all carry finite values is walked as its first, lowest, highest and
// last point only: the segments between them cover what all of the column's segments cover, so a
// long tour costs a scan of its values and a few segments per column.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "chart/coordinate_buffer.h"
#include "chart/curve_values.h"
#include "chart/polyline_runs.h"

namespace alt {

using OptionalValue = std::optional<double>;

// Joins each point to the one before when both have values. `colourOf(from, to)` gives the key
// of a segment; `Runs` is a ValuePolylineRuns.
template <typename Runs, typename ColourOf>
class CurveTrace {
 public:
  CurveTrace(Runs& runs, ColourOf colourOf) : runs_(runs), colourOf_(colourOf) {}

  void start(int x, OptionalValue value) {
    fromX_ = x;
    from_ = value;
  }

  // A run of points in column x with values, as `point` would take them one by one.
  void column(int x, const ColumnValues& c) {
    if (from_) {
      runs_.segmentToColumn(colourOf_(*from_, c.first), fromX_, *from_, x, c);
    } else {
      runs_.close();
      runs_.segmentToColumn(colourOf_(c.first, c.first), x, c.first, x, c);
    }
    fromX_ = x;
    from_ = c.last;
  }

  void point(int x, OptionalValue value) {
    if (from_ && value) {
      runs_.segment(colourOf_(*from_, *value), fromX_, *from_, x, *value);
    } else {
      runs_.close();
    }
    fromX_ = x;
    from_ = value;
  }

 private:
  Runs& runs_;
  ColourOf colourOf_;
  int fromX_ = 0;
  OptionalValue from_;
};

// The points a curve is drawn through: from the first drawn point (never point 0, which has no
// segment) to the last, then the point past the window, none past index 15000.
struct CurvePoints {
  int from = 0, to = -1;  // drawn points with segments, from..to
  int beyond = -1;        // the point past the window when it gets its segment, else −1
  int startX = 0;         // x where the first segment starts
  int startIndex = -1;    // the point whose value the first segment starts at; −1: no segment

  bool empty() const { return startIndex < 0; }
};

inline CurvePoints CurvePointsOf(const CoordinateBuffer& b) {
  CurvePoints c;
  if (b.empty()) return c;
  c.from = std::max(b.first, 1);
  c.to = std::min(b.last, kLastExtrasIndex);
  if (b.beyond > 0 && ExtrasAllowed(b.beyond)) c.beyond = b.beyond;
  const int firstVisited = c.from <= c.to ? c.from : c.beyond;
  if (firstVisited < 0) return c;
  c.startX = b.segmentStart(firstVisited).x();
  c.startIndex = firstVisited - 1;
  return c;
}

// The values of points first..last; nothing when one of them has no value or a value that is not
// finite.
template <typename ValueAt>
std::optional<ColumnValues> Summarise(ValueAt valueAt, int first, int last) {
  const OptionalValue head = valueAt(first);
  if (!head || !std::isfinite(*head)) return std::nullopt;
  // locals rather than the result's fields, so that the scan keeps them in registers
  double low = *head, high = *head, tail = *head;
  int lowAt = first, highAt = first;
  for (int k = first + 1; k <= last; ++k) {
    const OptionalValue v = valueAt(k);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    tail = *v;
    // selects rather than branches: a ragged curve turns in most columns, and each turn would be
    // a mispredicted jump
    const bool lower = tail < low, higher = tail > high;
    low = lower ? tail : low;
    lowAt = lower ? k : lowAt;
    high = higher ? tail : high;
    highAt = higher ? k : highAt;
  }
  ColumnValues c;
  c.first = *head;
  c.low = low;
  c.high = high;
  c.last = tail;
  c.lowFirst = lowAt <= highAt;
  return c;
}

// Every point in turn: for curves whose colour depends on each segment.
template <typename ValueAt, typename Trace>
void TraceEveryPoint(const CoordinateBuffer& b, ValueAt valueAt, Trace& trace) {
  const CurvePoints c = CurvePointsOf(b);
  if (c.empty()) return;
  trace.start(c.startX, valueAt(c.startIndex));
  for (int k = c.from; k <= c.to; ++k) trace.point(b.x[k], valueAt(k));
  if (c.beyond >= 0) trace.point(b.x[c.beyond], valueAt(c.beyond));
}

// Column by column: for curves of one colour.
template <typename ValueAt, typename Trace>
void TraceByColumns(const CoordinateBuffer& b, ValueAt valueAt, Trace& trace) {
  const CurvePoints c = CurvePointsOf(b);
  if (c.empty()) return;
  trace.start(c.startX, valueAt(c.startIndex));
  for (const PointColumn& column : b.columns) {
    const int first = std::max(column.first, c.from), last = std::min(column.last, c.to);
    if (first > last) {
      if (column.first > c.to) break;
      continue;
    }
    if (const std::optional<ColumnValues> values = Summarise(valueAt, first, last)) {
      trace.column(column.x, *values);
    } else {
      for (int k = first; k <= last; ++k) trace.point(column.x, valueAt(k));
    }
  }
  if (c.beyond >= 0) trace.point(b.x[c.beyond], valueAt(c.beyond));
}

}  // namespace alt
