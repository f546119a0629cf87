#include "chart/column_spans.h"

#include <algorithm>
#include <cstdlib>

namespace alt {
namespace {

class SpanPlanner {
 public:
  SpanPlanner(ColumnSpans& out, int penWidth) : out_(out), width_(std::max(1, penWidth)) {}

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
      close();
      open(to.x(), from.y() + dir * half, to.y());
    } else {
      close();
      out_.lines.append(QLine(from, to));
      open(to.x(), to.y(), to.y());
    }
  }

  void close() {
    if (!open_) return;
    open_ = false;
    const int left = x_ - width_ / 2;
    out_.rects.append(QRect(left, low_ - width_ / 2, width_, high_ - low_ + width_));
  }

 private:
  void open(int x, int a, int b) {
    open_ = true;
    x_ = x;
    low_ = std::min(a, b);
    high_ = std::max(a, b);
  }
  void extend(int a, int b) {
    low_ = std::min({low_, a, b});
    high_ = std::max({high_, a, b});
  }

  ColumnSpans& out_;
  int width_;
  bool open_ = false;
  int x_ = 0, low_ = 0, high_ = 0;
};

}  // namespace

ColumnSpans PlanColumnSpans(const QPolygon& line, int penWidth) {
  ColumnSpans spans;
  if (line.size() < 2) return spans;
  spans.rects.reserve(line.size());
  SpanPlanner planner(spans, penWidth);
  planner.start(line[0]);
  for (int i = 1; i < line.size(); ++i) planner.step(line[i - 1], line[i]);
  planner.close();
  return spans;
}

void DrawColumnPolyline(QPainter& painter, const QPolygon& line, const QPen& pen) {
  const ColumnSpans spans = PlanColumnSpans(line, pen.width());
  painter.save();
  if (!spans.rects.isEmpty()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(pen.color());
    painter.drawRects(spans.rects);
  }
  if (!spans.lines.isEmpty()) {
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawLines(spans.lines);
  }
  painter.restore();
}

}  // namespace alt
