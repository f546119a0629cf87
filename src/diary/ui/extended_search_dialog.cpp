/*
 * Edits from/to bounds for each search field plus difficulty and category ranges. Bounds() and
 * SetBounds() move values between the widgets and ExtendedBounds. BoundsText and BoundsFromText
 * turn those values into the stored text form. The constructor loads the last search from the
 * store. Choosing a set loads that set, "Speichern" writes the current bounds to the chosen set,
 * and "Suchen" stores them as the last search before accepting. With a null store every load and
 * save is skipped.
 */
#include "diary/ui/extended_search_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "platform/config_store.h"

namespace alt {
namespace {

// Settings section and value name of the last search.
constexpr char kSearchKey[] = "Suche";
constexpr char kLastSearch[] = "EW";

// In SearchField order.
const char* const kFieldCaptions[kSearchFields] = {"Distanz (km)", "Dauer (h)",  "Aufstieg (hm)", "Abstieg (hm)",
                                                  "ø-Puls",       "Höhe (m)",   "ø-Speed",       "Max-Speed"};

// No choice (−1), then 0..9.
QComboBox* choiceBox(QWidget* parent, const char* name) {
  // The first, empty item carries -1 and means no bound.
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->addItem("", -1);
  for (int i = 0; i <= 9; ++i) box->addItem(QString::number(i), i);
  return box;
}

int choiceOf(const QComboBox* box) { return box->currentData().toInt(); }

// An unknown value, such as 12, falls back to index 0, the empty item.
void choose(QComboBox* box, int value) { box->setCurrentIndex(std::max(0, box->findData(value))); }

}  // namespace

// Set 0 gives "P1" and set 9 gives (9+1)%10 = 0, so "P0", matching the "Profil" labels of the
// combo box.
std::string SearchSetValueName(int set) { return "P" + std::to_string((set + 1) % kSearchSets); }

TFormEWSuche::TFormEWSuche(ConfigStore* store, QWidget* parent) : QDialog(parent), store_(store) {
  setObjectName("TFormEWSuche");
  setWindowTitle("Erweiterte Suche");
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("von", this), 0, 1);
  grid->addWidget(new QLabel("bis", this), 0, 2);
  // The stored form separates the fields with commas, so the bounds are whole numbers.
  auto* digits = new QRegularExpressionValidator(QRegularExpression("[0-9]{0,6}"), this);
  for (int f = 0; f < kSearchFields; ++f) {
    grid->addWidget(new QLabel(QString::fromUtf8(kFieldCaptions[f]), this), f + 1, 0);
    for (int side = 0; side < 2; ++side) {
      auto* edit = new QLineEdit(this);
      // Lower bounds sit at even indices and upper bounds at odd ones; field 2's upper bound is
      // "bound5".
      edit->setObjectName(QString("bound%1").arg(2 * f + side));
      // One shared validator accepts up to six digits, or nothing at all.
      edit->setValidator(digits);
      grid->addWidget(edit, f + 1, side + 1);
      bounds_[static_cast<std::size_t>(2 * f + side)] = edit;
    }
  }
  difficultyFrom_ = choiceBox(this, "difficultyFrom");
  difficultyTo_ = choiceBox(this, "difficultyTo");
  categoryFrom_ = choiceBox(this, "categoryFrom");
  categoryTo_ = choiceBox(this, "categoryTo");
  grid->addWidget(new QLabel("Schwierigkeit", this), kSearchFields + 1, 0);
  grid->addWidget(difficultyFrom_, kSearchFields + 1, 1);
  grid->addWidget(difficultyTo_, kSearchFields + 1, 2);
  grid->addWidget(new QLabel("Kategorie", this), kSearchFields + 2, 0);
  grid->addWidget(categoryFrom_, kSearchFields + 2, 1);
  grid->addWidget(categoryTo_, kSearchFields + 2, 2);

  sets_ = new QComboBox(this);
  sets_->setObjectName("sets");
  for (int i = 0; i < kSearchSets; ++i) sets_->addItem(QString("Profil%1").arg((i + 1) % kSearchSets));
  // No set is chosen at first, so Speichern does nothing until the user picks one.
  sets_->setCurrentIndex(-1);
  auto* save = new QPushButton("&Speichern", this);
  auto* clear = new QPushButton("&Eingabefelder löschen", this);
  auto* setRow = new QHBoxLayout;
  setRow->addWidget(sets_, 1);
  setRow->addWidget(save);
  setRow->addWidget(clear);

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton("&Suchen", QDialogButtonBox::AcceptRole);
  buttons->addButton("&Abbruch", QDialogButtonBox::RejectRole);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(setRow);
  layout->addWidget(buttons);

  // activated fires only on a user choice, not on the setCurrentIndex calls in this class.
  connect(sets_, &QComboBox::activated, this, [this](int set) { SetChosen(set); });
  connect(save, &QPushButton::clicked, this, [this] { SpeichernClick(); });
  connect(clear, &QPushButton::clicked, this, [this] { EingabefelderLoeschenClick(); });
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { SuchenClick(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  // A missing value is passed on as empty text.
  if (store_) SetBounds(BoundsFromText(store_->read(kSearchKey, kLastSearch).value_or("")));
}

ExtendedBounds TFormEWSuche::Bounds() const {
  ExtendedBounds b;
  // Surrounding blanks are dropped before the bounds are stored.
  for (std::size_t i = 0; i < bounds_.size(); ++i) b.bounds[i] = bounds_[i]->text().trimmed().toStdString();
  b.difficultyFrom = choiceOf(difficultyFrom_);
  b.difficultyTo = choiceOf(difficultyTo_);
  b.categoryFrom = choiceOf(categoryFrom_);
  b.categoryTo = choiceOf(categoryTo_);
  return b;
}

void TFormEWSuche::SetBounds(const ExtendedBounds& b) {
  for (std::size_t i = 0; i < bounds_.size(); ++i) bounds_[i]->setText(QString::fromStdString(b.bounds[i]));
  choose(difficultyFrom_, b.difficultyFrom);
  choose(difficultyTo_, b.difficultyTo);
  choose(categoryFrom_, b.categoryFrom);
  choose(categoryTo_, b.categoryTo);
}

void TFormEWSuche::SetChosen(int set) {
  // Out-of-range indices are ignored.
  if (set < 0 || set >= kSearchSets) return;
  sets_->setCurrentIndex(set);
  // Without a store only the combo box selection changes.
  if (store_) SetBounds(BoundsFromText(store_->read(kSearchKey, SearchSetValueName(set)).value_or("")));
}

void TFormEWSuche::SpeichernClick() {
  const int set = sets_->currentIndex();
  // Nothing is saved without a store or a chosen set.
  if (!store_ || set < 0) return;
  store_->writeText(kSearchKey, SearchSetValueName(set), BoundsText(Bounds()));
  // sync() writes the setting at once instead of waiting.
  store_->sync();
}

// Resets every widget to the values of a default ExtendedBounds.
void TFormEWSuche::EingabefelderLoeschenClick() { SetBounds(ExtendedBounds{}); }

void TFormEWSuche::SuchenClick() {
  if (store_) {
    // Stored before accept() so the next dialog opens with these bounds.
    store_->writeText(kSearchKey, kLastSearch, BoundsText(Bounds()));
    store_->sync();
  }
  accept();
}

}  // namespace alt
