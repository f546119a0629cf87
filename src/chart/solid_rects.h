#pragma once
// Fills opaque rectangles of one colour. When the painter draws straight onto a 32-bit QImage
// (no clip, no transform beyond whole-pixel shifts, plain source-over) the rows are written into
// the image directly: the raster engine's per-rectangle set-up costs far more than the few pixels
// of a curve's row run. Otherwise, and for colours that are not opaque, QPainter fills them. The
// pixels are the same either way.
#include <QColor>
#include <QPainter>
#include <QRect>

namespace alt {

// Whether FillSolidRects writes into the image itself rather than through QPainter.
bool FillsDirectly(QPainter& painter, const QColor& colour);

void FillSolidRects(QPainter& painter, const QRect* rects, int count, const QColor& colour);

}  // namespace alt
