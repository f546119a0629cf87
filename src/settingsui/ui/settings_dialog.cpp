/*
 * Shows the program options and the user's personal settings as tabbed pages and writes them back
 * only when "&OK" or "&Sichern" passes validation. The constructor builds every page, fills the
 * controls from a SettingsForm made from the options, and wires the fields that need checking when
 * they are left. Widgets are found by object name, so each form key must match a control's name.
 * collectForm reads the controls back over a copy of extra_, which also carries the values kept
 * outside widgets. Closing always passes through done and closeChecks, which can keep the dialog
 * open.
 */
#include "settingsui/ui/settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>

#include "chart/chart_palette.h"
#include "chart/marker_sprites.h"
#include "model/workspace.h"
#include "platform/number_format.h"
#include "platform/prompter.h"
#include "settingsui/colour_names.h"
#include "settingsui/field_rules.h"
#include "settingsui/recompute.h"

namespace alt::settingsui {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
// Builds numbered keys, e.g. key("SymbolPic", 3) gives "SymbolPic3".
std::string key(const char* stem, int n) { return stem + std::to_string(n); }

// Asked by closeChecks while the personal weight is still 0.
const char* const kWeightQuestion =
    "Achtung: Sie haben noch kein Gesamtgewicht zugewiesen.\r\rDas Gesamtgewicht ist ein essentieller Parameter "
    "für die softwareseitige Leistungsberechnung.\rSie sollten daher auf der Registerseite Datenübernahme ihr "
    "Gesamtgewicht zuweisen.\r\r\rWollen Sie nun ihr Gesamtgewicht (Rad- plus Körpergewicht) zuweisen?";
// Asked by closeChecks when the dialog was opened for an essential path and nothing has been saved
// since.
const char* const kEssentialQuestion =
    "Sie haben gerade zum ersten Mal einen 'essentiellen' Pfad zugewiesen.\r\rDa dieser Pfad für die weitere "
    "Nutzung bestimmter Funktionen zwingend ist, sollten sie die getätigen Einstellungen jetzt abspeichern!\r\r\r"
    "Wollen Sie die getätigen Einstellungen jetzt abspeichern?";

// Fields corrected when they are left.
std::optional<LimitedField> limitOf(const std::string& k) {
  // Only these six keys are corrected by CorrectOnLeave; for any other key leaveField falls
  // through to its other branches.
  if (k == "XSkala") return LimitedField::XAxis;
  if (k == "YSkala") return LimitedField::YAxis;
  if (k == "SF") return LimitedField::YZoom;
  if (k == "Phoehe") return LimitedField::PictureHeight;
  if (k == "Pbreite") return LimitedField::PictureWidth;
  if (k == "MaxHF") return LimitedField::MaxHF;
  return std::nullopt;
}

// Parallel to kCurveOrder: entry i is the object name of the check box that shows curve box i, and
// showCurveState walks all seven pairs.
const char* const kCurveKeys[] = {"WE4", "Pulswerte", "Kmh", "Temperatur", "Trittfrequenz", "HFZonen", "Alle"};
const CurveBox kCurveOrder[] = {CurveBox::SecondScale, CurveBox::Pulse,   CurveBox::Speed, CurveBox::Temperature,
                                CurveBox::Cadence,     CurveBox::Zones,   CurveBox::All};

}  // namespace

