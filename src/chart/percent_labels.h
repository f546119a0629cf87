#pragma once
// The percent markers' labels on the distance chart (`PROZ`): each marker's text, bold 8 point in
// the axis font, at the marker's distance and label height.
#include <QPainter>

#include "chart/display_list.h"
#include "chart/profile_pass.h"

namespace alt {

// Markers 1..MarkerCount up to the first empty text; those outside the plot are left out.
DisplayList PercentLabelItems(const ProfilePass& pass);

void DrawPercentLabels(QPainter& painter, const ProfilePass& pass);

}  // namespace alt
