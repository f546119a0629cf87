/*
 * Paints the zone bar into an image of fixed size. The window colour is the background, each
 * zone's segment from ZoneBarSegments is filled in that zone's colour, and the sum text goes on
 * top, centred, in bold 12-pixel Arial.
 */
#include "analysis/ui/zone_bar_image.h"

#include <QFont>
#include <QPainter>

#include "analysis/ui/zone_colours.h"

namespace alt {

QImage RenderZoneBar(const std::array<int, kZoneCount>& percents, const QString& sumText, const QColor& window) {
  QImage image(kZoneBarWidth, kZoneBarHeight, QImage::Format_RGB32);
  image.fill(window);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  const auto segments = ZoneBarSegments(percents);
  for (int z = 0; z < kZoneCount; ++z) {
    const BarSegment& s = segments[z];
    // Segments are empty for a zone at 0 percent or one pushed wholly past the bar's end, and
    // these are skipped.
    if (s.right > s.left) painter.fillRect(QRect(s.left, 0, s.right - s.left, kZoneBarHeight), zone_colours::ofZone(z + 1));
  }
  QFont font("Arial");
  font.setPixelSize(12);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(image.rect(), Qt::AlignCenter, sumText);
  return image;
}

}  // namespace alt