TFormPagesDlg::TFormPagesDlg(Workspace& workspace, Prompter& prompter, SettingsRunState& run,
                             SettingsDialogOpening opening, SettingsDialogHost host, SettingsDialogServices services,
                             QWidget* parent)
    : QDialog(parent),
      ws_(workspace),
      prompter_(prompter),
      run_(run),
      opening_(std::move(opening)),
      host_(std::move(host)),
      services_(std::move(services)) {
  setObjectName("TFormPagesDlg");
  setModal(true);
  // The extended mode only changes the caption here.
  setWindowTitle(opening_.extended ? "Einstellungen (Erweiterter Grundeinstellungsmodus)" : "Einstellungen");
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget;
  layout->addWidget(tabs_);
  // Page order here is the tab order; each page carries a "pageIndex" property, which the page
  // filter, the first page, help topics and errors use instead of the tab position.
  buildGraphicsPage();
  buildColoursPage();
  buildLegendPage();
  buildFoldersPage();
  buildAnimationPage();
  buildTransferPage();
  buildZonesPage();
  buildPrintPage();
  buildImportExportPage();
  buildOtherPage();
  buildUsersPage();
  buildAdministrationPage();
  auto* buttons = new QHBoxLayout;
  // Each caption is paired with the member function its button calls.
  const std::pair<const char*, void (TFormPagesDlg::*)()> actions[] = {{"&OK", &TFormPagesDlg::OKClick},
                                                                         {"&Abbruch", &TFormPagesDlg::AbbruchClick},
                                                                         {"&Sichern", &TFormPagesDlg::SichernClick},
                                                                         {"&Hilfe", &TFormPagesDlg::HilfeClick}};
  buttons->addStretch();
  for (const auto& [caption, handler] : actions) {
    auto* button = new QPushButton(QString::fromUtf8(caption));
    // No button becomes the default on focus, so Enter reaches keyPressEvent, which moves focus
    // between fields instead of pressing a button.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, handler);
    buttons->addWidget(button);
  }
  layout->addLayout(buttons);

  // Fill.
  const TOptions& o = ws_.options;
  CurveBoxes curves = opening_.curves;
  // The second-scale switch is taken from the options, not from the main window's switches.
  curves.secondScale = o.WE[3] != 0;
  shown_ = FillForm(o, curves);
  // extra_ starts as the full filled form, so keys without a widget survive collectForm unchanged
  // until a chooser changes them.
  extra_ = shown_;
  curves_.boxes = curves;
  // Colour slot 6 holds the profile fill index.
  curves_.profileFill = o.Colors[6];
  curves_.fill = run_.fill;
  showForm(shown_);
  fillPorts();
  // Expects the build functions to have created eight symbol buttons.
  for (int r = 0; r < 8; ++r) showSymbol(r);
  for (const char* stem : {"A", "K", "TI"}) showFont(stem);
  // Swatches "Swatch1" to "Swatch4" show colour slots 9 to 12, white when a slot is not a valid
  // palette entry.
  for (int i = 1; i <= 4; ++i) {
    QLabel* swatch = findChild<QLabel*>(q(key("Swatch", i)));
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, ChartPalette::Colour(o.Colors[8 + i], Qt::white));
    swatch->setPalette(palette);
  }
  showHtmlColours();

  for (const char* k : {"XSkala", "YSkala", "SF", "Phoehe", "Pbreite", "MaxHF", "Starthoehe"}) {
    QWidget* w = field(k);
    QLineEdit* edit = qobject_cast<QLineEdit*>(w);
    // For a combo box the check runs on its line edit, so these combos must be editable.
    if (auto* list = qobject_cast<QComboBox*>(w)) edit = list->lineEdit();
    connect(edit, &QLineEdit::editingFinished, this, [this, k] { leaveField(k); });
  }
  // The filter lets a double click reset the start height to "0" in eventFilter.
  field("Starthoehe")->installEventFilter(this);

  // Hide the pages the caller does not show; each tab keeps its own page index for the help.
  if (!opening_.pages.empty()) {
    // Walks backwards so removing a tab does not shift the tabs still to be checked. removeTab
    // does not delete the page, so its fields can still be found by name and keep taking part in
    // showForm and collectForm.
    for (int i = tabs_->count() - 1; i >= 0; --i) {
      const int index = tabs_->widget(i)->property("pageIndex").toInt();
      if (std::find(opening_.pages.begin(), opening_.pages.end(), index) == opening_.pages.end()) tabs_->removeTab(i);
    }
  }
  // If firstPage is not among the shown pages, the current tab stays the first remaining one.
  for (int i = 0; i < tabs_->count(); ++i)
    if (tabs_->widget(i)->property("pageIndex").toInt() == opening_.firstPage) tabs_->setCurrentIndex(i);
  connect(tabs_, &QTabWidget::currentChanged, this, [this] {
    prompter_.sound(SoundEvent::Paging);
    // Entering the administration page copies the current "DKPData" folder into "AdProfile".
    if (currentPage() == kPageAdministration) setFieldText("AdProfile", fieldText("DKPData"));
  });
}

TFormPagesDlg::~TFormPagesDlg() = default;

// Null when no child has that object name; callers check for this.
QWidget* TFormPagesDlg::field(const std::string& k) const { return findChild<QWidget*>(q(k)); }

