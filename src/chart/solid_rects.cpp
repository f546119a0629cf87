#include "chart/solid_rects.h"

#include <QImage>
#include <QPaintDevice>
#include <QTransform>
#include <algorithm>
#include <optional>

namespace alt {
namespace {

bool WritableFormat(QImage::Format f) {
  return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

// The image the painter draws on and the shift of its coordinates, when direct writes give the
// painter's pixels.
std::optional<QPoint> DirectTarget(QPainter& painter, const QColor& colour, QImage*& image) {
  if (colour.alpha() != 255 || !painter.isActive() || painter.hasClipping()) return std::nullopt;
  if (painter.compositionMode() != QPainter::CompositionMode_SourceOver) return std::nullopt;
  QPaintDevice* device = painter.device();
  if (!device || device->devType() != QInternal::Image) return std::nullopt;
  image = static_cast<QImage*>(device);
  // a shared image would be copied on the first write, away from the buffer the painter draws on
  if (!WritableFormat(image->format()) || !image->isDetached() || image->devicePixelRatio() != 1) return std::nullopt;
  const QTransform& t = painter.deviceTransform();
  if (t.type() > QTransform::TxTranslate) return std::nullopt;
  const QPoint shift(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
  if (shift.x() != t.dx() || shift.y() != t.dy()) return std::nullopt;
  return shift;
}

}  // namespace

bool FillsDirectly(QPainter& painter, const QColor& colour) {
  QImage* image = nullptr;
  return DirectTarget(painter, colour, image).has_value();
}

void FillSolidRects(QPainter& painter, const QRect* rects, int count, const QColor& colour) {
  if (count <= 0) return;
  QImage* image = nullptr;
  const std::optional<QPoint> shift = DirectTarget(painter, colour, image);
  if (!shift) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRects(rects, count);
    painter.restore();
    return;
  }
  const QRgb pixel = colour.rgba();
  const int width = image->width(), height = image->height();
  uchar* bits = image->bits();
  const qsizetype stride = image->bytesPerLine();
  for (int i = 0; i < count; ++i) {
    // clipped by hand: QRect's intersection is a library call, and there are thousands of these
    const QRect r = rects[i].isValid() ? rects[i] : rects[i].normalized();
    const int left = std::max(0, r.left() + shift->x()), right = std::min(width - 1, r.right() + shift->x());
    const int top = std::max(0, r.top() + shift->y()), bottom = std::min(height - 1, r.bottom() + shift->y());
    for (int y = top; y <= bottom && left <= right; ++y) {
      QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride);
      std::fill(row + left, row + right + 1, pixel);
    }
  }
}

}  // namespace alt
