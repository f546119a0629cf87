/*
 * Builds the percent markers' labels as text items in a display list, which the draw function then
 * paints.
 */
#include "chart/percent_labels.h"

#include <algorithm>

#include "chart/curve_values.h"
#include "platform/cp1252.h"

namespace alt {

DisplayList PercentLabelItems(const ProfilePass& pass) {
  DisplayList list;
  const ChartLayout& l = pass.layout();
  // Gives no labels on a time axis, with no span, or when PROZ is 0.
  if (pass.options.PROZ == 0 || l.timeAxis || !l.hasSpan) return list;
  const TDKPType& s = pass.profile.series;
  const QFont font = ChartFont(pass.options.AFont, 8, true, pass.options.SMF);
  const int count = std::min<int>(pass.profile.MarkerCount, kMaxMarkers);
  // Stops at the first marker with empty text, even when later markers have text.
  for (int m = 1; m <= count && !s.MarkerText[m].empty(); ++m) {
    const int x = DistanceToX(l, s.MarkerPos[m]);
    // A smaller y is higher on screen, so the label sits at least 16 px above the profile floor.
    const int y = std::min(AltitudeToAxisY(l, s.MarkerHeight[m]), l.profileFloor - 16);
    const PercentAlign align = PercentLabelAlign(s.MarkerText[m], pass.view.reversed);
    if (!PercentLabelShown(align, x, l.plotWidth)) continue;
    list.text(QPoint(x, y), QString::fromStdString(cp1252ToUtf8(s.MarkerText[m])), font, pass.colors().axisFont,
              align == PercentAlign::Left ? TextAlign::Left : TextAlign::Centre);
  }
  return list;
}

void DrawPercentLabels(QPainter& painter, const ProfilePass& pass) {
  PaintDisplayList(painter, PercentLabelItems(pass));
}

}  // namespace alt