void TFormPagesDlg::setFieldText(const std::string& k, const QString& text) {
  QWidget* w = field(k);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    edit->setText(text);
  } else if (auto* list = qobject_cast<QComboBox*>(w); list && list->isEditable()) {
    list->setEditText(text);
  } else if (auto* list2 = qobject_cast<QComboBox*>(w)) {
    list2->setCurrentText(text);
  } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
    // Text that is not an integer leaves the spin box as it was, while a decimal box falls back to
    // 0.
    if (const auto v = parseInt(text.toStdString())) spin->setValue(*v);
  } else if (auto* decimal = qobject_cast<QDoubleSpinBox*>(w)) {
    decimal->setValue(parseDecimal(text.toStdString()).value_or(0));
  }
  // Marks that emailLeft must check the address; showForm clears the mark again after filling.
  if (k == "EMail") emailChanged_ = true;
  // The background picture goes into the options at once, not only on "&OK".
  if (k == "BGPic") ws_.options.BGPic = text.toStdString();
}

QString TFormPagesDlg::fieldText(const std::string& k) const {
  QWidget* w = field(k);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
  if (auto* list = qobject_cast<QComboBox*>(w)) return list->currentText();
  if (auto* spin = qobject_cast<QSpinBox*>(w)) return QString::number(spin->value());
  // Decimal boxes read back with one decimal place, e.g. 72.25 reads as formatFixed(72.25, 1).
  if (auto* decimal = qobject_cast<QDoubleSpinBox*>(w)) return q(formatFixed(decimal->value(), 1));
  return {};
}

bool TFormPagesDlg::checked(const std::string& k) const {
  auto* box = findChild<QCheckBox*>(q(k));
  // A missing check box reads as unchecked.
  return box && box->isChecked();
}

// Builds the whole form for each call; a key unknown to the form gives -1.
int TFormPagesDlg::choice(const std::string& k) const { return collectForm().choiceOf(k, -1); }

void TFormPagesDlg::showForm(const SettingsForm& form) {
  // Filling is no edit: the zone limits must not mark a recompute here.
  for (const auto& [k, text] : form.text)
    if (QWidget* w = field(k)) {
      // Blocking signals keeps filling from raising editingFinished or change handlers, so nothing
      // counts as an edit.
      const QSignalBlocker quiet(w);
      setFieldText(k, q(text));
    }
  for (const auto& [k, on] : form.check)
    if (auto* box = findChild<QCheckBox*>(q(k))) {
      const QSignalBlocker quiet(box);
      box->setChecked(on);
    }
  for (const auto& [k, value] : form.choice) {
    if (auto* list = findChild<QComboBox*>(q(k))) {
      // An index past the end of the list clears the selection instead of choosing an item.
      list->setCurrentIndex(value < list->count() ? value : -1);
    } else if (auto* group = findChild<QGroupBox*>(q(k))) {
      // A radio group stores its value in each button's "choiceValue"; only the matching button
      // ends up checked.
      for (QRadioButton* radio : group->findChildren<QRadioButton*>())
        radio->setChecked(radio->property("choiceValue").toInt() == value);
    }
  }
  emailChanged_ = false;
}

SettingsForm TFormPagesDlg::collectForm() const {
  // Only keys already in extra_ are read; a text key whose widget does not exist keeps its value
  // from extra_, and a radio group with no checked button keeps its old choice.
  SettingsForm form = extra_;
  for (auto& [k, text] : form.text)
    if (field(k)) text = fieldText(k).toStdString();
  for (auto& [k, on] : form.check)
    if (auto* box = findChild<QCheckBox*>(q(k))) on = box->isChecked();
  for (auto& [k, value] : form.choice) {
    if (auto* list = findChild<QComboBox*>(q(k))) {
      value = list->currentIndex();
    } else if (auto* group = findChild<QGroupBox*>(q(k))) {
      for (QRadioButton* radio : group->findChildren<QRadioButton*>())
        if (radio->isChecked()) value = radio->property("choiceValue").toInt();
    }
  }
  return form;
}

std::vector<int> TFormPagesDlg::shownPages() const {
  std::vector<int> pages;
  for (int i = 0; i < tabs_->count(); ++i) pages.push_back(tabs_->widget(i)->property("pageIndex").toInt());
  return pages;
}

int TFormPagesDlg::currentPage() const {
  QWidget* page = tabs_->currentWidget();
  // -1 when no tab is left.
  return page ? page->property("pageIndex").toInt() : -1;
}

