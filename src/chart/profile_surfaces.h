#pragma once
// The surface pass: the profile line redrawn over the fill, each segment in the colour of its
// road surface. The surface code of a segment's start point picks the colour (1..4: surfaces A..D);
// any other code keeps the colour in force. Without the surface legend (`Belag`) the whole line
// takes the surface-A colour.
#include <QPainter>
#include <QPolygon>
#include <functional>
#include <vector>

#include "chart/polyline_runs.h"
#include "chart/profile_pass.h"

namespace alt {

// Consecutive segments of one surface (key 0..3: A..D), as one polyline reduced to the pixel
// columns.
using SurfaceRun = PolylineRun<int>;

std::vector<SurfaceRun> SurfaceRuns(const CoordinateBuffer& buffer, const ChartLayout& layout, bool surfaceLegend);

// Told every drawn point in order (the value rows beneath the chart follow the surface pass).
using PointVisitor = std::function<void(int index)>;

void DrawSurfacePass(QPainter& painter, const ProfilePass& pass, const PointVisitor& onPoint = {});

}  // namespace alt
