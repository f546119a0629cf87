#pragma once
// Collects consecutive segments into polylines: one polyline per run of segments that join end to
// start and share one key (a surface, a colour), each reduced to what its pixel columns show.
#include <QPolygon>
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

}  // namespace alt
