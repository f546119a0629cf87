#include "chart/chart_overlay.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace alt {
namespace {

// Strips reach one pixel beyond each line, so that rounding of a scaled screen never leaves a
// stale pixel behind.
constexpr int kPad = 1;
// The diagonal of the triangle is covered by boxes of this many pixels along its longer axis, but
// by no more boxes than this: each box costs a copy of its own, and a few larger ones are cheaper
// than many small ones.
constexpr int kDiagonalPiece = 16;
constexpr int kMostDiagonalPieces = 8;
// Up to this many rectangles are copied one by one; more go through one clipped copy.
constexpr int kCopiesPerRectangle = 32;

QRect horizontalStrip(int x1, int x2, int y) {
  return QRect(QPoint(std::min(x1, x2) - kPad, y - kPad), QPoint(std::max(x1, x2) + kPad, y + kPad));
}

QRect verticalStrip(int x, int y1, int y2) {
  return QRect(QPoint(x - kPad, std::min(y1, y2) - kPad), QPoint(x + kPad, std::max(y1, y2) + kPad));
}

void addDiagonal(QRegion& region, QPoint a, QPoint b) {
  const int longer = std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
  const int steps = std::clamp(longer / kDiagonalPiece + 1, 1, kMostDiagonalPieces);
  QPoint previous = a;
  for (int k = 1; k <= steps; ++k) {
    const QPoint next(a.x() + (b.x() - a.x()) * k / steps, a.y() + (b.y() - a.y()) * k / steps);
    region += QRect(previous, next).normalized().adjusted(-kPad, -kPad, kPad, kPad);
    previous = next;
  }
}

QRect fullArea(const OverlayShapes& s) { return QRect(QPoint(0, 0), s.area); }

}  // namespace

QRegion OverlayRegion(const OverlayShapes& s) {
  QRegion region;
  const QRect area = fullArea(s);
  if (s.crosshair.x() >= 0) {
    region += verticalStrip(s.crosshair.x(), 0, area.height() - 1);
    if (s.crosshair.y() >= 0) region += horizontalStrip(0, area.width() - 1, s.crosshair.y());
  }
  if (s.zoomRectangle) {
    const QRect r = QRect(s.zoomFrom, s.zoomTo).normalized();
    region += horizontalStrip(r.left(), r.right(), r.top());
    region += horizontalStrip(r.left(), r.right(), r.bottom());
    region += verticalStrip(r.left(), r.top(), r.bottom());
    region += verticalStrip(r.right(), r.top(), r.bottom());
  }
  if (s.measureTriangle) {
    const QPoint from = s.measureFrom, to = s.measureTo;
    region += verticalStrip(from.x(), from.y(), to.y());
    region += horizontalStrip(from.x(), to.x(), to.y());
    addDiagonal(region, to, from);
  }
  return area.isEmpty() ? region : region.intersected(area);
}

QRegion OverlayDirtyRegion(const OverlayShapes& before, const OverlayShapes& after) {
  if (before == after) return QRegion();
  return OverlayRegion(before) + OverlayRegion(after);
}

void PaintOverlay(QPainter& painter, const OverlayShapes& s) {
  if (s.empty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(kOverlayColour, 0));
  const QRect area = fullArea(s);
  if (s.crosshair.x() >= 0) {
    painter.drawLine(s.crosshair.x(), 0, s.crosshair.x(), area.height() - 1);
    if (s.crosshair.y() >= 0) painter.drawLine(0, s.crosshair.y(), area.width() - 1, s.crosshair.y());
  }
  if (s.measureTriangle) {
    const QPoint corner(s.measureFrom.x(), s.measureTo.y());
    const QPoint triangle[] = {s.measureFrom, corner, s.measureTo, s.measureFrom};
    painter.drawPolyline(triangle, 4);
  }
  if (s.zoomRectangle) {
    painter.setPen(QPen(kOverlayColour, 0, Qt::DotLine));
    const QRect r = QRect(s.zoomFrom, s.zoomTo).normalized();
    painter.drawRect(r.adjusted(0, 0, -1, -1));
  }
  painter.restore();
}

void PaintChartWithOverlay(QPainter& painter, const QImage& chart, const QRegion& exposed, const OverlayShapes& shapes) {
  painter.save();
  if (exposed.rectCount() <= kCopiesPerRectangle) {
    for (const QRect& rect : exposed) {
      const QRect part = rect.intersected(chart.rect());
      if (!part.isEmpty()) painter.drawImage(part.topLeft(), chart, part);
    }
    painter.setClipRegion(exposed);
  } else {
    // One copy through the clip: the raster engine walks the clip's spans, cheaper than a copy
    // per rectangle when the triangle's diagonal splits the region into many.
    painter.setClipRegion(exposed);
    const QRect part = exposed.boundingRect().intersected(chart.rect());
    if (!part.isEmpty()) painter.drawImage(part.topLeft(), chart, part);
  }
  PaintOverlay(painter, shapes);
  painter.restore();
}

}  // namespace alt
