#include "chart/profile_surfaces.h"

#include "chart/column_reduction.h"
#include "chart/column_spans.h"
#include "chart/curve_values.h"

namespace alt {

std::vector<SurfaceRun> SurfaceRuns(const CoordinateBuffer& b, const ChartLayout& layout, bool surfaceLegend) {
  std::vector<SurfaceRun> runs;
  if (b.empty()) return runs;
  PolylineRuns<int> builder(runs);
  int surface = 0;
  for (int k = b.first; k <= b.last; ++k) {
    const int code = k == b.first ? b.carriedSurface : b.surface[k - 1];
    surface = SegmentSurface(code, surface, surfaceLegend);
    builder.segment(surface, b.segmentStart(k), b.point(k));
  }
  if (b.beyond >= 0) {
    surface = SegmentSurface(b.surface[b.last], surface, surfaceLegend);
    builder.segment(surface, b.point(b.last), QPoint(layout.plotRight(), b.y[b.last]));
  }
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
