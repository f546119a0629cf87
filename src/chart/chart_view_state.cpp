/*
 * Merges the stored curve switches of the settings record with the view's run-time switches into
 * one ChartCurves value; an overlay chart always has gradient and windchill switched off.
 */
#include "chart/chart_view_state.h"

namespace alt {

ChartCurves CurvesFor(const TOptions& options, const ChartViewState& view) {
  ChartCurves c;
  c.pulse = options.KV[0] != 0;
  c.speed = options.KV[1] != 0;
  c.temperature = options.KV[2] != 0;
  c.gradient = options.KV2[0] != 0;
  c.windchill = options.KV2[1] != 0;
  c.gradientAsDiagram = options.PDiag;
  c.cadence = view.cadenceCurve;
  c.power = view.powerCurve;
  c.zoneMode = view.zoneMode;
  if (view.kind == ChartKind::Overlay) {
    // the comparison draws neither gradient nor windchill
    c.gradient = false;
    c.windchill = false;
  }
  return c;
}

}  // namespace alt
