#include "chart/column_spans.h"

#include <QPaintDevice>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "chart/solid_rects.h"

namespace alt {
namespace {

// The pixels a one-pixel line covers: per column one unbroken run of rows, plus the steps over
// several columns as lines.
struct ColumnRun {
  int x = 0, low = 0, high = 0;
};

struct ColumnPlan {
  std::vector<ColumnRun> columns;
  QVector<QLine> lines;
};

class SpanPlanner {
 public:
  explicit SpanPlanner(ColumnPlan& out) : out_(out) {}

  void start(QPoint p) { open(p.x(), p.y(), p.y()); }

  void step(QPoint from, QPoint to) {
    const int dx = to.x() - from.x();
    if (dx == 0) {
      extend(from.y(), to.y());
    } else if (std::abs(dx) == 1) {
      // rows nearer the start stay in the column being left
      const int d = to.y() - from.y();
      const int half = (std::abs(d) + 1) / 2;
      const int dir = d >= 0 ? 1 : -1;
      if (half > 0) extend(from.y(), from.y() + dir * (half - 1));
      handOn();
      open(to.x(), from.y() + dir * half, to.y());
    } else {
      handOn();
      out_.lines.append(QLine(from, to));
      open(to.x(), to.y(), to.y());
    }
  }

  void close() {
    if (!open_) return;
    open_ = false;
    handOn();
  }

 private:
  void open(int x, int a, int b) {
    open_ = true;
    run_ = {x, std::min(a, b), std::max(a, b)};
  }
  // A step always has an open run, so it hands it on without close()'s check: the planning loop
  // stays small enough for the compiler to keep the push inline.
  void handOn() { out_.columns.push_back(run_); }
  void extend(int a, int b) {
    run_.low = std::min({run_.low, a, b});
    run_.high = std::max({run_.high, a, b});
  }

  ColumnPlan& out_;
  bool open_ = false;
  ColumnRun run_;
};

ColumnPlan PlanColumns(const QPolygon& line) {
  ColumnPlan plan;
  if (line.size() < 2) return plan;
  plan.columns.reserve(line.size());
  SpanPlanner planner(plan);
  planner.start(line[0]);
  for (int i = 1; i < line.size(); ++i) planner.step(line[i - 1], line[i]);
  planner.close();
  return plan;
}

// The sweep of a square pen of `width` pixels over the pixel (x, y) and its neighbours to the right.
QRect PenSweep(int x, int y, int columns, int width) { return QRect(x - width / 2, y - width / 2, columns - 1 + width, width); }

// Turns the column runs into runs along the rows: a row that neighbouring columns share is filled
// once, not once per column. A steep or ragged curve covers tall runs in neighbouring columns that
// overlap by most of their height, and a one-pixel-wide run costs the painter a call per row, so
// this fills a fraction of the rows. Rows outside `visible` are dropped (the painter would clip
// them), which keeps the row table as small as the picture.
class RowSweep {
 public:
  RowSweep(QRect visible, int width, std::vector<QRect>& out)
      : visible_(visible), width_(width), starts_(std::max(0, visible.height())), out_(out) {}

  void column(const ColumnRun& c) {
    const int low = std::max(c.low, visible_.top()), high = std::min(c.high, visible_.bottom());
    if (low > high || c.x < visible_.left() || c.x > visible_.right()) {
      endAll();
      return;
    }
    if (!open_ || c.x != x_ + 1) {
      endAll();
      begin(c.x, low, high);
    } else {
      // rows of the previous column that this one leaves end there; rows it adds begin here
      end(low_, std::min(high_, low - 1));
      end(std::max(low_, high + 1), high_);
      begin(c.x, low, std::min(high, low_ - 1));
      begin(c.x, std::max(low, high_ + 1), high);
    }
    open_ = true;
    x_ = c.x;
    low_ = low;
    high_ = high;
  }

  void endAll() {
    if (open_) end(low_, high_);
    open_ = false;
  }

