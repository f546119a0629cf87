#pragma once
// A page of the analysis window that shows a small table beside a pie ("Standzeiten" and the
// distance page). "&Kopieren" copies the table as text while the table has the focus, otherwise
// the diagram as a picture.
#include <QImage>
#include <QWidget>
#include <string>
#include <vector>

#include "analysis/charts/pie_chart.h"
#include "analysis/table_text.h"
#include "analysis/ui/page_clipboard.h"

class QLabel;
class QTableWidget;

namespace alt {

class TPieTablePage : public QWidget {
 public:
  TPieTablePage(const QString& title, PageClipboard clipboard, QWidget* parent = nullptr);

  // Rows of UTF-8 cells; the copy title goes above the table's text.
  void setContent(const TextTable& rows, const PieDiagram& diagram, const std::string& copyTitle);
  void CopyClick();

  QTableWidget* table() const { return table_; }
  const QImage& diagram() const { return diagram_; }

 private:
  PageClipboard clipboard_;
  TextTable rows_;
  std::string copyTitle_;
  QTableWidget* table_ = nullptr;
  QLabel* pie_ = nullptr;
  QImage diagram_;
};

}  // namespace alt
