#pragma once
// The right-hand scales of the curves (power; pulse or cadence; temperature or windchill;
// gradient; speed, which moves to the left axis when other curves share the right one) and the
// frame of the gradient diagram under the chart.
#include <QPainter>

#include "chart/chart_axes.h"

namespace alt {

DisplayList CurveAxesItems(const ChartFrame& frame);
// The power scale alone, for charts that place it beside other scales.
DisplayList PowerAxisItems(const ChartFrame& frame);
DisplayList GradientDiagramFrameItems(const ChartFrame& frame);

void DrawCurveAxes(QPainter& painter, const ChartFrame& frame);
void DrawGradientDiagramFrame(QPainter& painter, const ChartFrame& frame);

// The power axis labels every 200 W up to H 400, every 100 W up to 800, else every 50 W.
int PowerLabelStep(int imageHeight);

}  // namespace alt
