#pragma once
// The heart-rate zone bands behind the profile, in heart-rate-zone mode: for each of the three
// ranges whose display is on (`PS`), a band across the plot between the range's bounds on the
// pulse scale, or only two dotted lines at the bounds with "nur Schwellen anzeigen".
#include <QPainter>

#include "chart/profile_pass.h"

namespace alt {

struct ZoneBand {
  int zone = 0;      // 0..2: "Bereich1 (Zone 2)" .. "Bereich3 (Zone 4)"
  int yHigh = 0;     // y of the upper bound (the smaller y)
  int yLow = 0;      // y of the lower bound
  QColor colour;
};

// The bands to draw; empty outside zone mode. Each y is at most the curve floor.
std::vector<ZoneBand> ZoneBandsFor(const TOptions& options, const ChartFrame& frame);

void DrawZoneBands(QPainter& painter, const TOptions& options, const ChartFrame& frame);

}  // namespace alt
