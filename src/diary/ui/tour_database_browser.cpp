// TFormTourenDaten, page "Touren-Browser": one record, navigation, change, delete, load and the
// searches.
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QMenu>
#include <QPixmap>
#include <QVBoxLayout>

#include "diary/tour_db_messages.h"
#include "diary/tour_texts.h"
#include "diary/tour_navigation.h"
#include "diary/ui/extended_search_dialog.h"
#include "diary/ui/qt_text.h"
#include "diary/ui/tour_database_controls.h"
#include "platform/prompter.h"

namespace alt {
namespace {

// Asked by BrowserAendernClick before it writes anything; any answer other than Yes leaves the
// database untouched.
constexpr char kChangeQuestion[] = "\rSollen die geänderten Werte wirklich abgespeichert werden?";
// Asked by BrowserDeleteClick, but only while the totals count more than zero tours.
constexpr char kDeleteQuestion[] = "\rSoll diese Tour wirklich gelöscht werden?";

// Creates a line edit owned by `parent` and adds it to the form under `caption`. The object name
// lets the field be found by name. The edit is returned so that the caller can keep it in the
// shared controls.
QLineEdit* browserField(QFormLayout* form, QWidget* parent, const char* caption, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  form->addRow(caption, edit);
  return edit;
}

// Renders `v` with a fixed number of decimals. The page uses two decimals for distance and the
// speeds.
QString number(double v, int decimals) { return FromUtf8(formatFixed(v, decimals)); }

// Writes a field's number into a record field only when the text parses. An empty or unreadable
// field leaves `target` at its stored value. A parsed value is clamped to [lo, hi] before the
// cast, so typing 300 into a pulse field (0..255) stores 255.
template <typename T>
void takeNumber(const QLineEdit* edit, T& target, double lo, double hi) {
  if (const auto v = parseDecimal(edit->text().toStdString())) target = static_cast<T>(std::clamp(*v, lo, hi));
}

}  // namespace

// Builds the browser tab and keeps its widgets in `c_`, where showRecord, the navigation and the
// edit handlers reach them. `c_->pages` must already exist. Only file and date are read-only; the
// other fields are read back by BrowserAendernClick.
void TFormTourenDaten::buildBrowserPage() {
  auto* page = new QWidget(this);
  auto* form = new QFormLayout;
  c_->bFile = browserField(form, page, "Datei", "bFile");
  c_->bFile->setReadOnly(true);
  c_->bDate = browserField(form, page, "Datum", "bDate");
  c_->bDate->setReadOnly(true);
  c_->bDuration = browserField(form, page, "Dauer", "bDuration");
  c_->bDifficulty = new QSpinBox(page);
  // Range 0..255 matches the `std::uint8_t` cast in BrowserAendernClick, so no typed value is cut.
  c_->bDifficulty->setRange(0, 255);
  form->addRow("Schwierig.", c_->bDifficulty);
  c_->bCategory = new QSpinBox(page);
  c_->bCategory->setRange(0, 255);
  form->addRow("Kategorie", c_->bCategory);
  c_->bName = browserField(form, page, "Tourname", "bName");
  c_->bDistance = browserField(form, page, "Distanz", "bDistance");
  c_->bAltitude = browserField(form, page, "Höhe", "bAltitude");
  c_->bMaxSpeed = browserField(form, page, "Max-Speed", "bMaxSpeed");
  c_->bClimb = browserField(form, page, "Bergauf", "bClimb");
  c_->bDescent = browserField(form, page, "Bergab", "bDescent");
  c_->bMaxPulse = browserField(form, page, "Max-Puls", "bMaxPulse");
  c_->bAvgSpeed = browserField(form, page, "ø-Speed", "bAvgSpeed");
  c_->bAvgPulse = browserField(form, page, "ø-Puls", "bAvgPulse");
  c_->position = new QLabel(page);
  c_->position->setObjectName("position");
  c_->picture = new QLabel(page);
  // The minimum size matches the 160×100 box that showRecord scales the preview into.
  c_->picture->setMinimumSize(160, 100);

  auto* nav = new QHBoxLayout;
  c_->first = new QPushButton("Erster Datensatz", page);
  c_->previous = new QPushButton("Zurück", page);
  c_->next = new QPushButton("Vor", page);
  c_->last = new QPushButton("Letzter Datensatz", page);
  // These three buttons are not kept in `c_` because showRecord never enables or disables them;
  // only first, previous, next and last follow the position.
  auto* random = new QPushButton("Zufall", page);
  auto* middle = new QPushButton("Springe zur Mitte", page);
  auto* goTo = new QPushButton("Springe zur Position xy", page);
  for (QPushButton* b : {c_->first, c_->previous, c_->next, c_->last, random, middle, goTo}) nav->addWidget(b);
  auto* actions = new QHBoxLayout;
  auto* change = new QPushButton("&Ändern", page);
  auto* remove = new QPushButton("Delete", page);
  auto* load = new QPushButton("&Laden", page);
  for (QPushButton* b : {change, remove, load}) actions->addWidget(b);

  auto* search = new QHBoxLayout;
  c_->keyword = new QLineEdit(page);
  c_->onlyCurrent = new QCheckBox("Da&tensatz", page);
  auto* find = new QPushButton("&Suche", page);
  auto* extended = new QPushButton("&ESuche", page);
  auto* maps = new QPushButton("&Karten ...", page);
  // The casts give the initializer list a single element type, since the widgets differ in type.
  for (QWidget* w : {static_cast<QWidget*>(c_->keyword), static_cast<QWidget*>(c_->onlyCurrent),
                     static_cast<QWidget*>(find), static_cast<QWidget*>(extended), static_cast<QWidget*>(maps)}) {
    search->addWidget(w);
  }
  c_->hitLabel = new QLabel("Begriff ge&funden in", page);
  c_->hits = new QListWidget(page);
  c_->hits->setObjectName("hits");

  auto* layout = new QGridLayout(page);
  layout->addLayout(form, 0, 0);
  auto* side = new QVBoxLayout;
  side->addWidget(c_->picture);
  side->addWidget(c_->position);
  side->addWidget(c_->hitLabel);
  side->addWidget(c_->hits, 1);
  layout->addLayout(side, 0, 1);
  layout->addLayout(nav, 1, 0, 1, 2);
  layout->addLayout(actions, 2, 0, 1, 2);
  layout->addLayout(search, 3, 0, 1, 2);
  c_->pages->addTab(page, "Touren-Browser");

  // The menu is built anew by CreatePreviewMenu on each request and is shown at the click's screen
  // position.
  c_->picture->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(c_->picture, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { CreatePreviewMenu()->exec(c_->picture->mapToGlobal(at)); });
  connect(c_->first, &QPushButton::clicked, this, [this] { FirstClick(); });
  connect(c_->previous, &QPushButton::clicked, this, [this] { PreviousClick(); });
  connect(c_->next, &QPushButton::clicked, this, [this] { NextClick(); });
  connect(c_->last, &QPushButton::clicked, this, [this] { LastClick(); });
  connect(random, &QPushButton::clicked, this, [this] { RandomClick(); });
  connect(middle, &QPushButton::clicked, this, [this] { MiddleClick(); });
  // The prompt proposes `slot_ - 1`, the record number, because slots run one above numbers (see
  // showRecord and HitChosen). Cancelling the input leaves the position as it is.
  connect(goTo, &QPushButton::clicked, this, [this] {
    const TourNavigator nav(totals_.Count, fileRecords());
    bool ok = false;
    const QString typed = QInputDialog::getText(this, kGotoTitle, FromUtf8(nav.GoToPrompt()), QLineEdit::Normal,
                                                QString::number(slot_ - 1), &ok);
    if (ok) GoToClick(typed.toStdString());
  });
  connect(change, &QPushButton::clicked, this, [this] { BrowserAendernClick(); });
  connect(remove, &QPushButton::clicked, this, [this] { BrowserDeleteClick(); });
  connect(load, &QPushButton::clicked, this, [this] { BrowserLadenClick(); });
  connect(find, &QPushButton::clicked, this, [this] { SucheClick(c_->keyword->text().toStdString()); });
  connect(extended, &QPushButton::clicked, this, [this] { ESucheDialogClick(); });
  connect(maps, &QPushButton::clicked, this, [this] { KartenSucheClick(); });
  // The list reports -1 when it is cleared; HitChosen ignores rows outside `hits_`.
  connect(c_->hits, &QListWidget::currentRowChanged, this, [this](int row) { HitChosen(row); });
}

// Reads the current database afresh on every call, so it reflects changes made by other pages. An
// unreadable file counts as zero records for the position text. A record is only shown when the
// file is readable, the slot exists and the totals count is above zero. Otherwise a default
// TourRecord fills the text and spin fields, and the numeric fields are left empty.
void TFormTourenDaten::showRecord() {
  TourDbFile file;
  const bool readable = store().Read(current_, file) == TourDbReadStatus::Ok;
  const TourNavigator nav(totals_.Count, readable ? file.RecordCount() : 0);
  c_->position->setText(FromUtf8(nav.PositionText(slot_)));
  const bool shows = readable && file.HasSlot(slot_) && totals_.Count > 0;
  const TourRecord r = shows ? file.Record(slot_) : TourRecord{};
  c_->bFile->setText(FromStored(r.ProfileFile));
  c_->bDate->setText(FromStored(WidenTourDate(r.TourDate)));
  c_->bDuration->setText(FromStored(r.Duration));
  c_->bDifficulty->setValue(r.Difficulty);
  c_->bCategory->setValue(r.Category);
  c_->bName->setText(FromStored(r.TourName));
  c_->bDistance->setText(shows ? number(r.Distance, 2) : QString());
  c_->bAltitude->setText(shows ? QString::number(r.MaxAltitude) : QString());
  c_->bMaxSpeed->setText(shows ? number(r.MaxSpeed, 2) : QString());
  c_->bClimb->setText(shows ? QString::number(r.Climb) : QString());
  c_->bDescent->setText(shows ? QString::number(r.Descent) : QString());
  c_->bMaxPulse->setText(shows ? QString::number(r.MaxPulse) : QString());
  c_->bAvgSpeed->setText(shows ? number(r.AvgSpeed, 2) : QString());
  c_->bAvgPulse->setText(shows ? QString::number(r.AvgPulse) : QString());
  // The pulse fields are disabled when their value is 0. A record without pulse data therefore
  // cannot have pulse typed in here.
  c_->bAvgPulse->setEnabled(r.AvgPulse > 0);
  c_->bMaxPulse->setEnabled(r.MaxPulse > 0);
  // Example: with Count 5, `slot_` 2 gives number 1, so first/previous are off and next/last are
  // on. `slot_` 6 gives number 5, so next/last are off.
  const int number = slot_ - 1;
  c_->first->setEnabled(shows && number > 1);
  c_->previous->setEnabled(shows && number > 1);
  c_->next->setEnabled(shows && number < totals_.Count);
  c_->last->setEnabled(shows && number < totals_.Count);
  // The stored profile name is converted from CP1252 before the preview is looked up; no lookup
  // happens when no record is shown.
  const std::string profile = cp1252ToUtf8(r.ProfileFile);
  const auto preview = shows ? store().PreviewPicture(profile) : std::nullopt;
  // The picture is scaled into 160×100 keeping its aspect ratio. The QLabel setText in the else
  // branch clears any earlier pixmap.
  if (preview) c_->picture->setPixmap(QPixmap(QString::fromStdString(preview->string())).scaled(160, 100, Qt::KeepAspectRatio));
  else c_->picture->setText("Kein Preview");
}

// Turns a navigator result into the new position. It shows an end-of-range notice first;
// `fromSearch` swaps it for the search end marker. A step onto kFirstTourSlot keeps the previous
// `handedSlot_`. Resetting `hitProfile_` makes Laden use the shown record's profile again instead
// of an earlier search hit's.
void TFormTourenDaten::applyStep(const NavStep& step, bool fromSearch) {
  if (step.end == NavEnd::Last) prompter_.info(fromSearch ? kSearchEndMarker : kLastRecordText);
  if (step.end == NavEnd::First) prompter_.info(fromSearch ? kSearchEndMarker : kFirstRecordText);
  slot_ = step.slot;
  if (slot_ != kFirstTourSlot) handedSlot_ = slot_;
  hitProfile_.reset();
  showRecord();
}

// Each handler builds a fresh navigator from the current count and file record count, so edits and
// deletes made in between are taken into account.
void TFormTourenDaten::FirstClick() { applyStep(TourNavigator(totals_.Count, fileRecords()).First(slot_)); }
void TFormTourenDaten::PreviousClick() { applyStep(TourNavigator(totals_.Count, fileRecords()).Previous(slot_)); }
void TFormTourenDaten::NextClick() { applyStep(TourNavigator(totals_.Count, fileRecords()).Next(slot_)); }
void TFormTourenDaten::LastClick() { applyStep(TourNavigator(totals_.Count, fileRecords()).Last(slot_)); }
// `s_.draw` is handed to the navigator as the source of the random pick.
void TFormTourenDaten::RandomClick() { applyStep(TourNavigator(totals_.Count, fileRecords()).Random(slot_, s_.draw)); }
void TFormTourenDaten::MiddleClick() { applyStep(TourNavigator(totals_.Count, fileRecords()).Middle(slot_)); }
void TFormTourenDaten::GoToClick(const std::string& typed) {
  applyStep(TourNavigator(totals_.Count, fileRecords()).GoTo(slot_, typed));
}

// Rereads the file and returns without asking when it is unreadable or the slot no longer exists.
// The edit starts from the stored record, so fields this page does not show, or shows read-only
// (file, date), keep their values. Name and duration are always overwritten, even with empty text.
// The numbers change only where takeNumber parses them.
void TFormTourenDaten::BrowserAendernClick() {
  TourDbFile file;
  if (store().Read(current_, file) != TourDbReadStatus::Ok || !file.HasSlot(slot_)) return;
  if (prompter_.confirm(kChangeQuestion) != BtnYes) return;
  TourRecord edited = file.Record(slot_);
  edited.TourName = ToStored(c_->bName->text());
  edited.Duration = ToStored(c_->bDuration->text());
  edited.Difficulty = static_cast<std::uint8_t>(c_->bDifficulty->value());
  edited.Category = static_cast<std::uint8_t>(c_->bCategory->value());
  takeNumber(c_->bDistance, edited.Distance, -1e9, 1e9);
  takeNumber(c_->bAvgSpeed, edited.AvgSpeed, -1e9, 1e9);
  takeNumber(c_->bMaxSpeed, edited.MaxSpeed, -1e9, 1e9);
  takeNumber(c_->bAvgPulse, edited.AvgPulse, 0, 255);
  takeNumber(c_->bMaxPulse, edited.MaxPulse, 0, 255);
  takeNumber(c_->bClimb, edited.Climb, 0, 65535);
  takeNumber(c_->bDescent, edited.Descent, 0, 65535);
  takeNumber(c_->bAltitude, edited.MaxAltitude, 0, 65535);
  // Replace receives `totals_`. Totals, record and Logview are redrawn afterwards whether or not
  // it succeeded.
  const DbResult r = store().Replace(current_, slot_, edited, totals_);
  if (!r.ok) prompter_.error(r.message);
  showTotals();
  showRecord();
  RefreshLogview();
}

void TFormTourenDaten::BrowserDeleteClick() {
  TourDbFile file;
  if (store().Read(current_, file) != TourDbReadStatus::Ok || !file.HasSlot(slot_)) return;
  // With a zero count the delete runs without a question.
  if (totals_.Count > 0 && prompter_.confirm(kDeleteQuestion) != BtnYes) return;
  const TourRecord chosen = file.Record(slot_);
  // The record as just read is passed along with its slot.
  const DbResult r = store().Delete(current_, slot_, totals_, &chosen);
  if (!r.ok) prompter_.error(r.message);
  // Back to the first slot, since the deleted slot, or anything after it, may no longer exist.
  slot_ = kFirstTourSlot;
  showTotals();
  showRecord();
  RefreshLogview();
}

// Prefers the profile remembered from the last chosen search hit. Otherwise it looks up the shown
// record's profile file in the profile folder, ignoring case. Without a `loadProfile` hook nothing
// is loaded.
void TFormTourenDaten::BrowserLadenClick() {
  std::optional<std::filesystem::path> path = hitProfile_;
  if (!path) {
    TourDbFile file;
    if (store().Read(current_, file) != TourDbReadStatus::Ok || !file.HasSlot(slot_)) return;
    path = FindInFolderIgnoringCase(ws_.options.folders.profile, cp1252ToUtf8(file.Record(slot_).ProfileFile));
  }
  if (!path) {
    prompter_.error("\rDie Profildatei ist nicht vorhanden.");
    return;
  }
  if (s_.loadProfile) s_.loadProfile(*path);
}

// Fills a day entry from the shown record. The energy comes from the Tourendaten page's field and
// falls back to 0 when that field is not a whole number. AvgPulse fills both `zonePulse` and the
// text `avgPulse`. Only a Failed status is reported; other outcomes stay silent.
void TFormTourenDaten::BrowserKalenderaufnahmeClick(TourKind kind) {
  TourDbFile file;
  if (store().Read(current_, file) != TourDbReadStatus::Ok || !file.HasSlot(slot_)) return;
  const TourRecord r = file.Record(slot_);
  TourDayInput t;
  t.date = WidenTourDate(r.TourDate);
  t.comment = r.TourName;
  t.energy = parseInt(c_->energy->text().toStdString()).value_or(0);
  t.kind = kind;
  t.zonePulse = r.AvgPulse;
  t.climb = r.Climb;
  t.avgSpeed = r.AvgSpeed;
  t.distance = r.Distance;
  t.profileFile = r.ProfileFile;
  t.avgPulse = std::to_string(r.AvgPulse);
  t.duration = r.Duration;
  const EnterResult e = EnterTour(ws_.options.folders, t, prompter_);
  if (e.status == EnterStatus::Failed) prompter_.error(e.message);
}

// An empty keyword is ignored. The scope is the current database alone when the Datensatz box is
// ticked, else every name in `names_`.
void TFormTourenDaten::SucheClick(const std::string& keyword) {
  if (keyword.empty()) return;
  const std::vector<std::string> dbs = c_->onlyCurrent->isChecked() ? std::vector<std::string>{current_} : names_;
  // The callback shows each database's name in the hit label while it is searched, and always
  // returns true.
  hits_ = KeywordSearch(store(), dbs, keyword, [this](const std::string& db) {
    c_->hitLabel->setText("Datensatz: " + FromUtf8(db));
    return true;
  });
  // The keyword goes into the history only when it found something.
  if (!hits_.empty()) RememberKeyword(keywordHistory_, keyword);
  c_->hitLabel->setText(QString::number(hits_.size()) + " x gefunden in");
  // The list is rebuilt from `hits_` in order, so a list row equals its index in `hits_`;
  // HitChosen relies on this.
  c_->hits->clear();
  for (const SearchHit& h : hits_) c_->hits->addItem(FromUtf8(h.line));
}

// When the bounds do not give valid limits, an error is shown and the previous hits stay.
// Otherwise `hits_` is cleared and ExtendedSearch appends to it for each readable database;
// unreadable ones are skipped silently.
void TFormTourenDaten::ESucheClick(const ExtendedBounds& bounds) {
  const auto limits = LimitsOf(bounds);
  if (!limits) {
    prompter_.error("\rUngültige Eingabe in den Suchfeldern.");
    return;
  }
  hits_.clear();
  const std::vector<std::string> dbs = c_->onlyCurrent->isChecked() ? std::vector<std::string>{current_} : names_;
  for (const std::string& db : dbs) {
    TourDbFile file;
    if (store().Read(db, file) == TourDbReadStatus::Ok) ExtendedSearch(file, db, *limits, hits_);
  }
  c_->hitLabel->setText(QString::number(hits_.size()) + " x gefunden in");
  c_->hits->clear();
  for (const SearchHit& h : hits_) c_->hits->addItem(FromUtf8(h.line));
}

// With a dialog hook the hook runs the dialog instead of `exec`. The result is checked afterwards
// either way.
void TFormTourenDaten::ESucheDialogClick() {
  TFormEWSuche dialog(s_.store, this);
  if (s_.dialogHook) s_.dialogHook(dialog);
  else dialog.exec();
  if (dialog.result() == QDialog::Accepted) ESucheClick(dialog.Bounds());
}

void TFormTourenDaten::KartenSucheClick() {
  // Map links are searched in all databases, regardless of the Datensatz box.
  hits_ = MapLinkSearch(store(), names_);
  c_->hitLabel->setText("Kartenverknüpfungen in");
  c_->hits->clear();
  for (const SearchHit& h : hits_) c_->hits->addItem(FromUtf8(h.line));
}

// The bounds check also drops the -1 sent when the list is cleared. A hit in another database
// switches to that database before the slot is set, and the slot is the hit number plus one. The
// hit's profile is looked up after showRecord and kept in `hitProfile_` for Laden. Unlike
// applyStep, `handedSlot_` is not changed here.
void TFormTourenDaten::HitChosen(int index) {
  if (index < 0 || index >= static_cast<int>(hits_.size())) return;
  const SearchHit& hit = hits_[static_cast<std::size_t>(index)];
  if (hit.database != current_) DatabaseChosen(hit.database);
  slot_ = hit.number + 1;
  showRecord();
  hitProfile_ = FindInFolderIgnoringCase(ws_.options.folders.profile, hit.profileFile);
}

}  // namespace alt