// ---- fields ----

void TFormPagesDlg::leaveField(const std::string& k) {
  const QString text = fieldText(k);
  if (const auto limit = limitOf(k)) {
    // The field is rewritten only when the correction changed the text, so an unchanged field
    // raises no side effects of setFieldText.
    const QString corrected = q(CorrectOnLeave(*limit, text.toStdString()));
    if (corrected != text) setFieldText(k, corrected);
    // A tour from the heart-rate monitor takes the new maximal heart rate at once.
    if (k == "MaxHF" && ws_.options.SourceCode == 2)
      if (const auto hf = parseInt(corrected.toStdString())) ws_.profile.header.UserMaxPulse = *hf;
  } else if (k == "Starthoehe" && !ws_.options.Loaded) {
    // Without a loaded tour the start height cannot be kept and goes back to "0".
    setFieldText(k, "0");
  } else if (k == "EMail") {
    emailLeft();
  } else if (k == "BGPic") {
    backgroundLeft();
  }
}

void TFormPagesDlg::doubleClickField(const std::string& k) {
  // Only these four fields reset on a double click; "PLS" resets without the click sound.
  if (k != "Starthoehe" && k != "FRate" && k != "GH2" && k != "PLS") return;
  if (k != "PLS") prompter_.sound(SoundEvent::Click);
  setFieldText(k, "0");
}

void TFormPagesDlg::emailLeft() {
  if (!emailChanged_) return;
  if (EmailOk(fieldText("EMail").toStdString())) return;
  // Clearing the mark first means the same wrong address is warned about once, until the field
  // changes again.
  emailChanged_ = false;
  prompter_.warning(kEmailQuestion);
  if (QWidget* w = field("EMail")) w->setFocus();
}

void TFormPagesDlg::backgroundLeft() {
  const std::string picture = fieldText("BGPic").toStdString();
  ws_.options.BGPic = picture;
  std::error_code ec;
  // The error_code form keeps a missing or unreadable path from throwing; an empty or non-file
  // path switches the background off through the host.
  const bool exists = !picture.empty() && std::filesystem::is_regular_file(picture, ec);
  if (host_.background) host_.background(exists ? picture : std::string());
}

void TFormPagesDlg::clickCurveBox(CurveBox box, bool on) {
  const CurveBoxes before = curves_.boxes;
  // ChangeCurveBox returns the whole new state, since one box may switch others, as "Alle" does.
  curves_ = ChangeCurveBox(curves_, box, on, true, TemperatureAllowed(ws_.options.SourceCode));
  run_.fill = curves_.fill;
  showCurveState(curves_);
  if (!host_.curveAtOnce) return;
  // The main window is told only about the four single curves whose state actually changed.
  for (CurveBox b : {CurveBox::Pulse, CurveBox::Speed, CurveBox::Temperature, CurveBox::Cadence})
    if (CurveBoxes(before)[b] != curves_.boxes[b]) host_.curveAtOnce(b, curves_.boxes[b]);
}

void TFormPagesDlg::showCurveState(const CurveState& state) {
  CurveBoxes boxes = state.boxes;
  for (int i = 0; i < 7; ++i)
    if (auto* check = findChild<QCheckBox*>(kCurveKeys[i])) {
      // Blocked so setting the boxes raises no toggled signal.
      const QSignalBlocker quiet(check);
      check->setChecked(boxes[kCurveOrder[i]]);
    }
  if (auto* fill = findChild<QComboBox*>(q(ColourKey(6)))) {
    const QSignalBlocker quiet(fill);
    fill->setCurrentIndex(state.profileFill);
  }
}

void TFormPagesDlg::chooseProfileFill(int index) {
  curves_ = ChooseProfileFill(curves_, index);
  run_.fill = curves_.fill;
  showCurveState(curves_);
}

void TFormPagesDlg::showSymbol(int row) {
  // One sprite set is shared by all calls.
  static const MarkerSprites sprites;
  const int picture = extra_.choiceOf(key("SymbolPic", row + 1), 1);
  QImage face(kSpriteSize, kSpriteSize, QImage::Format_ARGB32_Premultiplied);
  // The sprite is drawn over the button colour, so its transparent parts match the button face.
  face.fill(palette().color(QPalette::Button));
  QPainter(&face).drawImage(0, 0, sprites.picture(picture));
  symbolButtons_[row]->setIcon(QIcon(QPixmap::fromImage(face)));
  symbolButtons_[row]->setToolTip(QString::number(picture));
}

