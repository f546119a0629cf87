// TFormTourenDaten, page "Tourendaten": the takeover form and the takeover.
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

#include "archive/preview_rescaler.h"
#include "diary/takeover_rules.h"
#include "diary/tour_takeover.h"
#include "diary/ui/qt_text.h"
#include "diary/ui/tour_database_controls.h"
#include "platform/number_format.h"
#include "platform/prompter.h"

namespace alt {
namespace {

// The object name lets a field be found by name; the caption becomes the row's label.
QLineEdit* field(QFormLayout* form, QWidget* parent, const char* caption, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  form->addRow(caption, edit);
  return edit;
}

QString number(double v, int decimals) { return FromUtf8(formatFixed(v, decimals)); }

constexpr char kUnsavedMapText[] =
    "Importierte Profildaten müssen erst gespeichert werden, bevor sie mit einer Karte verknüpft werden können.";
constexpr char kMapExistsQuestion[] = "\rKarten-JPG existiert bereits. Soll es überschrieben werden?";

// A field that is left empty counts as 0; a field that is no number keeps the value it had.
template <typename T>
void takeNumber(const QLineEdit* edit, T& target) {
  // Only surrounding blanks are trimmed. For an integer target, the static_cast below cuts off the
  // fraction, so 12.7 is stored as 12.
  const std::string text = edit->text().trimmed().toStdString();
  if (text.empty()) {
    target = T(0);
  } else if (const auto v = parseDecimal(text)) {
    target = static_cast<T>(*v);
  }
}

}  // namespace

// The widgets are stored in c_ so that FillTakeoverForm and TakeoverFieldsToHeader can reach them.
// Rows appear in the order they are added here.
void TFormTourenDaten::buildTakeoverPage() {
  auto* page = new QWidget(this);
  auto* form = new QFormLayout;
  c_->tourName = field(form, page, "Tour-Name", "tourName");
  c_->date = field(form, page, "Datum", "date");
  c_->start = field(form, page, "Start", "start");
  c_->duration = field(form, page, "Dauer", "duration");
  c_->riding = field(form, page, "Netto-Fahrzeit", "riding");
  c_->distance = field(form, page, "Di&stanz", "distance");
  c_->climb = field(form, page, "Bergauf", "climb");
  c_->descent = field(form, page, "Bergab", "descent");
  c_->maxAltitude = field(form, page, "Höhe", "maxAltitude");
  c_->minAltitude = field(form, page, "Minimum", "minAltitude");
  c_->maxSpeed = field(form, page, "Max-Speed", "maxSpeed");
  c_->maxPulse = field(form, page, "Max-Puls", "maxPulse");
  c_->avgSpeed = field(form, page, "ø-S&peed", "avgSpeed");
  c_->avgPulse = field(form, page, "ø-Puls", "avgPulse");
  c_->netSpeed = field(form, page, "Netto-ø", "netSpeed");
  c_->temperature = field(form, page, "Temp. (ø)", "temperature");
  c_->energy = field(form, page, "Energie", "energy");
  // The 0..6 range keeps the value within the byte it is cast to in TakeoverFieldsToHeader.
  c_->difficulty = new QSpinBox(page);
  c_->difficulty->setRange(0, 6);
  form->addRow("Schwierigkeit", c_->difficulty);
  c_->category = new QSpinBox(page);
  c_->category->setRange(0, 6);
  form->addRow("Kategorie", c_->category);
  c_->url = field(form, page, "Homepage", "url");
  c_->notes = new QPlainTextEdit(page);
  form->addRow("&Bemerkungen", c_->notes);

  auto* buttons = new QHBoxLayout;
  c_->takeover = new QPushButton("&Übernehmen", page);
  c_->takeover->setObjectName("takeover");
  // Right-clicking the button raises customContextMenuRequested, which is handled at the end of
  // this method to choose the tour kind.
  c_->takeover->setContextMenuPolicy(Qt::CustomContextMenu);
  c_->preview = new QCheckBox("Preview-Speichern", page);
  auto* calendar = new QPushButton("Kalenderaufnahme", page);
  auto* calendarMenu = new QMenu(calendar);
  calendarMenu->addAction("Biketour", this, [this] { KalenderaufnahmeClick(TourKind::Bike); });
  calendarMenu->addAction("Wandertour", this, [this] { KalenderaufnahmeClick(TourKind::Hiking); });
  calendar->setMenu(calendarMenu);
  buttons->addWidget(c_->takeover);
  buttons->addWidget(c_->preview);
  buttons->addWidget(calendar);
  auto* map = new QPushButton("&Karte ", page);
  map->setObjectName("mapLink");
  buttons->addWidget(map);
  connect(map, &QPushButton::clicked, this, [this] { KarteClick(); });
  c_->previewBox = new QLabel(page);
  c_->previewBox->setObjectName("previewBox");
  c_->previewBox->setFixedSize(kPreviewWidth, kPreviewHeight);
  c_->previewBox->setFrameShape(QFrame::Box);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(form);
  layout->addWidget(c_->previewBox);
  layout->addLayout(buttons);
  c_->pages->addTab(page, "Tourendaten");

  // Leaving speed recomputes the distance, and leaving distance recomputes the speed. These
  // handlers are connected before the write-back below, and Qt calls slots in connection order, so
  // the header receives the recomputed value.
  connect(c_->avgSpeed, &QLineEdit::editingFinished, this, [this] { SpeedLeft(); });
  connect(c_->distance, &QLineEdit::editingFinished, this, [this] { DistanceLeft(); });
  // These four fields get "0" back when they are left empty. This runs before the header
  // write-back, which would also read an empty field as 0.
  for (QLineEdit* e : {c_->climb, c_->descent, c_->netSpeed, c_->maxSpeed}) {
    connect(e, &QLineEdit::editingFinished, this, [e] {
      if (e->text().trimmed().isEmpty()) e->setText("0");
    });
  }
  // Edits go back into the profile header when a field is left.
  for (QLineEdit* e : {c_->tourName, c_->date, c_->start, c_->duration, c_->riding, c_->distance, c_->climb,
                       c_->descent, c_->maxAltitude, c_->minAltitude, c_->maxSpeed, c_->maxPulse, c_->avgSpeed,
                       c_->avgPulse, c_->netSpeed, c_->temperature, c_->energy, c_->url}) {
    // textEdited fires only for typing, not for setText, so filling the form from the profile does
    // not mark it as edited.
    connect(e, &QLineEdit::textEdited, this, [this] { profileEdited_ = true; });
    connect(e, &QLineEdit::editingFinished, this, [this] {
      if (profileEdited_ && ws_.options.Loaded) TakeoverFieldsToHeader();
    });
  }
  // textChanged also fires for setPlainText, so the focus check is what separates typing from
  // filling the form.
  connect(c_->notes, &QPlainTextEdit::textChanged, this, [this] {
    if (c_->notes->hasFocus()) profileEdited_ = true;
  });
  connect(c_->takeover, &QPushButton::clicked, this, [this] { UebernehmenClick(); });
  connect(c_->takeover, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(this);
    menu.addSection("Tour aufnehmen als:");
    QAction* bike = menu.addAction("Biketour");
    QAction* hike = menu.addAction("Wandertour");
    QAction* chosen = menu.exec(c_->takeover->mapToGlobal(at));
    // Any chosen action other than bike means hiking. Closing the menu without a choice takes
    // nothing over.
    if (chosen) UebernehmenClick(chosen == bike ? TourKind::Bike : TourKind::Hiking);
    (void)hike;
  });
}

