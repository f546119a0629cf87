#pragma once
// The legend band under the chart ("Legende", `OPST`): the four road surfaces with their colour
// swatches when the surface legend is on, and the eight named waypoint symbols with their
// pictures in four columns and two rows.
#include <QPainter>

#include "chart/display_list.h"
#include "chart/marker_sprites.h"
#include "chart/profile_pass.h"

namespace alt {

// The settings pair legend row r with the picture number in slot p(r) of the eight stored
// picture numbers, p = 3, 2, 1, 5, 6, 7, 8, 4 (as the settings page shows them).
int LegendPictureNumber(const TPersonalSettings& personal, int entry);

struct LegendSymbol {
  QPoint at;           // top-left corner of the picture
  int pictureNumber;   // 1..42; any other number draws no picture
};

struct LegendItems {
  DisplayList list;                 // band, swatches and texts
  std::vector<LegendSymbol> symbols;
};

LegendItems LegendItemsFor(const TOptions& options, const ChartFrame& frame);

void DrawLegend(QPainter& painter, const TOptions& options, const ChartFrame& frame, const MarkerSprites& sprites);

}  // namespace alt
