#include "chart/profile_surfaces.h"

#include "chart/column_reduction.h"
#include "chart/column_spans.h"
#include "chart/curve_values.h"

namespace alt {

namespace {

// Walks the segments of the profile line: the segment into point k takes the surface of point
// k − 1 (of the last code before the window for the first point).
class SurfaceWalk {
 public:
  SurfaceWalk(const CoordinateBuffer& b, bool surfaceLegend, PolylineRuns<int>& builder)
      : b_(b), legend_(surfaceLegend), builder_(builder) {}

  void column(const PointColumn& c) {
    if (!Changes(c.first, c.last)) {
      // one surface throughout: the points the column's reduction keeps draw the same
      int from = c.first;
      segment(from);
      for (const int k : KeptPoints(c)) {
        if (k != from) builder_.segment(surface_, b_.point(from), b_.point(k));
        from = k;
      }
      return;
    }
    for (int k = c.first; k <= c.last; ++k) {
      surface_ = SegmentSurface(CodeInto(k), surface_, legend_);
      segment(k);
    }
  }

  void beyond(QPoint edge) {
    surface_ = SegmentSurface(b_.surface[b_.last], surface_, legend_);
    builder_.segment(surface_, b_.point(b_.last), edge);
  }

 private:
  int CodeInto(int k) const { return k == b_.first ? b_.carriedSurface : b_.surface[k - 1]; }
  bool Changes(int first, int last) const {
    for (int k = first; k <= last; ++k) {
      if (SegmentSurface(CodeInto(k), surface_, legend_) != surface_) return true;
    }
    return false;
  }
  void segment(int k) { builder_.segment(surface_, b_.segmentStart(k), b_.point(k)); }

  const CoordinateBuffer& b_;
  bool legend_;
  PolylineRuns<int>& builder_;
  int surface_ = 0;
};

}  // namespace

std::vector<SurfaceRun> SurfaceRuns(const CoordinateBuffer& b, const ChartLayout& layout, bool surfaceLegend) {
  std::vector<SurfaceRun> runs;
  if (b.empty()) return runs;
  {
    PolylineRuns<int> builder(runs);
    SurfaceWalk walk(b, surfaceLegend, builder);
    for (const PointColumn& column : b.columns) walk.column(column);
    if (b.beyond >= 0) walk.beyond(QPoint(layout.plotRight(), b.y[b.last]));
  }  // the builder hands its open polyline over before the runs are returned
  return runs;
}

void DrawSurfacePass(QPainter& painter, const ProfilePass& pass, const PointVisitor& onPoint) {
  const CoordinateBuffer& b = pass.buffer;
  if (b.empty()) return;
  QPen pen(Qt::black, std::max(0, pass.options.PStyle), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  for (const SurfaceRun& run : SurfaceRuns(b, pass.layout(), pass.options.Belag != 0)) {
    pen.setColor(pass.colors().surface[run.key]);
    DrawColumnPolyline(painter, run.line, pen);
  }
  if (onPoint) {
    for (int k = b.first; k <= b.last; ++k) onPoint(k);
  }
}

}  // namespace alt
