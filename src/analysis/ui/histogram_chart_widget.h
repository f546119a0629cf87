#pragma once
// One chart of the window "Histogramme": shows the picture of a histogram at the widget's size,
// zooms to a dragged rectangle, reports the bar under the mouse and turns wheel notches into
// mode changes.
#include <QImage>
#include <QPoint>
#include <QWidget>
#include <functional>

#include "analysis/charts/histogram_chart.h"

class QRubberBand;

namespace alt {

class HistogramChartWidget : public QWidget {
 public:
  explicit HistogramChartWidget(QWidget* parent = nullptr);

  // A new chart (or new view switches) drops the zoom only when the classes changed.
  void setChart(const Histogram& chart, const HistogramView& view);
  const Histogram& chart() const { return chart_; }
  // The picture as shown now (drawn on demand at the widget's size).
  const QImage& picture();
  const HistogramZoom& zoom() const { return zoom_; }

  // The bar under `at` (widget coordinates), or -1.
  int barAt(QPoint at) const;
  // A dragged rectangle, in widget coordinates.
  void zoomTo(const QRect& dragged);
  void unzoom();

  std::function<void(int bar)> onHover;  // -1 outside a bar
  std::function<void()> onWheel;
  std::function<void()> onEnter;         // the mouse moved over this chart

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void invalidate();

  Histogram chart_;
  HistogramView view_;
  HistogramZoom zoom_;
  QImage picture_;
  bool stale_ = true;
  QRubberBand* band_ = nullptr;
  QPoint pressAt_;
  bool dragging_ = false;
};

}  // namespace alt
