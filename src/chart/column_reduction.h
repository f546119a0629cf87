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
#include <cmath>
#include <functional>
#include <vector>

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

// What a run of points in one column comes down to: the first, lowest, highest and last value.
struct ColumnValues {
  double first = 0, low = 0, high = 0, last = 0;
  bool lowFirst = true;  // the lowest comes before the highest
};

// The same reduction done on a curve's values before they become pixels, so that a long tour
// maps a few values per column instead of every point. `toY` gives a value's pixel row and must
// be monotone (either way round): then the lowest and highest pixel of a column belong to its
// lowest and highest value, and only the first, the lowest, the highest and the last value of a
// column are mapped and appended, leaving out a point equal to the one before. Where several
// values round to one extreme row, which of them comes first may differ from the reduction of the
// pixels; the column covers the same pixels. A value that is not finite is mapped and appended on
// its own, between the values before and after it: NaN has no order, and infinity times a zero
// scale gives NaN.
template <typename ToYFunction>
class BasicValueColumnReducer {
 public:
  using ToY = ToYFunction;

  BasicValueColumnReducer(std::vector<QPoint>& out, ToY toY) : out_(out), toY_(std::move(toY)) {}
  BasicValueColumnReducer(const BasicValueColumnReducer&) = delete;
  BasicValueColumnReducer& operator=(const BasicValueColumnReducer&) = delete;
  ~BasicValueColumnReducer() { flush(); }

  void add(int x, double value) {
    if (!std::isfinite(value)) {
      flush();
      append(QPoint(x, toY_(value)));
      return;
    }
    if (open_ && x == x_) {
      ++count_;
      last_ = value;
      if (value < low_) {
        low_ = value;
        lowAt_ = count_;
      }
      if (value > high_) {
        high_ = value;
        highAt_ = count_;
      }
      return;
    }
    startColumn(x, value);
  }
  // A run of finite values in column x, as add would take them one by one.
  void addColumn(int x, const ColumnValues& c) {
    if (open_ && x == x_) {
      add(x, c.first);
      add(x, c.lowFirst ? c.low : c.high);
      add(x, c.lowFirst ? c.high : c.low);
      add(x, c.last);
      return;
    }
    flush();
    open_ = true;
    x_ = x;
    count_ = 3;
    first_ = c.first;
    low_ = c.low;
    high_ = c.high;
    last_ = c.last;
    lowAt_ = c.lowFirst ? 1 : 2;
    highAt_ = c.lowFirst ? 2 : 1;
  }
  // Writes the open column; call before reading the output.
  void flush() {
    if (!open_) return;
    open_ = false;
    push(first_);
    if (count_ == 0) return;
    if (lowAt_ <= highAt_) {
      push(low_);
      push(high_);
    } else {
      push(high_);
      push(low_);
    }
    push(last_);
  }

 private:
  void startColumn(int x, double value) {
    flush();
    open_ = true;
    x_ = x;
    count_ = 0;
    first_ = last_ = low_ = high_ = value;
    lowAt_ = highAt_ = 0;
  }
  void push(double value) {
    // recorded values repeat often (whole beats, whole metres): map each only once
    if (!mapped_ || value != mappedValue_) {
      mapped_ = true;
      mappedValue_ = value;
      mappedY_ = toY_(value);
    }
    append(QPoint(x_, mappedY_));
  }
  void append(QPoint p) {
    if (!out_.empty() && out_.back() == p) return;
    out_.push_back(p);
  }

  std::vector<QPoint>& out_;
  ToY toY_;
  bool open_ = false;
  int x_ = 0;
  int count_ = 0;
  double first_ = 0, last_ = 0, low_ = 0, high_ = 0;
  int lowAt_ = 0, highAt_ = 0;
  bool mapped_ = false;
  double mappedValue_ = 0;
  int mappedY_ = 0;
};

// The reducer with any mapping; the chart's curves give theirs as the lambda's own type, which
// saves a call through std::function for every value a column keeps.
using ValueColumnReducer = BasicValueColumnReducer<std::function<int(double)>>;

}  // namespace alt
