#pragma once
// The stacked bar of the page "Intensitätszonen": the five zone percentages side by side, the
// rest of the bar in the window colour, the sum written over it.
#include <QColor>
#include <QImage>
#include <QString>
#include <array>

#include "analysis/zones.h"

namespace alt {

QImage RenderZoneBar(const std::array<int, kZoneCount>& percents, const QString& sumText, const QColor& window);

}  // namespace alt
