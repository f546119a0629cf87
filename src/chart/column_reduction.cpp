/*
 * Out-of-line parts of the pixel-column reducer: a column opens with its first point and is
 * written on flush. A point equal to the one before it is never appended.
 */
#include "chart/column_reduction.h"

namespace alt {

void ColumnReducer::startColumn(QPoint p) {
  flush();
  open_ = true;
  count_ = 0;
  first_ = last_ = low_ = high_ = p;
  lowAt_ = highAt_ = 0;
}

void ColumnReducer::flush() {
  if (!open_) return;
  open_ = false;
  push(first_);
  if (lowAt_ <= highAt_) {
    push(low_);
    push(high_);
  } else {
    push(high_);
    push(low_);
  }
  push(last_);
}

void ColumnReducer::push(QPoint p) {
  if (!out_.isEmpty() && out_.constLast() == p) return;
  out_.append(p);
}

QPolygon ReduceColumns(const QPolygon& points) {
  QPolygon out;
  {
    // The inner scope destroys the reducer, whose destructor flushes the last column before out is
    // returned.
    ColumnReducer reducer(out);
    for (const QPoint& p : points) reducer.add(p);
  }
  return out;
}

}  // namespace alt

