/*
 * Draws a histogram of class values into an image. HistogramGeometry maps classes and values to
 * pixels inside margins, honouring an optional zoom and a 3D depth offset. It also answers hit
 * tests and turns a dragged rectangle into a new zoom. HistogramItems uses that geometry to build
 * a display list of title, walls, grid, bars, axes and labels. RenderHistogram paints the plain or
 * gradient background, builds the geometry from the final image size and paints the list on top.
 */
#include "analysis/charts/histogram_chart.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "chart/chart_fonts.h"
#include "platform/number_format.h"

namespace alt {
namespace {

constexpr int kTitlePoints = 12;
constexpr int kLabelPoints = 8;
constexpr int kLeftMargin = 46;
constexpr int kRightMargin = 12;
constexpr int kTopMargin = 30;
constexpr int kBottomMargin = 36;
constexpr int kDepth = 8;            // of the 3D bars and walls
constexpr double kBarShare = 0.7;    // of a class's slot
constexpr int kGradientBand = 3;     // rows per step of a gradient-filled bar
constexpr int kMinDrag = 3;          // px a rectangle must span to zoom

const QColor kSilver(192, 192, 192);

QFont TitleFont() { return ChartFont("Arial", kTitlePoints, true); }
QFont LabelFont() { return ChartFont("Arial", kLabelPoints, false); }
// A label's pixel height plus a 2 px gap, used to place texts above, beside and below the plot.
int LabelHeight() { return PointsToPixels(kLabelPoints) + 2; }

QColor ColourOf(const Histogram& chart, const HistogramView& view) {
  const Rgb c = view.fewColours ? chart.plainColour : chart.colour;
  return QColor(c.r, c.g, c.b);
}

// Blends each channel linearly: t 0 gives a and t 1 gives b. For example, white toward silver at t
// 0.5 gives 255 + (192 − 255) × 0.5 = 223.5, rounded to 224.
QColor Mix(const QColor& a, const QColor& b, double t) {
  auto m = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
  return QColor(m(a.red(), b.red()), m(a.green(), b.green()), m(a.blue(), b.blue()));
}

QString NumberText(double v, double step) {
  // Labels show no decimals only when both the step and the value are whole; a step of 0.5 gives
  // every label one decimal.
  const bool whole = std::fabs(step - std::round(step)) < 1e-9 && std::fabs(v - std::round(v)) < 1e-9;
  return QString::fromStdString(formatFixed(v, whole ? 0 : 1));
}

// A bar filled from its colour at the bottom to a light tint at the top, in bands of rows.
void GradientBar(DisplayList& list, const QRect& bar, const QColor& colour) {
  const QRect inside = bar.adjusted(1, 1, -1, -1);
  // Bars with no room inside their 1 px border (width or height of 2 or less) are filled solid
  // instead.
  if (inside.isEmpty()) {
    list.rect(bar, colour, Qt::black);
    return;
  }
  for (int y = inside.top(); y <= inside.bottom(); y += kGradientBand) {
    const int rows = std::min(kGradientBand, inside.bottom() - y + 1);
    // The band's share of the height measured from the bottom: 0 at the bottom row, rising toward
    // 1 at the top. The tint thus grows upward to at most 60 % white.
    const double fromBottom = static_cast<double>(inside.bottom() - y) / std::max(1, inside.height());
    list.rect(QRect(inside.left(), y, inside.width(), rows), Mix(colour, Qt::white, 0.6 * fromBottom), QColor());
  }
  // The black outline is drawn last and unfilled, so it lies over the bands.
  list.rect(bar, QColor(), Qt::black);
}

void PaintBackground(QPainter& painter, QSize size, bool gradient) {
  painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
  if (!gradient || size.height() < 2) return;
  for (int y = 0; y < size.height(); ++y) {
    // The earlier return for heights under 2 keeps this divisor from being zero.
    const double t = static_cast<double>(y) / (size.height() - 1);  // white at the top, silver below
    painter.fillRect(QRect(0, y, size.width(), 1), Mix(Qt::white, kSilver, t));
  }
}

}  // namespace

HistogramGeometry::HistogramGeometry(const Histogram& chart, QSize size, const HistogramView& view,
                                     const HistogramZoom& zoom)
    : chart_(chart) {
  // The 3D depth is taken off the plot's width and from its top so the walls fit. Width and height
  // stay at least 1 even in tiny images.
  depth_ = view.threeD ? kDepth : 0;
  const int width = std::max(1, size.width() - kLeftMargin - kRightMargin - depth_);
  const int height = std::max(1, size.height() - kTopMargin - kBottomMargin - depth_);
  plot_ = QRect(kLeftMargin, kTopMargin + depth_, width, height);
  const int classes = static_cast<int>(chart.values.size());
  first_ = 0;
  last_ = classes - 1;
  top_ = chart.axisTop;
  // A zoom is clamped to existing classes, with last never before first. Its top falls back to the
  // chart's axis top when it is not positive. With no classes, first 0 and last −1 show nothing.
  if (zoom.zoomed && classes > 0) {
    first_ = std::clamp(zoom.firstClass, 0, classes - 1);
    last_ = std::clamp(zoom.lastClass, first_, classes - 1);
    top_ = zoom.top > 0 ? zoom.top : chart.axisTop;
  }
}

double HistogramGeometry::slotWidth() const {
  const int shown = last_ - first_ + 1;
  return shown > 0 ? static_cast<double>(plot_.width()) / shown : 0;
}

QRect HistogramGeometry::barRect(int k) const {
  // An empty rectangle means nothing to draw or hit: the class is outside the shown range, the top
  // is not positive, or the value is not positive (NaN included).
  if (k < first_ || k > last_ || !(top_ > 0)) return {};
  const double value = chart_.values[k];
  if (!(value > 0)) return {};
  const double slot = slotWidth();
  // The bar takes 70 % of its slot, centred. With a 50 px slot and the first shown class, the
  // width is 35 and the left offset 7.5, rounded to 8. The height is clamped between 1 row and the
  // full plot, so tiny values still show and values above the top are cut off.
  const int left = plot_.left() + static_cast<int>(std::lround((k - first_) * slot + slot * (1 - kBarShare) / 2));
  const int barWidth = std::max(1, static_cast<int>(std::lround(slot * kBarShare)));
  const int height =
      std::clamp(static_cast<int>(std::lround(value / top_ * plot_.height())), 1, plot_.height());
  return QRect(left, plot_.bottom() - height + 1, barWidth, height);
}

int HistogramGeometry::classAtX(int x) const {
  const double slot = slotWidth();
  if (slot <= 0 || x < plot_.left() || x > plot_.right()) return -1;
  const int k = first_ + static_cast<int>((x - plot_.left()) / slot);
  // The min keeps rounding at the right edge from giving a class past the last one shown.
  return std::min(k, last_);
}

int HistogramGeometry::barAt(QPoint at) const {
  const int k = classAtX(at.x());
  if (k < 0) return -1;
  const QRect bar = barRect(k);
  // The hit area grows by the depth upward and to the right, so the 3D top and side of a bar count
  // as the bar.
  return bar.adjusted(0, -depth_, depth_, 0).contains(at) ? k : -1;
}

double HistogramGeometry::valueAtY(int y) const {
  if (plot_.height() <= 0) return 0;
  // This is the inverse of a bar's height: the row below the plot maps to 0 and the plot's top row
  // maps to the top value.
  return static_cast<double>(plot_.bottom() + 1 - y) / plot_.height() * top_;
}

HistogramZoom HistogramGeometry::zoomFor(QRect dragged) const {
  dragged = dragged.normalized();
  // Drags under 3 px in either direction give a default zoom, which the caller can treat as no
  // zoom.
  if (dragged.width() < kMinDrag || dragged.height() < kMinDrag) return {};
  // Drag edges beyond the plot are pulled onto it, so an overshooting drag still selects the outer
  // classes and the full height.
  const int from = classAtX(std::max(dragged.left(), plot_.left()));
  const int to = classAtX(std::min(dragged.right(), plot_.right()));
  const double top = valueAtY(std::max(dragged.top(), plot_.top()));
  if (from < 0 || to < 0 || !(top > 0)) return {};
  return {true, from, to, top};
}

double HistogramLabelStep(double top) {
  // A non-positive or NaN top returns 1, which also keeps the endless loop below from never
  // ending. For a top of 130: 6, 12 and 30 are too small, then 60 and 120 are too small, and 300
  // suffices, giving 50.
  if (!(top > 0)) return 1;
  // the smallest of 1, 2, 5, 10, 20, 50 ... that needs no more than six steps
  for (double decade = 1;; decade *= 10) {
    for (double step : {1.0, 2.0, 5.0}) {
      if (step * decade * 6 >= top) return step * decade;
    }
  }
}

DisplayList HistogramItems(const Histogram& chart, const HistogramGeometry& g, const HistogramView& view) {
  DisplayList list;
  const QRect plot = g.plot();
  const int depth = g.depth();
  const QFont label = LabelFont();
  const int labelHeight = LabelHeight();
  // The chart's full right edge, including the depth and the margin, so the title is centred over
  // everything drawn.
  const int right = plot.left() + plot.width() + depth + kRightMargin;

  list.text(QPoint(right / 2, 4), QString::fromStdString(chart.title), TitleFont(), Qt::black, TextAlign::Centre);

  if (depth > 0) {  // the back wall and the floor of the 3D view
    // The back wall is the plot shifted up and right by the depth, joined to it by three gray
    // edges.
    list.rect(plot.translated(depth, -depth), QColor(), Qt::gray);
    for (QPoint corner : {plot.topLeft(), plot.bottomLeft(), plot.bottomRight()})
      list.line(corner, corner + QPoint(depth, -depth), Qt::gray);
  }

  // The left axis with its grid; at least the 0 when the chart is empty.
  const double top = g.top();
  const double step = HistogramLabelStep(top);
  // The 1e-9 slack lets the top label appear despite summed rounding error. With no positive top,
  // only the 0 is drawn before the break.
  for (double v = 0; v <= top + 1e-9; v += step) {
    // the row a bar of value v reaches up to
    const int y = top > 0 ? plot.bottom() + 1 - static_cast<int>(std::lround(v / top * plot.height())) : plot.bottom();
    // Grid lines lie on the back wall, shifted by the depth. None is drawn at 0, where the floor
    // edge is.
    if (v > 0) {
      list.line(QPoint(plot.left() + 1 + depth, y - depth), QPoint(plot.right() + depth, y - depth), kSilver, true);
    }
    list.line(QPoint(plot.left() - 3, y), QPoint(plot.left(), y), Qt::black);
    list.text(QPoint(plot.left() - 5, y - labelHeight / 2), NumberText(v, step), label, Qt::black, TextAlign::Right);
    if (!(top > 0)) break;
  }
  list.text(QPoint(4, plot.top() - labelHeight - 4), QString::fromStdString(chart.leftAxis), label, Qt::black);

  // Bars, then the axes over their feet.
  const QColor colour = ColourOf(chart, view);
  for (int k = g.firstClass(); k <= g.lastClass(); ++k) {
    const QRect bar = g.barRect(k);
    if (bar.isEmpty()) continue;
    // The darker shifted block is drawn first, so the front bar covers all of it but its top and
    // side.
    if (depth > 0) list.rect(bar.translated(depth, -depth), colour.darker(140), Qt::black);
    if (view.barGradient) GradientBar(list, bar, colour);
    else list.rect(bar, colour, Qt::black);
  }
  // Axes come after the bars so they cover the bars' bottom edges.
  list.line(plot.topLeft(), plot.bottomLeft(), Qt::black);
  list.line(plot.bottomLeft(), QPoint(plot.right(), plot.bottom()), Qt::black);

  // Class labels under their slots, thinned out where they would run into each other.
  const int shown = g.lastClass() - g.firstClass() + 1;
  if (shown > 0) {
    const double slot = static_cast<double>(plot.width()) / shown;
    const int widest = 6 * 4 + 2;  // "-30" and "1000" in 8 point
    // Labels every n-th class so each gets about 26 px: a 10 px slot gives ceil(26 / 10) = 3,
    // labelling every third class.
    const int every = std::max(1, static_cast<int>(std::ceil(widest / std::max(1.0, slot))));
    for (int k = g.firstClass(); k <= g.lastClass(); k += every) {
      const int x = plot.left() + static_cast<int>(std::lround((k - g.firstClass() + 0.5) * slot));
      list.line(QPoint(x, plot.bottom()), QPoint(x, plot.bottom() + 2), Qt::black);
      // lowerBounds must hold an entry for every shown class index, as values does.
      list.text(QPoint(x, plot.bottom() + 4), QString::number(chart.lowerBounds[k]), label, Qt::black,
                TextAlign::Centre);
    }
  }
  list.text(QPoint(plot.left() + plot.width() / 2, plot.bottom() + 4 + labelHeight + 2),
            QString::fromStdString(chart.bottomAxis), label, Qt::black, TextAlign::Centre);
  return list;
}

QImage RenderHistogram(const Histogram& chart, QSize size, const HistogramView& view, const HistogramZoom& zoom) {
  // Expanding to at least 1×1 keeps a zero or negative size from making a null image.
  QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  QPainter painter(&image);
  PaintBackground(painter, image.size(), view.backgroundGradient);
  // The geometry is built from the image's actual size after expansion, matching what gets
  // painted.
  const HistogramGeometry geometry(chart, image.size(), view, zoom);
  PaintDisplayList(painter, HistogramItems(chart, geometry, view));
  return image;
}

}  // namespace alt
