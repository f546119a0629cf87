/*
 * Shows one tip of the day at a time from TipsOfTheDay, steps on to the next one when the button
 * is pressed, and keeps a check box for whether tips open at start. The constructor reads the
 * "Tip" setting into the box. The override of done() writes the box back as "1" or "0", so the
 * setting changes only when the dialog closes.
 */
#include "help/ui/tip_window.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "help/help_topics.h"

namespace alt {

TFormTip::TFormTip(ConfigStore& store, int firstTip, QWidget* parent)
    : QDialog(parent), store_(store), tip_(firstTip), text_(new QLabel(this)), atStart_(new QCheckBox(this)) {
  setWindowTitle("Tip des Tages");
  setObjectName("TipWindow");
  text_->setObjectName("TipText");
  text_->setWordWrap(true);
  text_->setMinimumSize(360, 90);
  text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  atStart_->setText("Tips beim &Start anzeigen");
  // A missing value means tips are shown, as on the first start.
  const std::optional<std::string> stored = store_.read("", "Tip");
  // Only a stored text that starts with '0' unchecks the box; "1", any other text, an empty value
  // or no value leave it checked.
  atStart_->setChecked(!stored || stored->empty() || stored->front() != '0');

  auto* heading = new QLabel("<b>Wussten Sie schon...</b>", this);
  auto* next = new QPushButton("&Nächster Tip", this);
  auto* close = new QPushButton("&Schließen", this);
  close->setDefault(true);
  connect(next, &QPushButton::clicked, this, &TFormTip::nextTip);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(atStart_);
  buttons->addStretch();
  buttons->addWidget(next);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addWidget(text_, 1);
  layout->addLayout(buttons);
  showTip();
}

QString TFormTip::tipText() const { return text_->text(); }

void TFormTip::nextTip() {
  // Wraps around at the end of the list: with 10 tips, tip 9 is followed by tip 0.
  tip_ = (tip_ + 1) % static_cast<int>(TipsOfTheDay().size());
  showTip();
}

bool TFormTip::showAtStart() const { return atStart_->isChecked(); }
void TFormTip::setShowAtStart(bool on) { atStart_->setChecked(on); }

void TFormTip::showTip() {
  const auto& tips = TipsOfTheDay();
  // A first tip out of range, such as -1 or an index past the list, falls back to tip 0 instead of
  // indexing outside the list.
  if (tip_ < 0 || tip_ >= static_cast<int>(tips.size())) tip_ = 0;
  text_->setText(QString::fromStdString(tips[tip_]));
}

void TFormTip::done(int result) {
  // QDialog routes accept, reject, Escape and closing the window through done(), so the check box
  // state is saved on every way out.
  store_.writeText("", "Tip", showAtStart() ? "1" : "0");
  QDialog::done(result);
}

}  // namespace alt
