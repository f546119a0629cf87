/*
 * Builds the chart fonts from the stored settings. The family is converted from Windows-1252 to
 * UTF-8, the point size becomes pixels at 96 dpi, style 1 means bold, and the smoothing flag picks
 * antialiasing. The Arial substitute is registered once before any font is made.
 */
#include "chart/chart_fonts.h"

#include <algorithm>
#include <mutex>

#include "platform/cp1252.h"

namespace alt {

void InstallChartFontSubstitutes() {
  static std::once_flag once;
  std::call_once(once, [] { QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans")); });
}

int PointsToPixels(int points) {
  // points × 96 / 72, halves away from zero as the system's MulDiv does
  const int scaled = points * 96;
  // For example, 10 pt is 960, and (960 + 36) / 72 gives 13 px.
  return scaled >= 0 ? (scaled + 36) / 72 : -((-scaled + 36) / 72);
}

QFont ChartFont(const std::string& family, int points, bool bold, bool smooth) {
  InstallChartFontSubstitutes();
  QFont font(QString::fromStdString(cp1252ToUtf8(family)));
  // Qt ignores pixel sizes below 1, so the size is raised to 1.
  font.setPixelSize(std::max(1, PointsToPixels(points)));
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setStyleStrategy(smooth ? QFont::PreferAntialias : QFont::NoAntialias);
  return font;
}

ChartFonts ResolveChartFonts(const TOptions& options) {
  ChartFonts fonts;
  fonts.axis = ChartFont(options.AFont, options.ASize, options.AStyle == 1, options.SMF);
  fonts.comment = ChartFont(options.KFont, options.KSize, options.KStyle == 1, options.SMF);
  fonts.tourInfo = ChartFont(options.TIFont, options.TISize, options.TIStyle == 1, options.SMF);
  // The point size is kept so that SmallerAxisFont can recompute pixels one point down.
  fonts.axisPoints = options.ASize;
  return fonts;
}

QFont SmallerAxisFont(const ChartFonts& fonts) {
  QFont font = fonts.axis;
  font.setPixelSize(std::max(1, PointsToPixels(fonts.axisPoints - 1)));
  return font;
}

}  // namespace alt
