// A printed chart lands on one PDF page, inside the print frame.
#include "settingsui/ui/chart_printing.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace alt::settingsui {
namespace {

QImage Chart() {
  QImage chart(200, 100, QImage::Format_RGB32);
  chart.fill(Qt::blue);
  return chart;
}

TEST(ChartPrinting, OnePdfPageOfTheChosenPaper) {
  QTemporaryDir dir;
  const QString file = dir.filePath("chart.pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  printer.setPageSize(QPageSize(QSizeF(210, 300), QPageSize::Millimeter));
  // PaperOf reads the paper size back from the printer in millimetres, which must match within
  // half a millimetre.
  const PaperInfo paper = PaperOf(printer);
  EXPECT_NEAR(paper.widthMm, 210, 0.5);
  EXPECT_NEAR(paper.heightMm, 300, 0.5);
  // The job holds the chart, the frame 3, 4, 9, 13 cm, the grey flag off and a title.
  ASSERT_TRUE(PrintChart(printer, {Chart(), {3, 4, 9, 13}, false, "Tour"}));

  QFile pdf(file);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  // The three endings count page objects while keeping "/Type /Pages" out; exactly one page must
  // be written.
  EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);
  // One page tree as well. The MediaBox check needs 210 / 25,4 × 72 ≈ 595 points and 300 mm ≈ 850
  // points.
  EXPECT_EQ(bytes.count("/Type /Pages"), 1);
  // 210 x 300 mm in points.
  EXPECT_TRUE(bytes.contains("/MediaBox [0 0 595") && bytes.contains(" 850")) << bytes.left(2000).toStdString();
}

TEST(ChartPrinting, ThePageHoldsTheChartAtTheFrame) {
  // The same painting at 50 dots per inch onto a picture of the page.
  const double dpi = 50;
  QImage page(static_cast<int>(21 / 2.54 * dpi), static_cast<int>(30 / 2.54 * dpi), QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    QPainter painter(&page);
    PaintChartPage(painter, dpi, dpi, {Chart(), {3, 4, 9, 13}, false, {}});
  }
  const PixelRect r = FrameInPixels({3, 4, 9, 13}, dpi, dpi);
  // At 50 dots per inch, left 4 cm is 78,7 → 79, top 3 cm is 59,1 → 59, width 13 cm is 255,9 → 256
  // and height 9 cm is 177,2 → 177, each rounded to the nearest pixel.
  EXPECT_EQ(r, (PixelRect{79, 59, 256, 177}));
  // The probes sit just inside the frame corners and just outside three edges, so a chart drawn
  // too small or spilling over fails.
  EXPECT_EQ(page.pixelColor(r.x + 1, r.y + 1), QColor(Qt::blue));
  EXPECT_EQ(page.pixelColor(r.x + r.width - 2, r.y + r.height - 2), QColor(Qt::blue));
  EXPECT_EQ(page.pixelColor(r.x - 2, r.y + 5), QColor(Qt::white));
  EXPECT_EQ(page.pixelColor(r.x + 5, r.y + r.height + 1), QColor(Qt::white));
  EXPECT_EQ(page.pixelColor(r.x + r.width + 1, r.y + 5), QColor(Qt::white));
}

TEST(ChartPrinting, GreyLevels) {
  QImage page(300, 300, QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    QPainter painter(&page);
    PaintChartPage(painter, 50, 50, {Chart(), {1, 1, 5, 5}, true, {}});
  }
  // The frame starts near pixel 20 and runs about 98 pixels, so pixel 60 lies inside it. With the
  // grey flag set, its three channels are equal.
  const QColor c = page.pixelColor(60, 60);
  EXPECT_EQ(c.red(), c.green());
  EXPECT_EQ(c.green(), c.blue());
  EXPECT_NE(c, QColor(Qt::white));
}

}  // namespace
}  // namespace alt::settingsui
