#pragma once
// The first thing a chart draws: the background picture prepared by the main window, or a
// background gradient (indexes 15..25), or the plain background colour.
#include <QImage>
#include <QPainter>

#include "chart/chart_palette.h"

namespace alt {

// `picture` may be null or empty. A picture of another size is stretched over the chart.
void DrawBackground(QPainter& painter, QSize size, const ChartColors& colors, const QImage* picture);

// Paints the 256 bands of the background gradient `index` over `size`.
void DrawBackgroundGradient(QPainter& painter, QSize size, int index);

}  // namespace alt
