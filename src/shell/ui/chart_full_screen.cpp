/*
 * Shows one chart picture in a frameless top-level window over a black background. The picture
 * keeps its own size, or is scaled to the window with its aspect ratio kept. The first key or
 * mouse press closes the window, and the window then deletes itself.
 */
#include "shell/ui/chart_full_screen.h"

#include <QPainter>

namespace alt {

ChartFullScreen::ChartFullScreen(const QImage& picture, bool fitted, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), picture_(picture), fitted_(fitted) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName("ChartFullScreen");
  setCursor(Qt::BlankCursor);
}

void ChartFullScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  if (picture_.isNull()) return;
  QSize size = picture_.size();
  // An 800×400 picture on a 1920×1080 screen becomes 1920×960, placed 60 pixels from the top.
  if (fitted_) size.scale(this->size(), Qt::KeepAspectRatio);
  // Centred, so a picture smaller than the screen sits in the middle of a black frame.
  const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, fitted_);
  painter.drawImage(target, picture_);
}

void ChartFullScreen::keyPressEvent(QKeyEvent*) { close(); }

void ChartFullScreen::mousePressEvent(QMouseEvent*) { close(); }

}  // namespace alt
