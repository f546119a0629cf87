/*
 * Works out where a grabbed picture of a window goes on a printer page and paints it there.
 * PrintWindow grabs the window, opens a painter on the printer and derives the grab's screen
 * resolution. It then asks WindowPrintTarget for the rectangle and draws the pixmap scaled into
 * it.
 */
#include "analysis/ui/window_print.h"

#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace alt {

QRect WindowPrintTarget(QSize windowPixels, double screenDpi, QRect page, double printerDpi,
                        WindowPrintScale scale) {
  if (windowPixels.isEmpty() || page.isEmpty()) return {};
  const double w = windowPixels.width(), h = windowPixels.height();
  // This is the largest factor that keeps the whole window on the page. An 800×600 window on a
  // 4000×5000 page gives min(5, 8.33) = 5.
  const double fit = std::min(page.width() / w, page.height() / h);
  double factor = fit;
  // At its own size, a 96-dpi window on a 600-dpi printer scales by 6.25, unless fit is smaller.
  if (scale == WindowPrintScale::OwnProportions && screenDpi > 0 && printerDpi > 0)
    factor = std::min(fit, printerDpi / screenDpi);
  // Flooring keeps the picture inside the page, and the minimum of 1 keeps a tiny factor from
  // giving an empty rectangle.
  const int width = std::max(1, static_cast<int>(std::floor(w * factor)));
  const int height = std::max(1, static_cast<int>(std::floor(h * factor)));
  return {page.topLeft(), QSize(width, height)};
}

bool PrintWindow(QPrinter& printer, QWidget& window, WindowPrintScale scale, QRect* target) {
  const QPixmap picture = window.grab();
  QPainter painter;
  if (!printer.isValid() || !painter.begin(&printer)) return false;
  // The painter's origin is the top left of the printable area.
  const QRect page(QPoint(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
  // A high-density screen grabs more pixels per logical inch, so a logical 96 dpi with a pixel
  // ratio of 2 counts as 192.
  const double screenDpi = window.logicalDpiX() * picture.devicePixelRatio();
  const QRect placed = WindowPrintTarget(picture.size(), screenDpi, page, printer.resolution(), scale);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(placed, picture);
  if (target) *target = placed;
  return painter.end();
}

}  // namespace alt
