// TFormTourenDaten, page "Gesamtdaten": the totals and the database files.
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "diary/totals_texts.h"
#include "diary/ui/qt_text.h"
#include "diary/ui/tour_database_controls.h"
#include "diary/tour_db_messages.h"
#include "platform/atomic_file.h"
#include "platform/prompter.h"
#include <QRegularExpressionValidator>

namespace alt {
namespace {

constexpr char kChangeQuestion[] = "\rSollen die geänderten Werte wirklich abgespeichert werden?";
constexpr char kNoDatabaseChosen[] = "\rKeine Datensatzdatei gewählt.";
constexpr char kDropQuestion[] =
    "\rAchtung: Wenn Sie eine Datensatzdatei löschen, gehen sämtliche Tourdaten dieses Datensatzes unwideruflich "
    "verloren!";

// This matches field in the takeover page: a named line edit added as one form row.
QLineEdit* totalField(QFormLayout* form, QWidget* parent, const char* caption, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  form->addRow(caption, edit);
  return edit;
}

// Trims and upper-cases the name, so " tours " becomes "TOURS".
std::string upperTrimmed(const std::string& name) {
  std::string s(trim(name));
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// The totals are shown as editable texts, and Ändern writes them back. The temperature gauge stays
// hidden until showTemperatureGauge decides.
void TFormTourenDaten::buildTotalsPage() {
  auto* page = new QWidget(this);
  auto* form = new QFormLayout;
  c_->totCount = totalField(form, page, "Anzahl der Tourensätze", "totCount");
  c_->totDistance = totalField(form, page, "Distanz", "totDistance");
  c_->totDuration = totalField(form, page, "Dauer", "totDuration");
  c_->totMeanSpeed = totalField(form, page, "ø-Speed", "totMeanSpeed");
  c_->totMaxSpeed = totalField(form, page, "Max-Speed", "totMaxSpeed");
  c_->totMeanPulse = totalField(form, page, "ø-Puls", "totMeanPulse");
  c_->totMaxPulse = totalField(form, page, "Max-Puls", "totMaxPulse");
  c_->totClimb = totalField(form, page, "Bergauf", "totClimb");
  c_->totDescent = totalField(form, page, "Bergab", "totDescent");
  c_->totMaxAltitude = totalField(form, page, "Höhe", "totMaxAltitude");
  c_->totMinAltitude = totalField(form, page, "Minimum", "totMinAltitude");
  c_->totMinTemperature = totalField(form, page, "Min-Temp.", "totMinTemperature");
  c_->totMaxTemperature = totalField(form, page, "Max-Temp.", "totMaxTemperature");

  c_->temperatureGauge = new QProgressBar(page);
  c_->temperatureGauge->setObjectName("temperatureGauge");
  c_->temperatureGauge->setRange(-40, 60);
  c_->temperatureGauge->setFormat("%v °C");
  c_->temperatureGauge->hide();
  form->addRow("", c_->temperatureGauge);
  auto* change = new QPushButton("&Ändern", page);
  auto* report = new QPushButton("&Report", page);
  c_->repair = new QPushButton("Reparieren", page);
  c_->newName = new QLineEdit(page);
  c_->newName->setObjectName("newName");
  // While typing only letters, digits and "_" are taken.
  c_->newName->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9_]*"), c_->newName));
  auto* create = new QPushButton("OK", page);
  c_->deleteChooser = new QComboBox(page);
  auto* drop = new QPushButton("OK", page);

  auto* layout = new QVBoxLayout(page);
  layout->addLayout(form);
  auto* row = new QHBoxLayout;
  row->addWidget(change);
  row->addWidget(c_->repair);
  row->addWidget(report);
  layout->addLayout(row);
  auto* newRow = new QHBoxLayout;
  newRow->addWidget(new QLabel("&Neue Datensatzdatei anlegen", page));
  newRow->addWidget(c_->newName);
  newRow->addWidget(create);
  layout->addLayout(newRow);
  auto* dropRow = new QHBoxLayout;
  dropRow->addWidget(new QLabel("Datensatzdatei &löschen", page));
  dropRow->addWidget(c_->deleteChooser);
  dropRow->addWidget(drop);
  layout->addLayout(dropRow);
  c_->pages->addTab(page, "Gesamtdaten");

  connect(change, &QPushButton::clicked, this, [this] { GesamtAendernClick(); });
  connect(c_->repair, &QPushButton::clicked, this, [this] { ReparierenClick(); });
  connect(report, &QPushButton::clicked, this, [this] { printWithDialog(true); });
  connect(create, &QPushButton::clicked, this, [this] { NeueDatensatzdateiClick(c_->newName->text().toStdString()); });
  connect(drop, &QPushButton::clicked, this,
          [this] { DatensatzdateiLoeschenClick(c_->deleteChooser->currentText().toStdString()); });
}

// Create may return a name that differs from the one typed; that name becomes Dataname before the
// names are reloaded and it is opened. The field is only cleared on success, so a rejected name
// stays for correction.
void TFormTourenDaten::NeueDatensatzdateiClick(const std::string& name) {
  TourDbStore s = store();
  std::string created;
  const DbResult r = s.Create(name, &created);
  if (!r.ok) {
    prompter_.error(r.message);
    return;
  }
  ws_.options.personal.Dataname = created;
  reloadNames();
  openCurrent(false);
  RefreshLogview();
  c_->newName->clear();
  c_->pages->setCurrentIndex(kPageTourData);
}

// An empty choice or a no in the confirmation changes nothing. Only when the current database is
// dropped does Dataname switch to the one that Drop suggests.
void TFormTourenDaten::DatensatzdateiLoeschenClick(const std::string& name) {
  if (name.empty()) {
    prompter_.info(kNoDatabaseChosen);
    return;
  }
  if (prompter_.confirm(kDropQuestion) != BtnYes) return;
  std::string next;
  const DbResult r = store().Drop(name, &next);
  if (!r.ok) {
    prompter_.error(r.message);
    return;
  }
  if (name == current_) ws_.options.personal.Dataname = next;
  reloadNames();
  openCurrent(false);
  RefreshLogview();
}

// The question names the current database trimmed and upper-cased. The database is reopened and
// the log refreshed whether the repair succeeded or not.
void TFormTourenDaten::ReparierenClick() {
  const std::string question =
      "ACHTUNG:\r\n\r\nDiese Reparaturfunktion sollten Sie nur bei Problemen mit\r\nTourendatensätzen aufrufen.\r\n\r\n"
      "Wollen Sie die aktuelle Tourendatensatzdatei '" + upperTrimmed(current_) + "' wirklich reparieren?";
  if (prompter_.confirm(question) != BtnYes) return;
  const DbResult r = store().Repair(current_, totals_);
  if (r.ok) prompter_.info(r.message);
  else prompter_.error(r.message);
  openCurrent(false);
  RefreshLogview();
}

// All 13 fields are read after the confirmation and converted with totals_ as the base. Any
// invalid text stops the change before anything is written.
void TFormTourenDaten::GesamtAendernClick() {
  if (prompter_.confirm(kChangeQuestion) != BtnYes) return;
  TotalsTexts t;
  t.Count = c_->totCount->text().toStdString();
  t.Distance = c_->totDistance->text().toStdString();
  t.Duration = c_->totDuration->text().toStdString();
  t.MeanSpeed = c_->totMeanSpeed->text().toStdString();
  t.MaxSpeed = c_->totMaxSpeed->text().toStdString();
  t.MeanPulse = c_->totMeanPulse->text().toStdString();
  t.MaxPulse = c_->totMaxPulse->text().toStdString();
  t.Climb = c_->totClimb->text().toStdString();
  t.Descent = c_->totDescent->text().toStdString();
  t.MaxAltitude = c_->totMaxAltitude->text().toStdString();
  t.MinAltitude = c_->totMinAltitude->text().toStdString();
  t.MinTemperature = c_->totMinTemperature->text().toStdString();
  t.MaxTemperature = c_->totMaxTemperature->text().toStdString();
  const auto edited = TotalsOfTexts(t, totals_);
  if (!edited) {
    prompter_.error("\rUngültige Eingabe in den Gesamtdaten.");
    return;
  }
  TourDbFile file;
  const auto path = store().DatabasePath(current_);
  // The file is read again so that its records can be written back together with the new header.
  if (!path || store().Read(current_, file) != TourDbReadStatus::Ok) {
    prompter_.error(kDbUnreadableText);
    return;
  }
  std::string error;
  // The whole file is replaced in one step; on failure, the error text from writeFileAtomic is
  // shown and the database is not reopened.
  if (!writeFileAtomic(*path, file.WithHeader(HeaderFromTotals(*edited)), &error)) {
    prompter_.error(error);
    return;
  }
  openCurrent(false);
}

}  // namespace alt
