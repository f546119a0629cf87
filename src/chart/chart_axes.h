#pragma once
// The axes of the profile chart: altitude axis (with the second scale), distance axis (labels,
// ticks, quarter ticks or the chequered kilometre bar), distance or time grid lines and the time
// axis. Each routine builds a display list from the layout; the Draw... forms paint it.
#include <QPainter>
#include <vector>

#include "chart/chart_fonts.h"
#include "chart/chart_layout.h"
#include "chart/chart_palette.h"
#include "chart/display_list.h"

namespace alt {

// What every axis routine reads: the layout, the resolved colours and fonts.
struct ChartFrame {
  const ChartLayout& layout;
  const ChartColors& colors;
  const ChartFonts& fonts;
};

DisplayList AltitudeAxisItems(const ChartFrame& frame);
DisplayList DistanceAxisItems(const ChartFrame& frame);
DisplayList DistanceLinesItems(const ChartFrame& frame);
DisplayList TimeAxisItems(const ChartFrame& frame);

void DrawAltitudeAxis(QPainter& painter, const ChartFrame& frame);
void DrawDistanceAxis(QPainter& painter, const ChartFrame& frame);
// Distance lines on a distance axis, time lines on a time axis (`SKS`).
void DrawDistanceLines(QPainter& painter, const ChartFrame& frame);
void DrawTimeAxis(QPainter& painter, const ChartFrame& frame);

// Distances (km) of the distance labels: the rounded window start, then one step further while
// below the window end. A window shorter than a step, or a step ≤ 0, gives the start alone.
std::vector<double> DistanceLabelPositions(const ChartLayout& layout);
// Distances of the grid lines: window start + k × step (k ≥ 1), not rounded, up to the window end.
std::vector<double> DistanceLinePositions(const ChartLayout& layout);

// Time axis: the label step for a window of `spanSeconds`.
int TimeLabelStep(double spanSeconds);
// Elapsed seconds of the time labels: window start + k × step (k ≥ 1) not beyond the window end.
std::vector<double> TimeLabelPositions(const ChartLayout& layout);
// "hh:mm" of an elapsed time, or of the clock time (start clock time + elapsed, wrapped at 24 h).
QString TimeLabelText(double elapsedSeconds, std::int32_t tourStartSeconds, bool clockTime);

// The zoom window of a fresh time axis: 0 s to the elapsed time of the last point, and its
// label step.
struct TimeAxisParameters {
  std::int32_t startSeconds = 0;
  std::int32_t endSeconds = 0;
  int labelStep = 60;
};
TimeAxisParameters TimeAxisParametersFor(const TProfile& profile, std::int32_t tourStartSeconds);

}  // namespace alt
