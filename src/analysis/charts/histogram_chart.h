#pragma once
// One histogram drawn as a bar chart onto a QImage with the chart's fonts and display lists, so
// that the window, the clipboard and the command-line tool get the same pixels headless.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "analysis/histograms.h"
#include "chart/display_list.h"

namespace alt {

// The three view switches of the window (keys X, C, V).
struct HistogramView {
  bool threeD = false;
  bool backgroundGradient = true;  // silver at the bottom to white at the top
  bool barGradient = false;
  bool fewColours = false;         // a display of 256 colours or fewer: the plain colours
};

// The part of a chart a dragged rectangle zoomed to: classes first..last and the top of the left
// axis, which keeps 0 as its minimum. The whole chart when `zoomed` is false.
struct HistogramZoom {
  bool zoomed = false;
  int firstClass = 0;
  int lastClass = 0;
  double top = 0;
};

// Where things lie in a picture of a given size.
class HistogramGeometry {
 public:
  HistogramGeometry(const Histogram& chart, QSize size, const HistogramView& view, const HistogramZoom& zoom);

  QRect plot() const { return plot_; }
  int firstClass() const { return first_; }
  int lastClass() const { return last_; }  // first − 1 when the chart has no classes
  double top() const { return top_; }      // of the left axis; 0 draws no bars
  int depth() const { return depth_; }     // of the 3D view, px
  // The bar of class k (its front face); empty for a class not shown or without value.
  QRect barRect(int k) const;
  // The class whose slot holds x, or -1.
  int classAtX(int x) const;
  // The class whose bar lies under `at`, or -1 (the status line is cleared outside a bar).
  int barAt(QPoint at) const;
  // The value of the left axis at row y.
  double valueAtY(int y) const;
  // The zoom a rectangle dragged over the picture gives; not zoomed when it covers no class.
  HistogramZoom zoomFor(QRect dragged) const;

 private:
  double slotWidth() const;

  const Histogram& chart_;
  QRect plot_;
  int first_ = 0;
  int last_ = -1;
  double top_ = 0;
  int depth_ = 0;
};

// The label step of the left axis up to `top`: 1, 2 or 5 times a power of ten, six steps at most.
double HistogramLabelStep(double top);

// Axes, labels, titles and bars as display items (the background is painted apart).
DisplayList HistogramItems(const Histogram& chart, const HistogramGeometry& geometry, const HistogramView& view);

// The whole picture.
QImage RenderHistogram(const Histogram& chart, QSize size, const HistogramView& view = {},
                       const HistogramZoom& zoom = {});

}  // namespace alt
