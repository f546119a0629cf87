/*
 * Paints a chart picture, plus an optional tour name, into a print frame on any QPainter.
 * PrintChart runs the painting on a full-page printer. PaperOf reads the paper size and the pixel
 * page for the page setup.
 */
#include "settingsui/ui/chart_printing.h"

#include <QPainter>
#include <QPrinter>

namespace alt::settingsui {

void PaintChartPage(QPainter& painter, double dpiX, double dpiY, const ChartPrintJob& job) {
  const PixelRect r = FrameInPixels(job.frame, dpiX, dpiY);
  const QRect target(r.x, r.y, r.width, r.height);
  if (!job.chart.isNull() && r.width > 0 && r.height > 0) {
    const QImage picture = job.grey ? job.chart.convertToFormat(QImage::Format_Grayscale8) : job.chart;
    painter.drawImage(target, picture);
  }
  if (!job.tourName.isEmpty()) {
    QFont font("Arial");
    // Ten points are dpiY * 10 / 72 pixels, so 300 dpi gives 41.
    font.setPixelSize(std::max(1, static_cast<int>(dpiY * 10 / 72)));  // 10 point
    painter.setFont(font);
    painter.setPen(job.grey ? Qt::black : Qt::blue);
    // Leaves two millimetres below the picture, which at 300 dpi is 23 pixels.
    const int gap = static_cast<int>(dpiY * 0.2 / 2.54);
    painter.drawText(QPoint(target.left(), target.bottom() + gap + painter.fontMetrics().ascent()), job.tourName);
  }
}

bool PrintChart(QPrinter& printer, const ChartPrintJob& job) {
  // Full-page mode puts the origin at the paper's corner, where the frame is measured from.
  printer.setFullPage(true);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // Both axes use the printer's single resolution.
  PaintChartPage(painter, printer.resolution(), printer.resolution(), job);
  return painter.end();
}

PaperInfo PaperOf(const QPrinter& printer) {
  const QPageLayout layout = printer.pageLayout();
  const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
  const QRect pixels = printer.pageRect(QPrinter::DevicePixel).toRect();
  PaperInfo info;
  info.widthMm = paper.width();
  info.heightMm = paper.height();
  info.pageWidthPx = pixels.width();
  info.pageHeightPx = pixels.height();
  info.landscape = layout.orientation() == QPageLayout::Landscape;
  return info;
}

}  // namespace alt::settingsui