// Copies the profile header and notes into the form. Numbers are shown with fixed decimals, such
// as 2 for distance and speeds.
void TFormTourenDaten::FillTakeoverForm() {
  const THRMGenType& h = ws_.profile.header;
  c_->tourName->setText(FromStored(h.TourName));
  c_->date->setText(FromStored(h.TourDate));
  c_->start->setText(FromStored(h.StartTime));
  c_->duration->setText(FromStored(h.TotalTime));
  c_->riding->setText(FromStored(h.RidingTime));
  c_->distance->setText(number(h.TotalDistance, 2));
  c_->climb->setText(QString::number(h.Climb));
  c_->descent->setText(QString::number(h.Descent));
  c_->maxAltitude->setText(QString::number(h.MaxAltitude));
  c_->minAltitude->setText(QString::number(h.MinAltitude));
  c_->maxSpeed->setText(number(h.MaxSpeed, 2));
  c_->maxPulse->setText(QString::number(h.MaxPulse));
  c_->avgSpeed->setText(number(h.AvgSpeed, 2));
  c_->avgPulse->setText(QString::number(h.AvgPulse));
  c_->netSpeed->setText(number(h.NetAvgSpeed, 2));
  // A temperature of -39 or lower counts as missing and is shown as "n.a."; for example, -40 shows
  // "n.a." and -12.5 shows "-12.5".
  c_->temperature->setText(h.AvgTemperature > -39 ? number(h.AvgTemperature, 1) : QString("n.a."));
  c_->energy->setText(QString::number(h.Energy));
  c_->difficulty->setValue(h.Difficulty);
  c_->category->setValue(h.Category);
  c_->url->setText(FromStored(h.TourUrl));
  QStringList notes;
  for (const std::string& n : ws_.profile.Notes) notes << FromStored(n);
  // Notes become one line each.
  c_->notes->setPlainText(notes.join('\n'));
  // Values the profile lacks are shown in red; heart-rate fields are greyed without heart rate.
  const QString red = "color: red";
  c_->riding->setStyleSheet(h.RidingTime == "00:00:00" ? red : QString());
  c_->netSpeed->setStyleSheet(h.NetAvgSpeed == 0 ? red : QString());
  c_->avgPulse->setEnabled(h.AvgPulse > 0);
  c_->maxPulse->setEnabled(h.MaxPulse > 0);
}

