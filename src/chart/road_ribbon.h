#pragma once
// The 3D chart's road: the profile drawn as a ribbon running 30 px back and 20 px up, silver
// uphill and on the level, grey downhill (or in the road-surface colours), with an optional white
// centre stripe; the front face under it in the 3D fill, the right end cap and the dotted edges
// of the depth.
#include <QColor>
#include <QPainter>
#include <QPolygon>
#include <vector>

#include "chart/profile_pass.h"

namespace alt {

inline constexpr QPoint kRibbonDepth{30, -20};

// One piece of the ribbon from the segment start to its end.
struct RibbonPiece {
  QPoint from, to;
  QColor colour;
};

// Silver, grey for a segment going down.
QColor RibbonColour(std::int32_t fromAltitude, std::int32_t toAltitude);

// The pieces of the ribbon, reduced to the points the pixel columns keep; the last runs to the
// right edge at the last drawn height when the tour goes on past the window.
std::vector<RibbonPiece> RibbonPieces(const ProfilePass& pass);

// The ribbon piece's quadrilateral: front end, back end, back start, front start.
QPolygon RibbonQuad(QPoint from, QPoint to);

// The colour of the back edge: the other grey on a silver or grey background; invalid otherwise.
QColor RibbonBackEdgeColour(const ChartColors& colors);

// Copies the pixels QPainter sets for each piece's shapes, recorded once per shape, where it can
// write to the image directly; draws piece by piece otherwise. The picture is the same.
void DrawRibbon(QPainter& painter, const ProfilePass& pass);
// Every piece drawn with QPainter, one after the other: the quadrilateral, the back edge, the stripe.
void DrawRibbonPiecewise(QPainter& painter, const ProfilePass& pass);
// Front face in the 3D fill and pattern, the baseline in the axis colour, the front edge black.
void DrawFrontFace(QPainter& painter, const ProfilePass& pass);
// The end cap at the right edge, the dotted verticals of the depth and the altitude lines into
// the depth.
void DrawRibbonDepth(QPainter& painter, const ProfilePass& pass);

}  // namespace alt
