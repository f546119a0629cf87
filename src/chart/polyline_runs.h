#pragma once
// Collects consecutive segments into polylines: one polyline per run of segments that join end to
// start and share one key (a surface, a colour), each reduced to what its pixel columns show.
// PolylineRuns takes pixel points; ValuePolylineRuns takes a curve's values and maps to pixels only
// what the columns keep.
#include <QPolygon>
#include <cmath>
#include <optional>
#include <vector>

#include "chart/column_reduction.h"

namespace alt {

template <typename Key>
struct PolylineRun {
  Key key{};
  QPolygon line;
};

template <typename Key>
class PolylineRuns {
 public:
  explicit PolylineRuns(std::vector<PolylineRun<Key>>& runs) : runs_(runs) {}
  PolylineRuns(const PolylineRuns&) = delete;
  PolylineRuns& operator=(const PolylineRuns&) = delete;
  ~PolylineRuns() { close(); }

  void segment(const Key& key, QPoint from, QPoint to) {
    if (!reducer_ || !(key == key_) || from != end_) {
      close();
      runs_.push_back({key, {}});
      key_ = key;
      reducer_.emplace(runs_.back().line);
      reducer_->add(from);
    }
    reducer_->add(to);
    end_ = to;
  }

  // Ends the open polyline; the next segment starts a new one.
  void close() {
    if (reducer_) reducer_->flush();
    reducer_.reset();
  }

 private:
  std::vector<PolylineRun<Key>>& runs_;
  std::optional<ColumnReducer> reducer_;
  Key key_{};
  QPoint end_;
};

template <typename Key, typename ToY = ValueColumnReducer::ToY>
class ValuePolylineRuns {
 public:
  // `toY` must be monotone; see ValueColumnReducer.
  ValuePolylineRuns(std::vector<PolylineRun<Key>>& runs, ToY toY)
      : runs_(runs), toY_(std::move(toY)) {}
  ValuePolylineRuns(const ValuePolylineRuns&) = delete;
  ValuePolylineRuns& operator=(const ValuePolylineRuns&) = delete;
  ~ValuePolylineRuns() { close(); }

  // A segment from value `from` at column `fromX` to value `to` at column `toX`.
  void segment(const Key& key, int fromX, double from, int toX, double to) {
    joinOrStart(key, fromX, from);
    values_->add(toX, to);
    endX_ = toX;
    end_ = to;
  }

  // A segment from value `from` at column `fromX` to the first of a run of values in column x,
  // then on through that run.
  void segmentToColumn(const Key& key, int fromX, double from, int x, const ColumnValues& c) {
    joinOrStart(key, fromX, from);
    values_->addColumn(x, c);
    endX_ = x;
    end_ = c.last;
  }

  // Ends the open polyline; the next segment starts a new one.
  void close() {
    if (!values_) return;
    values_.reset();  // writes its open column
    runs_.back().line = QPolygon(points_.begin(), points_.end());
    points_.clear();
  }

 private:
  static bool SameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

  // Goes on with the open polyline when the key is the same and it ends where the next segment
  // starts; else starts a new one there.
  void joinOrStart(const Key& key, int fromX, double from) {
    if (values_ && key == key_ && fromX == endX_ && SameValue(from, end_)) return;
    close();
    runs_.push_back({key, {}});
    key_ = key;
    values_.emplace(points_, toY_);
    values_->add(fromX, from);
  }

  std::vector<PolylineRun<Key>>& runs_;
  ToY toY_;
  std::vector<QPoint> points_;  // of the open polyline
  std::optional<BasicValueColumnReducer<ToY>> values_;
  Key key_{};
  int endX_ = 0;
  double end_ = 0;
};

}  // namespace alt
