#pragma once
// The pies of the stop and distance pages: a titled circle of whole-percent slices with a
// legend beside it, drawn onto a QImage for the page and the clipboard.
#include <QColor>
#include <QImage>
#include <QString>
#include <vector>

namespace alt {

struct PieSlice {
  int percent = 0;
  QColor colour;
};

struct PieDiagram {
  QString title;                  // "Pausenverteilung", "Wegeverteilung"
  std::vector<PieSlice> slices;   // drawn clockwise from the top
  QColor fullColour;              // valid: one full circle in this colour instead of the slices
  QString legendTitle;            // "Legende:"
  std::vector<QString> legend;    // one line per slice, written in its colour
  QString note;                   // under the legend
};

inline constexpr int kPieWidth = 430;
inline constexpr int kPieHeight = 220;

// Slices share the circle in proportion to their percents, so that rounded percents that do not
// add up to 100 still close it; slices of 0 % are left out.
QImage RenderPie(const PieDiagram& diagram, int width = kPieWidth, int height = kPieHeight);

// The span of each slice in 1/16 degrees, as QPainter::drawPie takes it; the spans add up to a
// full circle whenever any percent is above 0.
std::vector<int> PieSpans(const std::vector<PieSlice>& slices);

}  // namespace alt