void TFormPagesDlg::clickSymbol(int row, bool left) {
  if (row < 0 || row >= 8) return;
  const std::string k = key("SymbolPic", row + 1);
  // The picture number lives only in extra_ and reaches the options through collectForm when the
  // form is applied.
  extra_.choice[k] = StepSymbolPicture(extra_.choiceOf(k, 1), left);
  showSymbol(row);
  prompter_.sound(SoundEvent::Click);
}

// ---- ports ----

void TFormPagesDlg::fillPorts() {
  // A missing service gives an empty list, so the port list is built from whatever is available.
  const std::vector<std::string> serial = services_.serialPorts ? services_.serialPorts() : std::vector<std::string>{};
  const std::vector<std::string> usb =
      services_.usbDescriptions ? services_.usbDescriptions() : std::vector<std::string>{};
  ports_ = ChooseStoredPort(BuildPortList(serial, usb), ws_.options.COM);
  // The caption names USB only when at least one adapter was found.
  if (!usb.empty()) portLabel_->setText("&COM/USB-Port");
  auto* list = findChild<QComboBox*>("COM");
  const QSignalBlocker quiet(list);
  list->clear();
  for (const std::string& entry : ports_.list) list->addItem(q(entry));
  // If the chosen text is not in the list, findText gives -1 and nothing is selected.
  list->setCurrentIndex(list->findText(q(ports_.text)));
  list->setToolTip(list->currentText());
}

QString TFormPagesDlg::portCaption() const { return portLabel_->text(); }

void TFormPagesDlg::ComPortManuellClick() {
  // The current selection is kept first, so ManualPort sees what the user had chosen.
  ports_.text = fieldText("COM").toStdString();
  const auto answer = services_.inputText ? services_.inputText(kManualPortTitle, kManualPortPrompt) : std::nullopt;
  const auto next = ManualPort(answer, ports_);
  // No answer, or one that ManualPort refuses, leaves the list as it was.
  if (!next) return;
  ports_ = *next;
  auto* list = findChild<QComboBox*>("COM");
  list->addItem(q(ports_.list.back()));
  list->setCurrentIndex(list->count() - 1);
}

// ---- choosers ----

void TFormPagesDlg::chooseFolderFor(const std::string& k) {
  const std::string current = fieldText(k).toStdString();
  std::string start = current;
  // An empty data folder starts the chooser at "samples" under the personal folder, offering to
  // create it first; a failed creation is only recorded in ec.
  if (k == "DKPData" && current.empty()) {
    const std::filesystem::path samples = ws_.options.folders.personal / "samples";
    start = samples.string();
    std::error_code ec;
    if (!std::filesystem::is_directory(samples, ec)) {
      const std::string question = "Das Verzeichnis '" + start + "' existiert nicht.\r\rSoll das Verzeichnis jetzt angelegt werden?";
      if (prompter_.confirm(question) == BtnYes) std::filesystem::create_directories(samples, ec);
    }
  }
  std::optional<std::string> chosen;
  if (k == "Appl") {
    chosen = services_.chooseFile ? services_.chooseFile("Bildbearbeitungsprogramm wählen",
                                                         std::filesystem::path(current).parent_path().string(),
                                                         "Anwendungen (*.exe)|*.exe|Alle Dateien (*.*)|*.*")
                                  : std::nullopt;
  } else if (k == "HTMLHeader" || k == "HTMLFooter") {
    chosen = services_.chooseFile ? services_.chooseFile("HTML-Datei wählen",
                                                         std::filesystem::path(current).parent_path().string(),
                                                         "Alle Dateien (*.*)|*.*|HTML-Dateien (*.htm)|*.htm;*.html")
                                  : std::nullopt;
  } else if (k == "BGPic" && services_.chooseBackground) {
    chosen = services_.chooseBackground();
  } else if (k == "BGPic") {
    chosen = services_.chooseFile ? services_.chooseFile("Hintergrundbild auswählen", ws_.options.Pictures,
                                                         "Bilder (*.bmp;*.jpg;*.png)|*.bmp;*.jpg;*.jpeg;*.png")
                                  : std::nullopt;
  } else {
    chosen = services_.chooseFolder ? services_.chooseFolder("Verzeichnis wählen", start) : std::nullopt;
  }
  // A cancelled chooser leaves the field unchanged.
  if (chosen) setFieldText(k, q(*chosen));
  // These two folders count as unsaved even when the chooser was cancelled, which lets closeChecks
  // offer saving.
  if (k == "DKPData" || k == "HTMLDir") saved_ = false;
  if (k == "BGPic" && chosen) backgroundLeft();
}

