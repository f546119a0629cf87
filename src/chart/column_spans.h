#pragma once
// Draws a polyline that is dense in x as one filled rectangle per pixel column. Where the line
// steps at most one column at a time, the pixels it covers in a column form one unbroken run
// (it is continuous), so a whole tour's curve becomes at most one rectangle per column: one
// drawRects call instead of tens of thousands of line segments. Steps over more than one column
// (a zoomed-in chart) stay lines drawn with the pen.
//
// A step from one column to the next splits its rows at the middle, the first half belonging to
// the column it leaves, as the rasteriser draws a steep line. Wider pens widen every rectangle to
// the pen's width on both axes, the sweep of a square pen.
#include <QLine>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QRect>
#include <QVector>
#include <optional>
#include <vector>

namespace alt {

struct ColumnSpans {
  QVector<QRect> rects;   // filled with the pen's colour
  QVector<QLine> lines;   // drawn with the pen
};

ColumnSpans PlanColumnSpans(const QPolygon& line, int penWidth);

// The same pixels as the rectangles of PlanColumnSpans, as runs along the rows: a row that
// neighbouring columns share becomes one rectangle, and neighbouring rows that begin and end in
// the same columns share it.
// Columns and rows outside `visible` are left out; widen it by the pen's width to keep what a pen
// just outside would paint into it. The lines of the plan are not included.
QVector<QRect> PlanRowSpans(const QPolygon& line, int penWidth, QRect visible);

// What DrawColumnPolyline fills and draws for a line: the rectangles in the pen's colour (the
// plan's columns or their row runs, whichever the painter fills faster) and the steps over
// several columns as lines. `visible` is the painter's device in its coordinates; rows outside it
// are left out. Planning needs no painter, so it can be done away from the thread that paints.
struct PolylineFill {
  std::vector<QRect> rects;
  QVector<QLine> lines;
};
PolylineFill PlanPolylineFill(const QPolygon& line, int penWidth, std::optional<QRect> visible);
void DrawPolylineFill(QPainter& painter, const PolylineFill& fill, const QPen& pen);

// The painter's device in the painter's coordinates; nothing when the painter turns or shears.
std::optional<QRect> VisibleArea(const QPainter& painter);

// Draws `line` as PlanColumnSpans plans it, the rectangles as they are or as the row runs of
// PlanRowSpans over the painter's device, whichever the raster engine fills faster (a ragged
// curve's tall columns overlap their neighbours, a smooth curve's rows are short). A line of fewer
// than two points draws nothing.
void DrawColumnPolyline(QPainter& painter, const QPolygon& line, const QPen& pen);

}  // namespace alt
