#pragma once
// The curves of the recorded channels over the profile: pulse, cadence, power, temperature,
// gradient (as a curve or as the diagram under the chart), windchill and speed, each on its own
// vertical scale. Segment k runs from the previous point's value at the segment start's x to
// point k's value; the first point past the window ends its segment at the right edge. Points
// past index 15000 get no curves.
#include <QColor>
#include <QPainter>
#include <vector>

#include "chart/polyline_runs.h"
#include "chart/profile_pass.h"

namespace alt {

enum class CurveKind { Pulse, Cadence, Power, Temperature, Gradient, Windchill, Speed };

// Drawing order of the curves.
inline constexpr CurveKind kCurveOrder[] = {CurveKind::Pulse,    CurveKind::Cadence,   CurveKind::Power,
                                            CurveKind::Temperature, CurveKind::Gradient, CurveKind::Windchill,
                                            CurveKind::Speed};

struct CurveColourKey {
  QRgb rgb = 0;
  bool operator==(const CurveColourKey&) const = default;
};
using CurveRun = PolylineRun<CurveColourKey>;

bool CurveShown(const ProfilePass& pass, CurveKind kind);

// The polylines of one curve, reduced to the pixel columns, whether or not it is switched on.
std::vector<CurveRun> CurveRuns(const ProfilePass& pass, CurveKind kind);

// Every curve that is switched on, in drawing order, with the curve pen (`ZK`).
void DrawCurves(QPainter& painter, const ProfilePass& pass);

}  // namespace alt
