/*
 * Builds a month-range dialog with one radio button per entry of kMonthChoices, two month boxes
 * for free months, and a nine-field summary. Toggling a button on or changing a box recomputes the
 * summary through showSums. showSums turns range() into sums with RangeSums and SummaryOf, but
 * only when a source was given. A box change also checks the last radio button. range() combines
 * the checked choice with the month numbers stored as item data in the two boxes.
 */
#include "analysis/ui/month_range_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace alt {
namespace {

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

QComboBox* MonthBox(const char* name, int month, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  // Each item carries its month number 1..12 as data, so the index is month − 1 and range() reads
  // the number from the data.
  for (int m = 1; m <= 12; ++m) box->addItem(Utf8(ShortMonthName(m)), m);
  box->setCurrentIndex(month - 1);
  return box;
}

// The fields of the year chart's summary box, in its order.
constexpr std::pair<const char*, const char*> kSummaryFields[] = {
    {"Einträge:", "entries"},   {"Zeitraum:", "period"},    {"Dauer:", "duration"},
    {"Distanz:", "distance"},   {"ø-Dist.:", "avgDistance"}, {"ø-Tempo:", "avgSpeed"},
    {"Aufstieg:", "climb"},     {"ø-Aufst.:", "avgClimb"},   {"ø-Puls:", "avgPulse"}};

}  // namespace

TFormMonatsbereich::TFormMonatsbereich(const MonthRange& current, const MonthSumsSource* source, QWidget* parent)
    : QDialog(parent), source_(source) {
  setWindowTitle("Monatsbereich");
  setObjectName("TFormMonatsbereich");
  auto* group = new QGroupBox("Monate", this);
  auto* grid = new QGridLayout(group);
  for (std::size_t k = 0; k < kMonthChoices.size(); ++k) {
    choices_[k] = new QRadioButton(Utf8(MonthChoiceCaption(kMonthChoices[k])), group);
    choices_[k]->setObjectName(QString("choice%1").arg(k));
    // Buttons fill columns of four rows, so button k = 5 lands on row 1, column 1.
    grid->addWidget(choices_[k], static_cast<int>(k % 4), static_cast<int>(k / 4));
    // Only the button turned on refreshes the sums, because the one turned off emits toggled as
    // well.
    connect(choices_[k], &QRadioButton::toggled, this, [this](bool on) {
      if (on) showSums();
    });
  }
  // afterLast is one past the last month, so at most 13. A range outside 1..12, or one with no
  // months, falls back to the whole year 1..12 under the free choice.
  const bool whole = current.first < 1 || current.afterLast > 13 || MonthCount(current) < 1;
  from_ = MonthBox("from", whole ? 1 : current.first, group);
  // For first = 4 and afterLast = 7, the boxes show 4 to 6.
  to_ = MonthBox("to", whole ? 12 : current.afterLast - 1, group);
  for (QComboBox* box : {from_, to_}) {
    connect(box, &QComboBox::currentIndexChanged, this, [this] {
      choices_.back()->setChecked(true);
      showSums();
    });
  }
  grid->addWidget(new QLabel("von", group), 3, 1);
  grid->addWidget(from_, 3, 2);
  grid->addWidget(new QLabel("bis", group), 3, 3);
  grid->addWidget(to_, 3, 4);

  auto* summary = new QGridLayout;
  int k = 0;
  for (const auto& [caption, name] : kSummaryFields) {
    // Field k sits on row k % 3 in column pair 2·(k / 3). So Dauer (k = 2) lands on row 2, columns
    // 0–1, and ø-Dist. (k = 4) on row 1, columns 2–3.
    summary->addWidget(new QLabel(QString::fromUtf8(caption), this), k % 3, 2 * (k / 3));
    auto* value = new QLabel(this);
    value->setObjectName(name);
    summary->addWidget(value, k % 3, 2 * (k / 3) + 1);
    ++k;
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(summary);
  layout->addWidget(buttons);

  // The boxes got their months before being connected. This explicit call fills the summary even
  // if Choose checks no button.
  Choose(whole ? MonthChoice::Free : PreselectedChoice(current));
  showSums();
}

void TFormMonatsbereich::Choose(MonthChoice choice) {
  for (std::size_t k = 0; k < kMonthChoices.size(); ++k) {
    // Radio buttons in one group box exclude each other, and checking one fires showSums through
    // toggled.
    if (kMonthChoices[k] == choice) choices_[k]->setChecked(true);
  }
}

void TFormMonatsbereich::ChooseFree(int from, int to) {
  // Months are clamped, so 0 becomes January and 15 December. Changing a box first checks the last
  // button through its signal, then Choose(Free) runs.
  from_->setCurrentIndex(std::clamp(from, 1, 12) - 1);
  to_->setCurrentIndex(std::clamp(to, 1, 12) - 1);
  Choose(MonthChoice::Free);
}

MonthChoice TFormMonatsbereich::choice() const {
  for (std::size_t k = 0; k < kMonthChoices.size(); ++k) {
    if (choices_[k]->isChecked()) return kMonthChoices[k];
  }
  // With no button checked, the free choice is given.
  return MonthChoice::Free;
}

MonthRange TFormMonatsbereich::range() const {
  return RangeOfChoice(choice(), from_->currentData().toInt(), to_->currentData().toInt());
}

QString TFormMonatsbereich::summaryText(const char* field) const {
  const auto* label = findChild<QLabel*>(field);
  return label ? label->text() : QString();
}

void TFormMonatsbereich::showSums() {
  // Without a source, the summary labels keep their current text.
  if (!source_) return;
  const MonthRange r = range();
  const auto sums = RangeSums(*source_, r);
  // When RangeSums gives nothing, a default RangeSummary fills every field.
  const RangeSummary s = sums ? SummaryOf(*sums, r) : RangeSummary{};
  const std::string* values[] = {&s.entries, &s.period,      &s.duration, &s.distance, &s.avgDistance,
                                 &s.avgSpeed, &s.climb,      &s.avgClimb, &s.avgPulse};
  int k = 0;
  // values must follow the order of kSummaryFields; the two change together.
  for (const auto& field : kSummaryFields) findChild<QLabel*>(field.second)->setText(Utf8(*values[k++]));
}

}  // namespace alt