// Text fields are stored as they stand. Numbers go through takeNumber, so an unreadable entry
// leaves the header's value unchanged.
void TFormTourenDaten::TakeoverFieldsToHeader() {
  THRMGenType& h = ws_.profile.header;
  h.TourName = ToStored(c_->tourName->text());
  h.TourDate = ToStored(c_->date->text());
  h.StartTime = ToStored(c_->start->text());
  h.TotalTime = ToStored(c_->duration->text());
  h.RidingTime = ToStored(c_->riding->text());
  takeNumber(c_->distance, h.TotalDistance);
  takeNumber(c_->climb, h.Climb);
  takeNumber(c_->descent, h.Descent);
  takeNumber(c_->maxAltitude, h.MaxAltitude);
  takeNumber(c_->minAltitude, h.MinAltitude);
  takeNumber(c_->maxSpeed, h.MaxSpeed);
  takeNumber(c_->maxPulse, h.MaxPulse);
  takeNumber(c_->avgSpeed, h.AvgSpeed);
  takeNumber(c_->avgPulse, h.AvgPulse);
  takeNumber(c_->netSpeed, h.NetAvgSpeed);
  // "n.a." leaves the stored temperature as it was, so a missing value is never turned into a
  // number.
  if (c_->temperature->text() != "n.a.") takeNumber(c_->temperature, h.AvgTemperature);
  takeNumber(c_->energy, h.Energy);
  h.Difficulty = static_cast<std::uint8_t>(c_->difficulty->value());
  h.Category = static_cast<std::uint8_t>(c_->category->value());
  h.TourUrl = ToStored(c_->url->text());
  ws_.profile.Notes.clear();
  // Empty lines are dropped, so "a\n\nb" becomes two notes and blank lines between notes are lost.
  for (const QString& line : c_->notes->toPlainText().split('\n', Qt::SkipEmptyParts)) {
    ws_.profile.Notes.push_back(ToStored(line));
  }
}

// An empty speed becomes "0" first. The time comes from riding time or total time through
// TakeoverSeconds. The distance field is only rewritten when DerivedDistance returns a value.
void TFormTourenDaten::SpeedLeft() {
  if (c_->avgSpeed->text().trimmed().isEmpty()) c_->avgSpeed->setText("0");
  const double speed = parseDecimal(c_->avgSpeed->text().toStdString()).value_or(0);
  const double distance = parseDecimal(c_->distance->text().toStdString()).value_or(0);
  const long long seconds = TakeoverSeconds(ToStored(c_->riding->text()), ToStored(c_->duration->text()));
  if (const auto km = DerivedDistance(distance, speed, seconds)) c_->distance->setText(number(*km, 2));
}

// This mirrors SpeedLeft: speed is only rewritten when DerivedSpeed returns a value.
void TFormTourenDaten::DistanceLeft() {
  const double speed = parseDecimal(c_->avgSpeed->text().toStdString()).value_or(0);
  const double distance = parseDecimal(c_->distance->text().toStdString()).value_or(0);
  const long long seconds = TakeoverSeconds(ToStored(c_->riding->text()), ToStored(c_->duration->text()));
  if (const auto kmh = DerivedSpeed(distance, speed, seconds)) c_->avgSpeed->setText(number(*kmh, 2));
}

// Both fields are filled from the header when the page is built. The map name is written back on
// leaving the field, and the ISBN is written back only through IsbnLeft.
void TFormTourenDaten::buildMapPage() {
  auto* page = new QWidget(this);
  auto* form = new QFormLayout(page);
  c_->mapName = new QLineEdit(page);
  c_->mapName->setObjectName("mapName");
  c_->mapIsbn = new QLineEdit(page);
  c_->mapIsbn->setObjectName("mapIsbn");
  form->addRow("Karte", c_->mapName);
  form->addRow("ISBN", c_->mapIsbn);
  c_->pages->addTab(page, "Karte");
  c_->mapName->setText(FromStored(ws_.profile.header.MapName));
  c_->mapIsbn->setText(FromStored(ws_.profile.header.MapIsbn));
  connect(c_->mapName, &QLineEdit::editingFinished, this,
          [this] { ws_.profile.header.MapName = ToStored(c_->mapName->text()); });
  connect(c_->mapIsbn, &QLineEdit::editingFinished, this, [this] { IsbnLeft(); });
}

