/*
 * Builds the service window and keeps it in step with an attached XTServiceSession. refresh copies
 * the counter, memory text, tour rows and button states from the session. Double-clicks on the
 * list and the delete button call back into the session. Nothing acts until attach has set the
 * session.
 */
#include "xtimport/ui/xt_service_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "xtimport/xt_texts.h"

namespace alt {

XTServiceDialog::XTServiceDialog(QWidget* host, const std::int32_t* hostRect, int language)
    : XTSessionDialog(host, hostRect), language_(language) {
  setWindowTitle(FromUtf8(XTText(language, 11)));
  counter_ = new QLabel(this);
  list_ = new QTreeWidget(this);
  list_->setRootIsDecorated(false);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  QStringList headers;
  // Texts 4 to 9 head the six columns that refresh fills with id, date, time, recording time,
  // blocks and bytes.
  for (int n = 4; n <= 9; ++n) headers << FromUtf8(XTText(language, n));
  list_->setHeaderLabels(headers);
  // The list stays disabled until refresh finds the session's listReady.
  list_->setEnabled(false);
  memory_ = new QLabel(this);
  file_ = new QProgressBar(this);
  file_->setRange(0, 100);
  file_->hide();
  delete_ = new QPushButton(FromUtf8(XTText(language, 2)), this);
  delete_->setEnabled(false);
  exit_ = new QPushButton(FromUtf8(XTText(language, 3)), this);
  // A double-click downloads every selected row, not only the clicked one.
  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { downloadMarked(); });
  connect(delete_, &QPushButton::clicked, this, [this] {
    if (service_) service_->deleteAll();
  });
  connect(exit_, &QPushButton::clicked, this, [this] { reject(); });
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(delete_);
  buttons->addStretch(1);
  buttons->addWidget(exit_);
  auto* box = static_cast<QVBoxLayout*>(layout());
  box->insertWidget(1, counter_);
  box->insertWidget(2, list_, 1);
  box->insertWidget(3, memory_);
  box->insertWidget(4, file_);
  box->insertLayout(5, buttons);
  resize(560, 420);
}

void XTServiceDialog::downloadMarked() {
  if (!service_) return;
  std::vector<int> ids;
  for (int i = 0; i < list_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = list_->topLevelItem(i);
    // The tour id is read back from column 0's text, which refresh set from row.id.
    if (item->isSelected()) ids.push_back(item->text(0).toInt());
  }
  service_->downloadRows(ids);
}

void XTServiceDialog::refresh() {
  if (!service_) return;
  counter_->setText(FromUtf8(XTText(language_, 1)) + " " + FromUtf8(service_->counterText()));
  memory_->setText(FromUtf8(service_->memoryText()));
  // The list is rebuilt only when the row count changes. rowsShown_ starts at the largest size_t,
  // so the first refresh always builds it, even with zero rows.
  if (service_->rows().size() != rowsShown_) {
    list_->clear();
    for (const XTServiceRow& row : service_->rows()) {
      auto* item = new QTreeWidgetItem(list_);
      item->setText(0, QString::number(row.id));
      item->setText(1, FromUtf8(row.date));
      item->setText(2, FromUtf8(row.time));
      item->setText(3, FromUtf8(row.recordingTime));
      item->setText(4, QString::number(row.blocks));
      item->setText(5, QString::number(row.bytes));
    }
    rowsShown_ = service_->rows().size();
    // The session's marked row becomes current only when it indexes an existing item; -1 or a
    // value out of range leaves the current item as it is.
    if (service_->markedRow() >= 0 && service_->markedRow() < list_->topLevelItemCount()) {
      list_->setCurrentItem(list_->topLevelItem(service_->markedRow()));
    }
  }
  // Enable states and the file bar are applied on every refresh, whether or not the list was
  // rebuilt.
  list_->setEnabled(service_->listReady());
  delete_->setEnabled(service_->deleteEnabled());
  exit_->setEnabled(service_->exitEnabled());
  file_->setVisible(service_->fileBarVisible());
  file_->setValue(service_->filePercent());
}

}  // namespace alt
