/*
 * Paints a chart's background. The first choice that applies wins: the given picture, then a
 * gradient for indexes IsBackgroundGradient accepts, then the plain background colour.
 */
#include "chart/profile_background.h"

#include "chart/fill_gradients.h"

namespace alt {

void DrawBackgroundGradient(QPainter& painter, QSize size, int index) {
  // BandEdge splits the height into kGradientBands horizontal bands; any band whose two edges fall
  // on the same row is skipped.
  for (int b = 0; b < kGradientBands; ++b) {
    const int top = BandEdge(0, size.height(), b);
    const int bottom = BandEdge(0, size.height(), b + 1);
    if (bottom > top) painter.fillRect(QRect(0, top, size.width(), bottom - top), QColor(BackgroundBandColour(index, b)));
  }
}

void DrawBackground(QPainter& painter, QSize size, const ChartColors& colors, const QImage* picture) {
  if (picture && !picture->isNull()) {
    // A picture of the same size is copied unscaled; any other size is stretched to fill the
    // chart.
    if (picture->size() == size) painter.drawImage(0, 0, *picture);
    else painter.drawImage(QRect(QPoint(0, 0), size), *picture);
    return;
  }
  if (IsBackgroundGradient(colors.backgroundIndex)) {
    DrawBackgroundGradient(painter, size, colors.backgroundIndex);
    return;
  }
  painter.fillRect(QRect(QPoint(0, 0), size), colors.background);
}

}  // namespace alt