// The ISBN is only checked when a map name is given; with an empty name, any ISBN is stored. An
// invalid ISBN keeps the focus in the field, leaves the header untouched and returns false.
bool TFormTourenDaten::IsbnLeft() {
  const std::string isbn = ToStored(c_->mapIsbn->text());
  if (!c_->mapName->text().isEmpty() && !IsbnValid(isbn)) {
    prompter_.error(kInvalidIsbnText);
    c_->mapIsbn->setFocus();
    return false;
  }
  ws_.profile.header.MapIsbn = isbn;
  return true;
}

// Linking needs a loaded profile that exists as a regular file with the .alp extension, compared
// case-insensitively so that "TOUR.ALP" passes. An existing map picture is only replaced after a
// yes. A missing or failing linkMap hook returns false without switching pages.
bool TFormTourenDaten::KarteClick() {
  std::error_code ec;
  const std::filesystem::path saved(ws_.options.FullPath);
  std::string ext = saved.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!ws_.options.Loaded || ext != ".alp" || !std::filesystem::is_regular_file(saved, ec)) {
    prompter_.info(kUnsavedMapText);
    return false;
  }
  const std::string profile = saved.filename().string();
  if (store().MapPicture(profile) && prompter_.confirm(kMapExistsQuestion) != BtnYes) return false;
  const std::filesystem::path map = ws_.options.folders.map / MapPictureName(profile);
  if (!s_.linkMap || !s_.linkMap(map)) return false;
  // The newly linked map is shown at once.
  c_->pages->setCurrentIndex(kPageMap);
  if (s_.showMap) s_.showMap(map);
  return true;
}

// This is true when no profile is loaded or no database is open. Otherwise it is false when the
// database already holds the profile's name. That name is the loaded file name with .alp, for
// example "Tour 1.hrm" becomes "Tour 1.alp", then fitted and converted to CP1252.
bool TFormTourenDaten::TakeoverEnabled() const {
  if (!ws_.options.Loaded || current_.empty()) return true;
  const std::string name = FittingProfileName(std::filesystem::path(ws_.options.FileName).replace_extension(".alp").string());
  return !store().ContainsProfile(current_, utf8ToCp1252(name));
}

void TFormTourenDaten::UebernehmenClick(std::optional<TourKind> kind) {
  // The form goes into the header first, so the takeover saves the values as they are shown.
  TakeoverFieldsToHeader();
  TakeoverServices services;
  services.saveProfile = s_.saveProfile;
  services.savePreview = s_.savePreview;
  services.openFolderSettings = s_.openFolderSettings;
  // If a new database is needed, the user is sent to the totals page with the focus in the name
  // field.
  services.showNewDatabase = [this] {
    c_->pages->setCurrentIndex(kPageTotals);
    c_->newName->setFocus();
  };
  services.openDayDialog = [this](const DayRef& day) {
    if (s_.dayDialog) s_.dayDialog(day, DayDialogMode::AfterTakeover, 0);
  };
  services.profileChartShown = s_.profileChartShown;
  services.previewFlag = c_->preview->isChecked();
  services.dayDialogAfterTakeover = s_.dayDialogAfterTakeover;
  // An explicit kind from the right-click menu overrides the page's kind_.
  const TakeoverResult r = TakeOverProfile(ws_, current_, kind.value_or(kind_), prompter_, services, totals_);
  if (!r.done()) return;
  profileEdited_ = false;  // the takeover saved the profile with the form's values
  openCurrent(false);
  RefreshLogview();
  c_->takeover->setEnabled(false);
}

// Without a loaded profile, this only warns. The form is written into the header first, so the day
// entry uses the values as shown.
void TFormTourenDaten::KalenderaufnahmeClick(TourKind kind) {
  if (!ws_.options.Loaded) {
    prompter_.warning(kNoProfileDataText);
    return;
  }
  TakeoverFieldsToHeader();
  const std::string profile = utf8ToCp1252(std::filesystem::path(ws_.options.FileName).filename().string());
  const EnterResult r = EnterTour(ws_.options.folders, DayInputFromProfile(ws_.profile.header, profile, kind), prompter_);
  // Only a failed entry shows its message; other statuses stay silent.
  if (r.status == EnterStatus::Failed) prompter_.error(r.message);
  // The year view is redrawn only when it shows the entered day's year and the same kind.
  if (r.ok() && shownYear_ == r.day.year && yearKind_ == kind) ShowYear(shownYear_, yearKind_);
}

}  // namespace alt
