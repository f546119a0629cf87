#include "editors/ui/point_list_printer.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPrinter>

namespace alt {

bool PrintLines(QPrinter& printer, const std::vector<std::string>& utf8Lines) {
  QPainter painter;
  if (!printer.isValid() || !painter.begin(&printer)) return false;
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSizeF(9);
  painter.setFont(font);
  const QFontMetrics metrics(font, &printer);
  const int lineHeight = metrics.lineSpacing();
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  const int top = metrics.ascent();
  int y = top;
  for (const std::string& line : utf8Lines) {
    // A line that would run past the page's foot starts the next page; the first line of a page
    // is printed even on a page too small for it.
    if (y > top && y + metrics.descent() > page.height()) {
      if (!printer.newPage()) {
        painter.end();
        return false;
      }
      y = top;
    }
    painter.drawText(0, y, QString::fromStdString(line));
    y += lineHeight;
  }
  return painter.end();
}

}  // namespace alt
