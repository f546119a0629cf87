#pragma once
// The chart on paper: the chart picture stretched into the print frame, measured from the paper's
// corner, optionally in grey levels and with the tour name beneath. The same painting serves the
// printer and any picture of a page, so what is printed can be looked at.
#include <QImage>
#include <QString>

#include "settingsui/page_setup.h"

class QPainter;
class QPrinter;

namespace alt::settingsui {

struct ChartPrintJob {
  QImage chart;
  PrintFrame frame;
  bool grey = false;
  QString tourName;  // empty: none
};

// Paints onto a page whose device has `dpiX` × `dpiY` dots per inch, origin at the paper's corner.
void PaintChartPage(QPainter& painter, double dpiX, double dpiY, const ChartPrintJob& job);

// One page on `printer` (a PDF file in tests). False when the printer cannot be painted on.
bool PrintChart(QPrinter& printer, const ChartPrintJob& job);

// The printer's paper for the page setup.
PaperInfo PaperOf(const QPrinter& printer);

}  // namespace alt::settingsui
