// TFormTourenDaten: construction, the database chooser, the totals and the shared state.
#include "diary/ui/tour_database_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "diary/totals_texts.h"
#include "diary/tour_navigation.h"
#include "diary/ui/log_grid_model.h"
#include "diary/ui/qt_text.h"
#include "diary/ui/tour_database_controls.h"
#include "platform/prompter.h"

namespace alt {

// Construction order matters: the default clock and random draw are filled in first, because
// buildYearPage already calls s_.today(). Then the widgets are built, their stored layout is read,
// and the name lists are filled before openCurrent selects the current name in the chooser. The
// first open is always validated.
TFormTourenDaten::TFormTourenDaten(Workspace& ws, TTotType& totals, Prompter& prompter, TourDbWindowServices services,
                                   QWidget* parent)
    : QDialog(parent), ws_(ws), totals_(totals), prompter_(prompter), s_(std::move(services)),
      c_(std::make_unique<Controls>()) {
  setObjectName("TFormTourenDaten");
  setWindowTitle("Datenbank");
  // A fixed date stands in when no clock was supplied, so s_.today() can always be called.
  if (!s_.today) s_.today = [] { return Date{2000, 1, 1}; };
  // With no draw supplied, "Zufall" picks the last index: n = 5 gives 4, and n ≤ 0 gives 0.
  if (!s_.draw) s_.draw = [](int n) { return n > 0 ? n - 1 : 0; };
  logModel_ = new LogGridModel(this);
  buildWidgets();
  readLayout();
  reloadNames();
  openCurrent(true);
  FillTakeoverForm();
  RefreshLogview();
  startPreview();
}

TFormTourenDaten::~TFormTourenDaten() = default;

void TFormTourenDaten::ShowPage(TourDbPage page, bool withExchange) {
  c_->pages->setTabVisible(kPageExchange, withExchange);
  // A request for the hidden exchange page falls back to "Tourendaten" instead of selecting an
  // invisible tab.
  if (!withExchange && page == kPageExchange) page = kPageTourData;
  c_->pages->setCurrentIndex(page);
}

void TFormTourenDaten::done(int result) {
  // closed_ makes the layout write and the user save happen once, even if done() runs again.
  if (!closed_) {
    closed_ = true;
    writeLayout();
    ws_.users.SaveUser(false);
  }
  QDialog::done(result);
}

void TFormTourenDaten::buildWidgets() {
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel("aktueller &Datensatz", this));
  c_->chooser = new QComboBox(this);
  c_->chooser->setObjectName("chooser");
  top->addWidget(c_->chooser, 1);
  layout->addLayout(top);
  c_->pages = new QTabWidget(this);
  c_->pages->setObjectName("pages");
  layout->addWidget(c_->pages, 1);
  buildTakeoverPage();
  buildMapPage();
  buildTotalsPage();
  buildBrowserPage();
  buildLogviewPage();
  buildYearPage();
  buildExchangePage();
  connect(c_->chooser, &QComboBox::textActivated, this,
          [this](const QString& name) { DatabaseChosen(name.toStdString()); });
}

void TFormTourenDaten::reloadNames() {
  names_ = store().Databases().names;
  for (QComboBox* box : {c_->chooser, c_->deleteChooser, c_->exportChooser}) {
    // A chooser that was not created on its page is null and is skipped.
    if (!box) continue;
    box->clear();
    for (const std::string& n : names_) box->addItem(FromUtf8(n));
  }
}

void TFormTourenDaten::openCurrent(bool validate) {
  // validate is forced on the very first opening, whatever the caller passes.
  const OpenedDatabase opened = store().Open(ws_.options.personal.Dataname, validate || firstOpening_);
  firstOpening_ = false;
  // The store may open a different name than the one requested, so that name is written back to
  // Dataname and shown in the chooser.
  current_ = opened.name;
  ws_.options.personal.Dataname = current_;
  totals_ = opened.totals;
  c_->chooser->setCurrentText(FromUtf8(current_));
  // Each newly opened database starts the browser at the first tour slot again.
  slot_ = kFirstTourSlot;
  showTotals();
  showRecord();
  c_->takeover->setEnabled(TakeoverEnabled());
  if (c_->repair) c_->repair->setEnabled(opened.exists);
}

void TFormTourenDaten::DatabaseChosen(const std::string& name) {
  ws_.options.personal.Dataname = name;
  openCurrent(false);
  RefreshLogview();
}

std::string TFormTourenDaten::stem(const std::string& fileName) const {
  return std::filesystem::path(fileName).stem().string();
}

int TFormTourenDaten::fileRecords() const {
  TourDbFile file;
  // The file is read again on every call; a failed read counts as 0 records.
  return store().Read(current_, file) == TourDbReadStatus::Ok ? file.RecordCount() : 0;
}

QString TFormTourenDaten::PositionText() const {
  return FromUtf8(TourNavigator(totals_.Count, fileRecords()).PositionText(slot_));
}

void TFormTourenDaten::showTotals() {
  const TotalsTexts t = TextsOfTotals(totals_);
  // The texts live in t for the whole loop, so pointers to them stay valid while the edits are
  // filled.
  const std::pair<QLineEdit*, const std::string*> fields[] = {
      {c_->totCount, &t.Count},       {c_->totDistance, &t.Distance},     {c_->totDuration, &t.Duration},
      {c_->totMeanSpeed, &t.MeanSpeed}, {c_->totMaxSpeed, &t.MaxSpeed}, {c_->totMeanPulse, &t.MeanPulse},
      {c_->totMaxPulse, &t.MaxPulse}, {c_->totClimb, &t.Climb},           {c_->totDescent, &t.Descent},
      {c_->totMaxAltitude, &t.MaxAltitude}, {c_->totMinAltitude, &t.MinAltitude},
      {c_->totMinTemperature, &t.MinTemperature}, {c_->totMaxTemperature, &t.MaxTemperature},
  };
  for (const auto& [edit, text] : fields) edit->setText(FromUtf8(*text));
  showTemperatureGauge();
}

}  // namespace alt
