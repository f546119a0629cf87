#pragma once
// Reduces a polyline to what its pixel columns can show. Of every run of consecutive points that
// fall into one pixel column it keeps the first, the lowest, the highest and the last, in their
// original order. Without antialiasing the reduced line covers the pixels of the full one: inside
// a column the full line only goes up and down between its lowest and highest point, and it
// enters and leaves the column at the first and last point. (The rasteriser's rule for the end
// pixel of a segment may add or drop a single pixel at a column's extreme.) A 25000-point tour
// therefore costs what the picture's width costs.
#include <QPoint>
#include <QPolygon>

namespace alt {

class ColumnReducer {
 public:
  explicit ColumnReducer(QPolygon& out) : out_(out) {}
  ColumnReducer(const ColumnReducer&) = delete;
  ColumnReducer& operator=(const ColumnReducer&) = delete;
  ~ColumnReducer() { flush(); }

  void add(QPoint p) {
    if (open_ && p.x() == first_.x()) {
      ++count_;
      last_ = p;
      if (p.y() < low_.y()) {
        low_ = p;
        lowAt_ = count_;
      }
      if (p.y() > high_.y()) {
        high_ = p;
        highAt_ = count_;
      }
      return;
    }
    startColumn(p);
  }
  // Writes the open column; call before reading the output.
  void flush();

 private:
  void startColumn(QPoint p);
  void push(QPoint p);

  QPolygon& out_;
  bool open_ = false;
  int count_ = 0;
  QPoint first_, last_, low_, high_;  // low_: smallest y, high_: largest y
  int lowAt_ = 0, highAt_ = 0;        // order of appearance within the column
};

// The whole polyline at once.
QPolygon ReduceColumns(const QPolygon& points);

}  // namespace alt
