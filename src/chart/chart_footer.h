#pragma once
// The credit line and the date line under the chart, and the status texts the main window shows
// while a chart is drawn.
#include <QPainter>
#include <string>

#include "chart/chart_axes.h"
#include "model/profile_records.h"

namespace alt {

DisplayList FooterItems(const ChartFrame& frame, const THRMGenType& header);
void DrawFooter(QPainter& painter, const ChartFrame& frame, const THRMGenType& header);

struct ChartStatusTexts {
  std::string points;    // "Punkte: " + number of points
  std::string interval;  // " HRM-Intervall: " + seconds + " sek"
};
ChartStatusTexts StatusTextsFor(const TProfile& profile);

}  // namespace alt