void TFormPagesDlg::showHtmlColours() {
  const TOptions& o = ws_.options;
  const std::string names[] = {o.HTMLColor, o.HTMLColor2[0], o.HTMLColor2[1], o.HTMLColor2[2]};
  for (int i = 0; i < 4; ++i)
    if (auto* button = findChild<QPushButton*>(q(key("HTMLColourButton", i)))) {
      // Unknown colour names show as white; the stored numbers are in BGR order, hence the
      // conversion.
      const QColor colour = BgrToColor(ColourFromName(names[i]).value_or(0xFFFFFF));
      button->setStyleSheet(QString("background-color: %1").arg(colour.name()));
    }
}

void TFormPagesDlg::chooseHtmlColour(int which) {
  if (which < 0 || which > 3 || !services_.chooseColour) return;
  // Index 0 is the background colour, 1 to 3 map to HTMLColor2[0] to [2].
  std::string& name = which == 0 ? ws_.options.HTMLColor : ws_.options.HTMLColor2[which - 1];
  const auto chosen = services_.chooseColour(ColourFromName(name).value_or(0xFFFFFF));
  if (!chosen) return;
  name = ColourName(*chosen);  // at once: "&Abbruch" keeps it
  showHtmlColours();
}

void TFormPagesDlg::showFont(const std::string& stem) {
  auto* edit = findChild<QLineEdit*>(q(stem + "FontField"));
  if (!edit) return;
  // Missing or non-numeric entries fall back to size 9, colour 0 and style 0; only style 1 adds ",
  // fett" to the text, e.g. "Name, 10, fett".
  const FontChoice f{extra_.textOf(stem + "Font"), parseInt(extra_.textOf(stem + "Size")).value_or(9),
                     parseInt(extra_.textOf(stem + "Col")).value_or(0), parseInt(extra_.textOf(stem + "Style")).value_or(0)};
  edit->setText(QString("%1, %2%3").arg(q(f.name)).arg(f.size).arg(f.style == 1 ? ", fett" : ""));
  const QColor colour = ColourNumberToColor(f.colour);
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Text, colour);
  // White text gets a dark blue base so it stays readable; any other colour uses the dialog's
  // window colour.
  palette.setColor(QPalette::Base, colour == QColor(Qt::white) ? QColor(Qt::darkBlue) : this->palette().color(QPalette::Window));
  edit->setPalette(palette);
}

void TFormPagesDlg::chooseFontFor(const std::string& stem) {
  if (!services_.chooseFont) return;
  const FontChoice current{extra_.textOf(stem + "Font"), parseInt(extra_.textOf(stem + "Size")).value_or(9),
                           parseInt(extra_.textOf(stem + "Col")).value_or(0),
                           parseInt(extra_.textOf(stem + "Style")).value_or(0)};
  const auto chosen = services_.chooseFont(current);
  if (!chosen) return;
  // The chosen font is kept in extra_ under the four stem keys and shown again from there.
  extra_.text[stem + "Font"] = chosen->name;
  extra_.text[stem + "Size"] = std::to_string(chosen->size);
  extra_.text[stem + "Col"] = std::to_string(chosen->colour);
  extra_.text[stem + "Style"] = std::to_string(chosen->style);
  showFont(stem);
}

void TFormPagesDlg::resetPrintFrame() {
  // Values use a decimal comma, as the form text does.
  setFieldText("PrintLeft", "4,00");
  setFieldText("PrintWidth", "13,00");
  setFieldText("PrintTop", "3,00");
  setFieldText("PrintHeight", "9,00");
}

// ---- buttons ----

void TFormPagesDlg::showError(const FieldError& error) {
  // Switches to the page that holds the faulty field before showing the message, then puts focus
  // on that field.
  for (int i = 0; i < tabs_->count(); ++i)
    if (tabs_->widget(i)->property("pageIndex").toInt() == error.page) tabs_->setCurrentIndex(i);
  prompter_.error(error.message);
  if (QWidget* w = field(error.key)) w->setFocus();
}

