#pragma once
// The extras pass over the drawn points: point comments with their guide lines, the curves, the
// maximum-altitude label and the waypoint symbols. Points past index 15000 get none of them;
// point 0 has no segment and so no extras.
#include <QPainter>
#include <QString>
#include <optional>
#include <vector>

#include "chart/curve_values.h"
#include "chart/marker_sprites.h"
#include "chart/profile_pass.h"

namespace alt {

// Points whose extras are drawn, in order: the drawn points from index 1 up to index 15000.
template <typename Visit>
void ForEachExtrasPoint(const CoordinateBuffer& b, Visit visit) {
  if (b.empty()) return;
  for (int k = std::max(b.first, 1); k <= b.last && ExtrasAllowed(k); ++k) visit(k);
}

struct PointComment {
  int index = 0;
  QString text;
  QPoint textAt;       // top-left corner of the text before it is rotated by `DW`
  QPoint lineFrom;     // guide line, bottom end (above the symbol when there is one)
  QPoint lineTo;       // top end
};
std::vector<PointComment> PointComments(const ProfilePass& pass);

struct MaxAltitudeLabel {
  int index = 0;
  QString text;        // "1234 m"
  QPoint at;           // top-left corner
};
// The label of the first drawn point at the tour's maximum altitude ("MaxHöhe"); nothing when
// that point lies outside the window, past index 15000, or the chart is the 3D one.
std::optional<MaxAltitudeLabel> MaxAltitudeLabelFor(const ProfilePass& pass);

struct PlacedSymbol {
  int index = 0;
  int sprite = 0;      // entry of the picture list: code − 1
  QPoint at;           // top-left corner of the 15 × 15 picture
};
// Symbols with codes 1..41; other codes are ignored.
std::vector<PlacedSymbol> PlacedSymbols(const ProfilePass& pass);

void DrawPointComments(QPainter& painter, const ProfilePass& pass);
void DrawMaxAltitudeLabel(QPainter& painter, const ProfilePass& pass);
void DrawSymbols(QPainter& painter, const ProfilePass& pass, const MarkerSprites& sprites);

// Comments, curves, maximum-altitude label, then symbols on top.
void DrawPointExtras(QPainter& painter, const ProfilePass& pass, const MarkerSprites& sprites);

}  // namespace alt
