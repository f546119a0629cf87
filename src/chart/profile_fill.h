#pragma once
// The fill under the profile line: the area enclosed by the baseline, the left edge, the profile
// line and the right edge, in the profile fill colour and pattern, in a vertical gradient or a
// texture. Only that area is touched; everything outside keeps the background.
#include <QBrush>
#include <QPainter>
#include <QPolygon>
#include <optional>

#include "chart/profile_pass.h"

namespace alt {

// The outline of the area: from the baseline at the left edge up to the first point, along the
// profile (reduced to what the pixel columns show), horizontally from the last point to the
// right edge and down to the baseline.
QPolygon ProfileOutline(const CoordinateBuffer& buffer, const ChartLayout& layout);

// Colour of every image row for a gradient fill: 256 bands from 5 px below the y of the tour's
// maximum altitude down to the baseline; rows above the first band take its colour, rows below
// the baseline the last one. `stepped`: the four-step variant.
QImage FillGradientColumn(int index, bool stepped, int maxAltitudeY, const ChartLayout& layout);

// The brush of the profile fill, or nothing when the area stays unfilled (pattern "clear").
std::optional<QBrush> ProfileFillBrush(const ProfilePass& pass);

void FillProfile(QPainter& painter, const ProfilePass& pass);

}  // namespace alt