bool TFormPagesDlg::applyValues() {
  const SettingsForm form = collectForm();
  // On a validation error nothing is applied and the dialog stays open.
  if (const auto error = ValidateForm(form)) {
    showError(*error);
    return false;
  }
  // ApplyForm compares with the form as filled, so the effects describe what changed since
  // opening.
  const ApplyEffects effects = ApplyForm(form, shown_, ws_.options);
  // The default print frame follows the print settings just applied.
  run_.defaultPrintFrame = FrameOf(ws_.options.PrintSettings);
  run_.fill = curves_.fill;
  if (host_.applied) host_.applied(effects);
  return true;
}

void TFormPagesDlg::OKClick() {
  if (!applyValues()) return;
  // Recomputes only after the values are in the options; accept then runs through done and
  // closeChecks.
  RecomputeAfterOk(run_.recompute, ws_.profile, ws_.options);
  accept();
}

void TFormPagesDlg::AbbruchClick() { reject(); }

void TFormPagesDlg::SichernClick() {
  prompter_.setBusy(true);
  // saved_ is set before validation, so it stays true even when applying fails; the result of
  // saveSettings is not checked.
  saved_ = true;
  if (applyValues() && host_.saveSettings) host_.saveSettings();
  prompter_.setBusy(false);
}

void TFormPagesDlg::HilfeClick() {
  // The topic is offset by the page index; with no tab left the offset is -1.
  if (host_.help) host_.help(kFirstHelpTopic + currentPage());
}

bool TFormPagesDlg::closeChecks() {
  if (ws_.options.personal.Weight == 0) {
    const MsgButton answer = prompter_.confirm(kWeightQuestion);
    // Whatever the answer, the transfer page and weight field are shown; "Yes" keeps the dialog
    // open so the weight can be entered.
    for (int i = 0; i < tabs_->count(); ++i)
      if (tabs_->widget(i)->property("pageIndex").toInt() == kPageTransfer) tabs_->setCurrentIndex(i);
    if (QWidget* w = field("Weight")) w->setFocus();
    if (answer == BtnYes) return false;
  }
  // Offers saving only when the dialog was opened for an essential path and nothing has been saved
  // since.
  if (opening_.essentialPath && !saved_ && prompter_.confirm(kEssentialQuestion) == BtnYes) SichernClick();
  if (host_.closed) host_.closed();
  return true;
}

void TFormPagesDlg::done(int result) {
  // After the checks passed once, a further call goes straight to QDialog::done.
  if (closing_) return QDialog::done(result);
  // accept, reject and closing the window all reach here; a false result from closeChecks cancels
  // the close.
  if (!closeChecks()) return;
  closing_ = true;
  QDialog::done(result);
}

void TFormPagesDlg::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && !qobject_cast<QPushButton*>(focusWidget())) {
    // Enter acts like Tab, and Shift+Enter like Shift+Tab, except on a button, which keeps its
    // normal Enter handling.
    focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
    return;
  }
  QDialog::keyPressEvent(event);
}

bool TFormPagesDlg::eventFilter(QObject* watched, QEvent* event) {
  const std::string name = watched->objectName().toStdString();
  const std::string fieldKey = watched->property("fieldKey").toString().toStdString();
  // A "fieldKey" property takes precedence over the object name, so a child widget can stand for
  // its field.
  const std::string k = fieldKey.empty() ? name : fieldKey;
  if (k == "HKF" && (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress))
    run_.recompute = true;
  if (event->type() == QEvent::MouseButtonDblClick) doubleClickField(k);
  if (event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    for (int r = 0; r < 8; ++r)
      if (watched == symbolButtons_[r]) {
        // The left button steps the picture one way, every other button the other; the press is
        // consumed so the button does not also act on it.
        clickSymbol(r, mouse->button() == Qt::LeftButton);
        return true;
      }
    for (const char* stem : {"A", "K", "TI"})
      if (name == std::string(stem) + "FontField") chooseFontFor(stem);
    if (name == "DKPData" || name == "HRMData" || name == "Pictures") chooseFolderFor(name);
  }
  // All other events pass on to their widget after these actions.
  return QDialog::eventFilter(watched, event);
}

}  // namespace alt::settingsui