 private:
  void begin(int x, int from, int to) {
    for (int y = from; y <= to; ++y) starts_[y - visible_.top()] = x;
  }
  // Rows ending together that began together make one rectangle.
  void end(int from, int to) {
    for (int y = from; y <= to;) {
      const int start = starts_[y - visible_.top()];
      int next = y + 1;
      while (next <= to && starts_[next - visible_.top()] == start) ++next;
      out_.push_back(PenSweep(start, y, x_ - start + 1, width_).adjusted(0, 0, 0, next - 1 - y));
      y = next;
    }
  }

  QRect visible_;
  int width_;
  std::vector<int> starts_;  // by row from the top of `visible_`: the column its open run began in
  std::vector<QRect>& out_;
  bool open_ = false;
  int x_ = 0, low_ = 0, high_ = 0;
};

std::vector<QRect> ColumnRects(const ColumnPlan& plan, int width) {
  std::vector<QRect> rects;
  rects.reserve(plan.columns.size());
  for (const ColumnRun& c : plan.columns) rects.push_back(PenSweep(c.x, c.low, 1, width).adjusted(0, 0, 0, c.high - c.low));
  return rects;
}

std::vector<QRect> RowRects(const ColumnPlan& plan, int width, QRect visible) {
  std::vector<QRect> rects;
  RowSweep sweep(visible, width, rects);
  for (const ColumnRun& c : plan.columns) sweep.column(c);
  sweep.endAll();
  return rects;
}

// What filling rectangles costs the raster engine, roughly: a call per rectangle costs about as
// much as eight rows, and a row about as much whatever its width.
qint64 FillCost(const std::vector<QRect>& rects) {
  qint64 cost = 0;
  for (const QRect& r : rects) cost += 8 + r.height();
  return cost;
}

qint64 ColumnFillCost(const ColumnPlan& plan, int width) {
  qint64 cost = 0;
  for (const ColumnRun& c : plan.columns) cost += 8 + c.high - c.low + width;
  return cost;
}

}  // namespace

ColumnSpans PlanColumnSpans(const QPolygon& line, int penWidth) {
  const ColumnPlan plan = PlanColumns(line);
  const std::vector<QRect> rects = ColumnRects(plan, std::max(1, penWidth));
  return {QVector<QRect>(rects.begin(), rects.end()), plan.lines};
}

QVector<QRect> PlanRowSpans(const QPolygon& line, int penWidth, QRect visible) {
  const std::vector<QRect> rects = RowRects(PlanColumns(line), std::max(1, penWidth), visible);
  return QVector<QRect>(rects.begin(), rects.end());
}

PolylineFill PlanPolylineFill(const QPolygon& line, int penWidth, std::optional<QRect> visible) {
  const int width = std::max(1, penWidth);
  ColumnPlan plan = PlanColumns(line);
  PolylineFill fill;
  if (visible) fill.rects = RowRects(plan, width, visible->adjusted(-width - 1, -width - 1, width + 1, width + 1));
  if (fill.rects.empty() || FillCost(fill.rects) > ColumnFillCost(plan, width)) fill.rects = ColumnRects(plan, width);
  fill.lines = std::move(plan.lines);
  return fill;
}

void DrawPolylineFill(QPainter& painter, const PolylineFill& fill, const QPen& pen) {
  FillSolidRects(painter, fill.rects.data(), static_cast<int>(fill.rects.size()), pen.color());
  if (fill.lines.isEmpty()) return;
  painter.save();
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawLines(fill.lines);
  painter.restore();
}

std::optional<QRect> VisibleArea(const QPainter& painter) {
  const QTransform& t = painter.deviceTransform();
  if (t.type() > QTransform::TxScale || !t.isInvertible() || !painter.device()) return std::nullopt;
  return t.inverted().mapRect(QRect(0, 0, painter.device()->width(), painter.device()->height()));
}

void DrawColumnPolyline(QPainter& painter, const QPolygon& line, const QPen& pen) {
  DrawPolylineFill(painter, PlanPolylineFill(line, pen.width(), VisibleArea(painter)), pen);
}

}  // namespace alt
