/*
 * Builds the download window's widgets into the base dialog's vertical layout and redraws them
 * from the attached XTDownloadSession on each refresh. refresh does nothing until attach has set
 * the session.
 */
#include "xtimport/ui/xt_download_dialog.h"

#include <QLabel>
#include <algorithm>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "xtimport/xt_texts.h"

namespace alt {

XTDownloadDialog::XTDownloadDialog(QWidget* host, const std::int32_t* hostRect, int language)
    : XTSessionDialog(host, hostRect) {
  setWindowTitle(FromUtf8(XTText(language, 11)));
  percent_ = new QLabel(this);
  files_ = new QProgressBar(this);
  file_ = new QProgressBar(this);
  file_->setRange(0, 100);
  file_->hide();
  memoryLabel_ = new QLabel(FromUtf8(XTText(language, 10)), this);
  memory_ = new QProgressBar(this);
  memory_->setRange(0, 100);
  abort_ = new QPushButton(FromUtf8(XTText(language, 3)), this);
  connect(abort_, &QPushButton::clicked, this, [this] { reject(); });
  // The cast relies on the base dialog having installed a QVBoxLayout; the widgets go in at
  // positions 1 to 6, below the item at 0.
  auto* box = static_cast<QVBoxLayout*>(layout());
  box->insertWidget(1, percent_);
  box->insertWidget(2, files_);
  box->insertWidget(3, file_);
  box->insertWidget(4, memoryLabel_);
  box->insertWidget(5, memory_);
  box->insertWidget(6, abort_);
}

void XTDownloadDialog::refresh() {
  if (!download_) return;
  percent_->setText(FromUtf8(download_->percentLabel()));
  // A maximum of at least 1 avoids an empty 0..0 range when no records are known, and the value is
  // clamped to it; 0 records with index 0 shows 0 of 1.
  files_->setRange(0, std::max(download_->records(), 1));
  files_->setValue(std::min(download_->fileIndex(), std::max(download_->records(), 1)));
  file_->setVisible(download_->fileBarVisible());
  file_->setValue(download_->filePercent());
  const int memory = download_->memoryPercent();
  // The bar stops at 100 while its text shows the real figure, e.g. 130 %.
  memory_->setValue(std::min(memory, 100));
  memory_->setFormat(QString::number(memory) + " %");
}

}  // namespace alt
