/*
 * Shows one histogram as a cached image and turns mouse input into zoom and hover events.
 * setChart, resizing, zoomTo and unzoom mark the picture stale. paintEvent redraws it through
 * RenderHistogram only when it is stale or its size differs from the widget's. Bar lookup and the
 * zoom for a dragged rectangle each use a fresh HistogramGeometry built from the same chart, size,
 * view and zoom as the picture, so both match what is drawn. Hover, enter and wheel go out through
 * callbacks the owner may set.
 */
#include "analysis/ui/histogram_chart_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QWheelEvent>

namespace alt {

HistogramChartWidget::HistogramChartWidget(QWidget* parent) : QWidget(parent) {
  // Mouse tracking delivers moves without a pressed button, which hover reporting needs.
  setMouseTracking(true);
  setMinimumSize(260, 180);
  band_ = new QRubberBand(QRubberBand::Rectangle, this);
}

void HistogramChartWidget::setChart(const Histogram& chart, const HistogramView& view) {
  // The zoom resets when the title or class count differs; otherwise a rebuilt chart keeps its
  // zoom.
  if (chart.title != chart_.title || chart.values.size() != chart_.values.size()) zoom_ = {};
  chart_ = chart;
  view_ = view;
  invalidate();
}

void HistogramChartWidget::invalidate() {
  stale_ = true;
  update();
}

const QImage& HistogramChartWidget::picture() {
  if (stale_ || picture_.size() != size()) {
    picture_ = RenderHistogram(chart_, size(), view_, zoom_);
    stale_ = false;
  }
  return picture_;
}

int HistogramChartWidget::barAt(QPoint at) const {
  return HistogramGeometry(chart_, size(), view_, zoom_).barAt(at);
}

void HistogramChartWidget::zoomTo(const QRect& dragged) {
  const HistogramZoom zoom = HistogramGeometry(chart_, size(), view_, zoom_).zoomFor(dragged);
  // When zoomFor reports no zoom, the current zoom stays.
  if (!zoom.zoomed) return;
  zoom_ = zoom;
  invalidate();
}

void HistogramChartWidget::unzoom() {
  zoom_ = {};
  invalidate();
}

void HistogramChartWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, picture());
}

void HistogramChartWidget::resizeEvent(QResizeEvent*) { invalidate(); }

void HistogramChartWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressAt_ = event->position().toPoint();
  dragging_ = true;
  band_->setGeometry(QRect(pressAt_, QSize()));
  band_->show();
}

void HistogramChartWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // onEnter fires on every move, not only on entry, so the owner always knows the chart last moved
  // over.
  if (onEnter) onEnter();
  if (dragging_) band_->setGeometry(QRect(pressAt_, at).normalized());
  if (onHover) onHover(barAt(at));
}

void HistogramChartWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragging_ || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  dragging_ = false;
  band_->hide();
  zoomTo(QRect(pressAt_, event->position().toPoint()));
}

void HistogramChartWidget::wheelEvent(QWheelEvent* event) {
  // Accepting keeps the wheel from reaching the parent; the owner's callback decides what a notch
  // does.
  event->accept();
  if (onWheel) onWheel();
}

void HistogramChartWidget::leaveEvent(QEvent*) {
  // Leaving reports -1, which clears the hovered bar.
  if (onHover) onHover(-1);
}

}  // namespace alt
