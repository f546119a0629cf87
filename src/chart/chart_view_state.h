#pragma once
// What the chart needs from the main window's display state that the settings record does not
// hold: the zoom window and axis mode, pages, section and overlay mode, the chart form and the
// curve switches that are run state rather than stored settings.
#include "model/options.h"
#include "model/window_stats.h"

namespace alt {

enum class ChartKind {
  Flat,     // the profile chart
  Overlay,  // the comparison of two tours
  ThreeD,   // the road ribbon
};

struct ChartViewState {
  ZoomWindow zoom;          // window in km or elapsed seconds; `zoom.timeAxis` picks the axis
  int pageCount = 1;        // 1..
  int currentPage = 1;      // 1..pageCount
  bool sectionMode = false; // "Profilsektion"
  ChartKind kind = ChartKind::Flat;
  bool reversed = false;    // the tour is shown reversed ("&Invertieren")
  // Curve switches of the main window that are not stored.
  bool cadenceCurve = false;
  bool powerCurve = false;
  bool zoneMode = false;    // "HF-Zonen": pulse curve coloured by heart-rate zone
};

// Which curves a drawing shows: the stored switches (`KV`, `KV2`, `PDiag`) with the view's.
struct ChartCurves {
  bool pulse = false;
  bool cadence = false;
  bool power = false;
  bool speed = false;
  bool temperature = false;
  bool windchill = false;
  bool gradient = false;            // the gradient curve is on
  bool gradientAsDiagram = false;   // ... and drawn as the diagram under the chart
  bool zoneMode = false;

  bool gradientCurve() const { return gradient && !gradientAsDiagram; }
  bool gradientDiagram() const { return gradient && gradientAsDiagram; }
};

ChartCurves CurvesFor(const TOptions& options, const ChartViewState& view);

}  // namespace alt
