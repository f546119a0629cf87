/*
 * Builds the heart-rate zone bands from the personal zone bounds and the PS switches, then paints
 * them as filled rectangles or as pairs of limit lines. ZoneBandsFor yields nothing unless the
 * layout's zone mode is on. DrawZoneBands collects all items into one display list and paints it
 * once.
 */
#include "chart/zone_bands.h"

#include <algorithm>

#include "chart/chart_style.h"

namespace alt {
namespace {

// Larger y lies lower, so taking the minimum draws a bound that maps below the curve floor on the
// floor instead.
int BandY(const ChartLayout& layout, int bpm) { return std::min(PulseToY(layout, bpm), layout.curveFloor); }

}  // namespace

std::vector<ZoneBand> ZoneBandsFor(const TOptions& options, const ChartFrame& frame) {
  std::vector<ZoneBand> bands;
  const ChartLayout& l = frame.layout;
  if (!l.curves.zoneMode) return bands;
  const auto& bounds = options.personal.HFZones;
  for (int zone = 0; zone < 3; ++zone) {
    if (options.PS[zone] == 0) continue;
    ZoneBand band;
    band.zone = zone;
    // The bounds hold two entries per zone: zone 1 uses entries 2 and 3.
    band.yLow = BandY(l, bounds[2 * zone]);
    band.yHigh = BandY(l, bounds[2 * zone + 1]);
    band.colour = frame.colors.zones[zone];
    bands.push_back(band);
  }
  return bands;
}

void DrawZoneBands(QPainter& painter, const TOptions& options, const ChartFrame& frame) {
  const ChartLayout& l = frame.layout;
  // PS[3] switches every band to its two dotted limit lines.
  const bool limitsOnly = options.PS[3] != 0;
  DisplayList list;
  for (const ZoneBand& band : ZoneBandsFor(options, frame)) {
    if (limitsOnly) {
      // the comparison chart draws its limits in black
      const QColor colour = IsOverlay(frame) ? QColor(Qt::black) : band.colour;
      list.line({kPlotLeft, band.yLow}, {l.plotRight(), band.yLow}, colour, true);
      list.line({kPlotLeft, band.yHigh}, {l.plotRight(), band.yHigh}, colour, true);
      continue;
    }
    // Sorting the two y values keeps the height non-negative even when the bounds are reversed.
    const int top = std::min(band.yHigh, band.yLow), bottom = std::max(band.yHigh, band.yLow);
    list.rect(QRect(kPlotLeft, top, l.plotWidth, bottom - top), band.colour, QColor());
  }
  PaintDisplayList(painter, list);
}

}  // namespace alt
