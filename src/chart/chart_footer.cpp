/*
 * Builds the footer as a display list: a right-aligned credit line at the plot's right edge and,
 * when the date-line flag is set, a date line at the plot's left, both 14 px above the bottom in
 * the axis text colour. DrawFooter paints that list, and StatusTextsFor builds the two status
 * strings from the point count and the recording interval.
 */
#include "chart/chart_footer.h"

#include <QFontMetrics>

#include "chart/chart_style.h"
#include "platform/cp1252.h"
#include "platform/number_format.h"

namespace alt {
namespace {

constexpr int kFooterLineHeight = 15;
constexpr double kNoTemperature = -39;

// The axis font at the largest size whose line is at most 15 px high.
QFont footerFont(const ChartFonts& fonts) {
  QFont font = fonts.axis;
  // Tries 15 px and then each smaller size, keeping the first whose line height fits; if none
  // fits, the font ends at 2 px.
  for (int pixels = kFooterLineHeight; pixels > 1; --pixels) {
    font.setPixelSize(pixels);
    if (QFontMetrics(font).height() <= kFooterLineHeight) break;
  }
  return font;
}

// Record strings hold CP1252 bytes, which are converted to UTF-8 before Qt reads them.
QString fromRecord(const std::string& bytes) { return QString::fromStdString(cp1252ToUtf8(bytes)); }

QString dateLine(const THRMGenType& header) {
  QString line = QStringLiteral("Tourdatum: ") + fromRecord(header.TourDate);
  // The average temperature is added only above -39; at or below it the line shows the date alone.
  if (header.AvgTemperature > kNoTemperature) {
    line += QStringLiteral("  /  \u00F8-Temp.: ") + QString::fromStdString(formatFixed(header.AvgTemperature, 1)) +
            QStringLiteral("\u00B0");
  }
  return line;
}

}  // namespace

DisplayList FooterItems(const ChartFrame& f, const THRMGenType& header) {
  const ChartLayout& l = f.layout;
  const QFont font = footerFont(f.fonts);
  DisplayList list;
  list.text({l.plotRight(), l.H - 14}, QStringLiteral("Profil created by Altimara"), font, AxisTextColour(f),
            TextAlign::Right);
  if (l.flags.dateLine) list.text({kPlotLeft, l.H - 14}, dateLine(header), font, AxisTextColour(f));
  return list;
}

void DrawFooter(QPainter& p, const ChartFrame& f, const THRMGenType& header) {
  PaintDisplayList(p, FooterItems(f, header));
}

ChartStatusTexts StatusTextsFor(const TProfile& profile) {
  // LastIndex is zero-based, so the point count is LastIndex + 1.
  return {"Punkte: " + std::to_string(profile.LastIndex + 1),
          " HRM-Intervall: " + std::to_string(profile.header.Interval) + " sek"};
}

}  // namespace alt
