#pragma once
// The heart-zone diagram of the calculator, drawn on a picture so that the window shows it and
// "Copy" puts the same picture on the clipboard.
#include <QImage>

#include "analysis/heart_zone_table.h"

namespace alt {

enum class HeartFormula { Karvonen, Age };

// Without `rows` (nothing calculated yet) the bands, axes and title only; with them also the
// curve of the chosen formula, its heart rates and the signature.
QImage RenderHeartChart(const HeartZoneRows* rows, HeartFormula formula);

}  // namespace alt
