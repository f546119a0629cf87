#pragma once
// Everything one pass of the profile chart reads: the records, the view, the frame of the
// drawing (layout, colours, fonts) and the coordinate buffer of the first pass.
#include <algorithm>

#include "chart/chart_axes.h"
#include "chart/chart_view_state.h"
#include "chart/coordinate_buffer.h"
#include "model/options.h"
#include "model/profile_records.h"

namespace alt {

struct ProfilePass {
  const TProfile& profile;
  const TOptions& options;
  const ChartViewState& view;
  const ChartFrame& frame;
  const CoordinateBuffer& buffer;

  const ChartLayout& layout() const { return frame.layout; }
  const ChartColors& colors() const { return frame.colors; }
  const ChartFonts& fonts() const { return frame.fonts; }
};

// Pen width of the curves: 2 with "Zweitkurven fett", else 1.
inline int CurvePenWidth(const TOptions& options) { return options.ZK != 0 ? 2 : 1; }

// The point's height above the start altitude in pixels, 0 when it lies below.
inline int HeightAboveStart(const ChartLayout& layout, double altitude) {
  return std::max(0, layout.y0 - AltitudeToAxisY(layout, altitude));
}

}  // namespace alt
