#pragma once
// Colours the axis routines share. The comparison overlay draws its axes and grid in black.
#include <QColor>

#include "chart/chart_axes.h"

namespace alt {

inline bool IsOverlay(const ChartFrame& f) { return f.layout.kind == ChartKind::Overlay; }

// Axis lines and ticks.
inline QColor AxisColour(const ChartFrame& f) { return IsOverlay(f) ? QColor(Qt::black) : f.colors.axis; }
// Altitude grid lines and distance lines.
inline QColor LineColour(const ChartFrame& f) { return IsOverlay(f) ? QColor(Qt::black) : f.colors.altitudeLines; }
// Axis labels and units.
inline QColor AxisTextColour(const ChartFrame& f) { return IsOverlay(f) ? QColor(Qt::black) : f.colors.axisFont; }

// The fixed colours of the palette that drawings name directly.
inline QColor Maroon() { return QColor(0x80, 0, 0); }
inline QColor Navy() { return QColor(0, 0, 0x80); }
inline QColor Blue() { return QColor(0, 0, 0xFF); }

}  // namespace alt
