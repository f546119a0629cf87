/*
 * Shows the chart as a QImage inside a scroll area. A ChartCanvas child, resized to the picture,
 * paints the picture and the overlay shapes for the exposed region only. setPicture replaces the
 * whole picture and emits pictureChanged. changePicture edits the picture in place and repaints
 * just the region the edit returns. setOverlay repaints only the region OverlayDirtyRegion finds
 * between the old and the new shapes. The balloon is a tooltip-style label created on demand and
 * deleted when hidden.
 */
#include "shell/ui/chart_view.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace alt {

// Shows the picture at its own pixel size and paints only what was exposed: after a mouse move
// that is a few strips of the picture and the shapes over them.
class ChartCanvas : public QWidget {
 public:
  explicit ChartCanvas(ChartView* owner) : owner_(owner) {
    // Opaque because paintCanvas covers every exposed pixel, with the picture or a dark fill, so
    // Qt need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, move events arrive only while a button is held.
    setMouseTracking(false);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    owner_->paintCanvas(painter, event->region());
  }

 private:
  ChartView* owner_;
};

ChartView::ChartView(QWidget* parent) : QScrollArea(parent), canvas_(new ChartCanvas(this)) {
  setWidget(canvas_);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setBackgroundRole(QPalette::Dark);
  setObjectName("ChartArea");
  canvas_->setObjectName("ChartCanvas");
}

ChartView::~ChartView() = default;

QWidget* ChartView::canvas() const { return canvas_; }

void ChartView::createPicture(int width, int height) {
  // max(1) keeps a zero or negative size from giving a null image.
  QImage picture(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  picture.fill(Qt::white);
  setPicture(picture);
}

void ChartView::setPicture(const QImage& picture) {
  picture_ = picture;
  overlay_.area = picture_.size();
  canvas_->resize(picture_.size());
  canvas_->update();
  emit pictureChanged();
}

// Unlike setPicture it emits no pictureChanged, so the mouse controller keeps its hit test.
void ChartView::changePicture(const std::function<QRegion(QImage&)>& change) {
  const QRegion changed = change(picture_);
  if (!changed.isEmpty()) canvas_->update(changed);
}

void ChartView::setOverlay(const OverlayShapes& shapes) {
  OverlayShapes next = shapes;
  // The area always follows the picture, whatever the caller passed.
  next.area = picture_.size();
  const QRegion dirty = OverlayDirtyRegion(overlay_, next);
  overlay_ = next;
  if (!dirty.isEmpty()) canvas_->update(dirty);
}

void ChartView::paintCanvas(QPainter& painter, const QRegion& exposed) {
  lastPainted_ = exposed;
  PaintChartWithOverlay(painter, picture_, exposed, overlay_);
  // Beyond a picture smaller than the canvas's last size (a resize is pending) stays dark.
  const QRegion outside = exposed.subtracted(QRegion(picture_.rect()));
  for (const QRect& r : outside) painter.fillRect(r, palette().dark());
}

void ChartView::panBy(int dx, int dy) {
  // The values are subtracted: dragging 10 pixels right scrolls 10 back, so the picture moves with
  // the pointer.
  horizontalScrollBar()->setValue(horizontalScrollBar()->value() - dx);
  verticalScrollBar()->setValue(verticalScrollBar()->value() - dy);
}

void ChartView::showBalloon(const QPoint& globalPos, const QStringList& lines) {
  if (!balloon_) {
    balloon_ = new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint);
    balloon_->setObjectName("ChartBalloon");
    balloon_->setForegroundRole(QPalette::ToolTipText);
    balloon_->setBackgroundRole(QPalette::ToolTipBase);
    balloon_->setAutoFillBackground(true);
    balloon_->setMargin(4);
  }
  balloon_->setText(lines.join('\n'));
  balloon_->adjustSize();
  // Placed 12 pixels right of and below the point, so the balloon does not sit under the pointer.
  balloon_->move(globalPos + QPoint(12, 12));
  balloon_->show();
}

void ChartView::hideBalloon() {
  if (!balloon_) return;
  balloon_->hide();
  // Deleted and nulled; the next showBalloon builds a fresh label.
  balloon_->deleteLater();
  balloon_ = nullptr;
}

QStringList ChartView::balloonLines() const {
  if (!balloon_) return {};
  // Empty when no balloon is shown.
  return balloon_->text().split('\n');
}

}  // namespace alt
