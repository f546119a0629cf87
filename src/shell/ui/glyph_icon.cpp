#include "shell/ui/glyph_icon.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace alt {
namespace {

QPixmap Draw(const QString& glyph, const QColor& colour) {
  QPixmap pixmap(24, 24);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::TextAntialiasing);
  QFont font("Arial");
  // Symbols fill the square; two or three letters need a smaller size to fit.
  font.setPixelSize(glyph.size() <= 1 ? 18 : glyph.size() == 2 ? 12 : 9);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
  return pixmap;
}

}  // namespace

QIcon GlyphIcon(const QString& glyph) {
  QIcon icon;
  icon.addPixmap(Draw(glyph, QColor(0x20, 0x40, 0x80)), QIcon::Normal);
  icon.addPixmap(Draw(glyph, QColor(0xa0, 0xa0, 0xa0)), QIcon::Disabled);
  return icon;
}

}  // namespace alt
