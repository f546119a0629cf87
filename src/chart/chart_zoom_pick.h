#pragma once
// The zoom rectangle dragged over the profile chart: the window it chooses while it is drawn,
// with the km/hm field's text, and what it asks of the view when the button is released.
#include <cstdint>
#include <optional>
#include <string>

#include "chart/chart_hit_test.h"

namespace alt {

struct ZoomSelection {
  double start = 0;
  double end = 0;
  std::string kmField;  // "3,00 km / 7,80 km / 4,80 km" or "2 min / 40 min / 38 min"
};

// The window between the press and the pointer: on a distance axis the start rounded to whole km
// (not in section mode), on a time axis both ends to whole seconds; held inside the tour.
ZoomSelection ZoomWindowAt(const ChartHitTest& hit, double pressPosition, double position, bool sectionMode);

struct ZoomRelease {
  double pressPosition = 0;
  double releasePosition = 0;
  int pressY = 0;
  int releaseY = 0;
  bool sectionMode = false;
  bool paged = false;
  // Highest altitude of the points of the chart as last drawn, and the header's highest.
  std::int32_t highestDrawnAltitude = 0;
  std::int32_t maxAltitude = 0;
  double currentSF = 0.1;
};

struct ZoomOutcome {
  bool changed = false;       // false: narrower than half a km (or half a second), nothing happens
  double start = 0;
  double end = 0;
  bool partial = false;       // the value bar shows the window statistics
  bool setWindow = false;     // false while pages are shown: the window stays
  std::optional<double> distanceStep;  // the new x-axis step (distance axis, section mode off)
  double SF = 0.1;            // the new vertical stretch
  int stretchPercent = 10;    // SF × 100 rounded, as the stretch box shows it
};

ZoomOutcome ZoomAtRelease(const ChartHitTest& hit, const ZoomRelease& release);

// The stretch that puts altitude `highest` at the rectangle's top edge `top`:
// (H − M − top − 20) ÷ (highest − lowest). A flat or upside-down rectangle keeps `current`;
// the result is held to 0.01..2.00.
double ZoomStretch(int H, int M, int top, std::int32_t highest, std::int32_t lowest, double current);

}  // namespace alt
