/*
 * Record paints a shape in white on a black scratch image and keeps each horizontal run of white
 * pixels, relative to the anchor. paint writes those runs into a target image as one opaque
 * colour. DirectTarget decides whether a painter's image may be written to this way.
 */
#include "chart/pixel_stamp.h"

#include <QPaintEngine>
#include <algorithm>

namespace alt {

PixelStamp PixelStamp::Record(QRect box, const std::function<void(QPainter&)>& draw) {
  PixelStamp stamp;
  if (box.isEmpty()) return stamp;
  QImage scratch(box.size(), QImage::Format_RGB32);
  // A black background, so white marks exactly the pixels the drawing set.
  scratch.fill(Qt::black);
  {
    QPainter painter(&scratch);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Maps box.topLeft() to scratch (0, 0): with box (−2, −2, 5, 5), the anchor's pixel (0, 0)
    // lands at scratch (2, 2).
    painter.translate(-box.left(), -box.top());
    draw(painter);
  }
  const QRgb white = qRgb(255, 255, 255);
  for (int y = 0; y < scratch.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
    for (int x = 0; x < scratch.width();) {
      if (line[x] != white) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < scratch.width() && line[x] == white) ++x;
      // Stored relative to the anchor: in that box, white at scratch x 1..3 on row 2 becomes y 0,
      // x −1, length 3.
      stamp.runs_.push_back({y + box.top(), start + box.left(), x - start});
      stamp.bounds_ |= QRect(start + box.left(), y + box.top(), x - start, 1);
    }
  }
  return stamp;
}

void PixelStamp::paint(QImage& image, QPoint anchor, QRgb colour) const {
  // Sets the alpha byte to FF so the written value is opaque.
  const QRgb value = colour | 0xFF000000u;
  const qsizetype stride = image.bytesPerLine();
  uchar* bits = image.bits();
  for (const Run& r : runs_) {
    // Nothing is clipped here: every run, moved by the anchor, must fall inside the image.
    auto* line = reinterpret_cast<QRgb*>(bits + (r.y + anchor.y()) * stride) + r.x + anchor.x();
    std::fill(line, line + r.length, value);
  }
}

QImage* DirectTarget(QPainter& painter) {
  if (!painter.isActive() || painter.paintEngine() == nullptr || painter.paintEngine()->type() != QPaintEngine::Raster) {
    return nullptr;
  }
  if (painter.device() == nullptr || painter.device()->devType() != QInternal::Image) return nullptr;
  auto* image = static_cast<QImage*>(painter.device());
  const bool plainFormat =
      image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32_Premultiplied;
  const bool plainState = painter.deviceTransform().isIdentity() && !painter.hasClipping() && painter.opacity() == 1.0 &&
                          !painter.testRenderHint(QPainter::Antialiasing) &&
                          painter.compositionMode() == QPainter::CompositionMode_SourceOver;
  // Unshared, so the written pixels change the image the painter draws on.
  if (!plainFormat || !plainState || !image->isDetached()) return nullptr;
  return image;
}

}  // namespace alt
