#pragma once
// What the mouse tools draw over the chart: the cursor marker's crosshair, the dotted zoom
// rectangle and the measuring triangle. They are painted over the cached chart image each time
// the widget paints and never into the image, so moving the mouse costs a few thin strips of
// copying instead of a redraw, and removing a shape is just not painting it.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRegion>

class QPainter;

namespace alt {

inline const QColor kOverlayColour{0x00, 0x00, 0x80};  // navy

struct OverlayShapes {
  QPoint crosshair{-1, -1};  // x < 0: no marker; y < 0: no horizontal line
  bool zoomRectangle = false;
  QPoint zoomFrom, zoomTo;
  bool measureTriangle = false;
  QPoint measureFrom, measureTo;
  QSize area;  // the chart image's size: the crosshair spans it

  bool empty() const { return crosshair.x() < 0 && !zoomRectangle && !measureTriangle; }
  bool operator==(const OverlayShapes&) const = default;
};

// The pixels the shapes cover, as thin strips (one to three pixels wide, the diagonal of the
// triangle as a run of small squares).
QRegion OverlayRegion(const OverlayShapes& shapes);
// What must be repainted when the shapes change: the old shapes and the new ones.
QRegion OverlayDirtyRegion(const OverlayShapes& before, const OverlayShapes& after);

// Paints the shapes; the painter's clip decides what is touched.
void PaintOverlay(QPainter& painter, const OverlayShapes& shapes);
// Paints the exposed part of the cached image and the shapes over it.
void PaintChartWithOverlay(QPainter& painter, const QImage& chart, const QRegion& exposed, const OverlayShapes& shapes);

}  // namespace alt
