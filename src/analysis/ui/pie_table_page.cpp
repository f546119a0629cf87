/*
 * Shows a read-only three-column table beside a pie image and copies one of them on request.
 * setContent keeps the rows and copy title and renders the pie. CopyClick later hands either the
 * table or the pie to the clipboard callbacks. Before setContent runs, CopyClick copies an empty
 * table or an empty image.
 */
#include "analysis/ui/pie_table_page.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace alt {

TPieTablePage::TPieTablePage(const QString& title, PageClipboard clipboard, QWidget* parent)
    : QWidget(parent), clipboard_(std::move(clipboard)) {
  setWindowTitle(title);
  table_ = new QTableWidget(0, 3, this);
  table_->setObjectName("table");
  table_->horizontalHeader()->hide();
  table_->verticalHeader()->hide();
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  pie_ = new QLabel(this);
  pie_->setObjectName("diagram");
  auto* copy = new QPushButton("&Kopieren", this);
  copy->setObjectName("copy");
  copy->setFocusPolicy(Qt::NoFocus);  // the focus tells what to copy; the button must not take it
  connect(copy, &QPushButton::clicked, this, [this] { CopyClick(); });

  auto* row = new QHBoxLayout;
  row->addWidget(table_, 1);
  row->addWidget(pie_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row, 1);
  layout->addWidget(copy, 0, Qt::AlignRight);
}

void TPieTablePage::setContent(const TextTable& rows, const PieDiagram& diagram, const std::string& copyTitle) {
  rows_ = rows;
  copyTitle_ = copyTitle;
  table_->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < table_->rowCount(); ++r) {
    for (int c = 0; c < 3; ++c) {
      // Rows shorter than three cells are padded with empty cells, and cells past the third are
      // left out.
      const std::string cell = c < static_cast<int>(rows[r].size()) ? rows[r][c] : std::string();
      auto* item = new QTableWidgetItem(QString::fromStdString(cell));
      // Only the first column stays left-aligned.
      if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      table_->setItem(r, c, item);
    }
  }
  table_->resizeColumnsToContents();
  diagram_ = RenderPie(diagram);
  pie_->setPixmap(QPixmap::fromImage(diagram_));
}

void TPieTablePage::CopyClick() {
  // The copy button takes no focus, so the focus before the click decides whether text or picture
  // is copied.
  if (table_->hasFocus()) {
    // A missing callback is skipped, so a PageClipboard with only one part copies nothing for the
    // other.
    if (clipboard_.text) clipboard_.text(QString::fromStdString(CopyTableText(copyTitle_, rows_)));
  } else if (clipboard_.picture) {
    clipboard_.picture(diagram_);
  }
}

}  // namespace alt
