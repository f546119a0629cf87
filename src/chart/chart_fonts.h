#pragma once
// The three chart fonts (axis, comment, tour info) built from the settings, with pixel sizes as
// at 96 dpi so that text measures the same on every screen and headless. "Arial" answers as the
// metric-compatible Liberation Sans.
#include <QFont>
#include <string>

#include "model/options.h"

namespace alt {

// Registers the font substitutes once per process; every function below calls it.
void InstallChartFontSubstitutes();

// Pixel height of a point size at 96 dpi, rounded as the system rounds it (halves up).
int PointsToPixels(int points);

// `family` is Windows-1252 bytes as stored in the settings. `smooth` follows the font-smoothing
// setting (`SMF`); without it glyphs are drawn in plain pixels of the text colour.
QFont ChartFont(const std::string& family, int points, bool bold, bool smooth = false);

struct ChartFonts {
  QFont axis;      // `AFont` / `ASize` / `AStyle`
  QFont comment;   // `KFont` / `KSize` / `KStyle`
  QFont tourInfo;  // `TIFont` / `TISize` / `TIStyle`
  int axisPoints = 9;
};

ChartFonts ResolveChartFonts(const TOptions& options);

// The axis font one point smaller (labels of the gradient diagram).
QFont SmallerAxisFont(const ChartFonts& fonts);

}  // namespace alt
