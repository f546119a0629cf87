// TFormTourenDaten: the printed reports of the totals ("Gesamtdaten") and of the log grid.
#include <QFormLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QTextDocument>

#include "diary/totals_texts.h"
#include "diary/ui/log_grid_model.h"
#include "diary/ui/qt_text.h"
#include "diary/ui/tour_database_controls.h"

namespace alt {
namespace {

// Escapes the text so that names holding < or & can't break the table markup.
QString cell(const QString& text) { return "<td>" + text.toHtmlEscaped() + "</td>"; }

// QTextDocument::print returns nothing, so success is judged by the printer's state after
// printing.
bool printHtml(const QString& html, QPrinter& printer) {
  QTextDocument document;
  document.setHtml(html);
  document.print(&printer);
  return printer.printerState() != QPrinter::Error;
}

}  // namespace

// Each row pairs a caption with a pointer into t. t lives until the function returns, so the
// pointers stay valid while the table is built.
QString TFormTourenDaten::TotalsReportHtml() const {
  const TotalsTexts t = TextsOfTotals(totals_);
  const std::pair<const char*, const std::string*> rows[] = {
      {"Anzahl der Tourensätze", &t.Count}, {"Distanz (km)", &t.Distance},
      {"Dauer", &t.Duration},               {"ø-Speed (km/h)", &t.MeanSpeed},
      {"Max-Speed (km/h)", &t.MaxSpeed},    {"ø-Puls", &t.MeanPulse},
      {"Max-Puls", &t.MaxPulse},            {"Bergauf (m)", &t.Climb},
      {"Bergab (m)", &t.Descent},           {"Höhe (m)", &t.MaxAltitude},
      {"Minimum (m)", &t.MinAltitude},      {"Min-Temp. (°C)", &t.MinTemperature},
      {"Max-Temp. (°C)", &t.MaxTemperature},
  };
  // The database name is escaped together with the heading text around it.
  QString html = "<h2>" + ("Gesamtdaten (" + FromUtf8(current_) + ")").toHtmlEscaped() + "</h2><table>";
  for (const auto& [caption, value] : rows) html += "<tr>" + cell(QString::fromUtf8(caption)) + cell(FromUtf8(*value)) + "</tr>";
  return html + "</table>";
}

bool TFormTourenDaten::PrintTotalsReport(QPrinter& printer) { return printHtml(TotalsReportHtml(), printer); }

// Rows follow logModel_->Order(), so the printout keeps the grid's current sorting. The heading
// names all databases when allDatabases_ is set, and only the current one otherwise.
QString TFormTourenDaten::LogReportHtml() const {
  const LogGrid& grid = logModel_->Grid();
  QString html = "<h2>" + ("Logview (" + FromUtf8(allDatabases_ ? std::string("Alle Datensätze") : current_) + ")")
                              .toHtmlEscaped() +
                 "</h2><table border=\"1\" cellspacing=\"0\" cellpadding=\"2\"><tr>";
  for (int c = 0; c < kLogColumns; ++c) html += "<th>" + QString::fromUtf8(LogColumnTitles()[c]).toHtmlEscaped() + "</th>";
  html += "</tr>";
  for (int row : logModel_->Order()) {
    html += "<tr>";
    for (int c = 0; c < kLogColumns; ++c) html += cell(FromUtf8(grid.CellText(row, c)));
    html += "</tr>";
  }
  return html + "</table>";
}

bool TFormTourenDaten::PrintLogReport(QPrinter& printer) { return printHtml(LogReportHtml(), printer); }

// A cancelled dialog prints nothing, and the result of printing is not passed on.
void TFormTourenDaten::printWithDialog(bool totals) {
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  if (totals) PrintTotalsReport(printer);
  else PrintLogReport(printer);
}

void TFormTourenDaten::showTemperatureGauge() {
  // The gauge shows the highest temperature once a tour has given one.
  const bool given = totals_.Count > 0 && totals_.MaxTemperature != kNoMaxTemperature;
  c_->temperatureGauge->setVisible(given);
  // std::lround rounds halves away from zero, so 23.5 °C shows as 24 and -2.5 °C as -3.
  if (given) c_->temperatureGauge->setValue(static_cast<int>(std::lround(totals_.MaxTemperature)));
}

}  // namespace alt
