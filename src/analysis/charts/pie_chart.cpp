/*
 * Paints a pie chart and its legend onto a white image of the requested size. PieSpans turns whole
 * percents into 1/16-degree spans. RenderPie draws either one full circle or the slices clockwise
 * from twelve o'clock, then collects the title, legend swatches, legend lines and note in a
 * display list that is painted last, over the shapes.
 */
#include "analysis/charts/pie_chart.h"

#include <QPainter>
#include <algorithm>
#include <numeric>

#include "chart/chart_fonts.h"
#include "chart/display_list.h"

namespace alt {
namespace {

constexpr int kFullCircle = 360 * 16;
constexpr int kTop = 90 * 16;  // Qt counts from three o'clock, anticlockwise
constexpr int kMargin = 10;
constexpr int kTitleSpace = 30;

}  // namespace

// Each slice's end angle is taken from the running sum of percents, not from its own percent, so
// rounding never accumulates. For example, percents 50 and 49 (total 99) give ends 2909 and 5760,
// so the spans are 2909 and 2851 and they add up to exactly 5760.
std::vector<int> PieSpans(const std::vector<PieSlice>& slices) {
  long long total = 0;
  // Negative percents count as 0, so they neither take space nor shrink the others.
  for (const PieSlice& s : slices) total += std::max(0, s.percent);
  std::vector<int> spans(slices.size(), 0);
  // With nothing above 0 there is no total to divide by, and every span stays 0.
  if (total <= 0) return spans;
  long long before = 0;
  int drawn = 0;
  for (std::size_t k = 0; k < slices.size(); ++k) {
    before += std::max(0, slices[k].percent);
    const int end = static_cast<int>(before * kFullCircle / total);
    spans[k] = end - drawn;
    drawn = end;
  }
  return spans;
}

QImage RenderPie(const PieDiagram& d, int width, int height) {
  // A width or height of 0 or below still gives a 1-pixel image rather than an invalid one.
  QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);

  DisplayList texts;
  texts.text(QPoint(kMargin, 4), d.title, ChartFont("Arial", 12, true), Qt::black);
  // The circle must fit below the title and within the left half. At 430 × 220 this gives min(220
  // − 30 − 10, 215 − 10) = 180, and it is never smaller than 10.
  const int diameter = std::max(10, std::min(height - kTitleSpace - kMargin, width / 2 - kMargin));
  const QRect circle(kMargin, kTitleSpace, diameter, diameter);
  painter.setPen(Qt::black);
  if (d.fullColour.isValid()) {
    painter.setBrush(d.fullColour);
    painter.drawEllipse(circle);
  } else {
    const std::vector<int> spans = PieSpans(d.slices);
    int start = kTop;
    for (std::size_t k = 0; k < d.slices.size(); ++k) {
      // Zero spans are skipped, so 0 % slices draw no outline.
      if (spans[k] <= 0) continue;
      painter.setBrush(d.slices[k].colour);
      // negative spans run clockwise
      painter.drawPie(circle, start, -spans[k]);
      // The next slice starts where this one ended, further clockwise.
      start -= spans[k];
    }
  }

  const QFont legendFont = ChartFont("Arial", 9, false);
  const int lineHeight = PointsToPixels(9) + 6;
  // The legend column starts 20 px right of the circle: 10 + 180 − 1 + 20 = 209 at the default
  // size.
  const int left = circle.right() + 2 * kMargin;
  int y = kTitleSpace;
  if (!d.legendTitle.isEmpty()) {
    texts.text(QPoint(left, y), d.legendTitle, ChartFont("Arial", 9, true), Qt::black);
    y += lineHeight;
  }
  for (std::size_t k = 0; k < d.legend.size(); ++k) {
    // Legend lines beyond the last slice get a black swatch.
    const QColor colour = k < d.slices.size() ? d.slices[k].colour : QColor(Qt::black);
    texts.rect(QRect(left, y + 2, 10, 10), colour, Qt::black);
    texts.text(QPoint(left + 16, y), d.legend[k], legendFont, Qt::black);
    y += lineHeight;
  }
  if (!d.note.isEmpty()) texts.text(QPoint(left, y + lineHeight / 2), d.note, ChartFont("Arial", 8, false), Qt::black);
  PaintDisplayList(painter, texts);
  return image;
}

}  // namespace alt
