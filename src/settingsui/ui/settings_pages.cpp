// The twelve pages of the settings dialog. Every control carries its form key as object name.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/workspace.h"
#include "settingsui/ui/settings_dialog.h"
#include "settingsui/ui/settings_widgets.h"

namespace alt::settingsui {
namespace {

// Appends the decimal number to the stem, so key("HFZ", 4) gives "HFZ4"; the numbered object names
// on the legend, zones and export pages are built this way.
std::string key(const char* stem, int n) { return stem + std::to_string(n); }

// Turns fixed integers into item texts, so numbers({1, 2, 5}) yields "1", "2", "5" for an editable
// list.
QStringList numbers(std::initializer_list<int> values) {
  QStringList list;
  for (int v : values) list << QString::number(v);
  return list;
}

// Adds a form row whose field is an empty horizontal layout and returns that layout for the caller
// to fill, usually with an edit and a ">>" button; form->labelForField(line) later finds the
// caption label of such a row.
QHBoxLayout* row(QFormLayout* form, const char* caption) {
  auto* line = new QHBoxLayout;
  form->addRow(QString::fromUtf8(caption), line);
  return line;
}

}  // namespace

// Each page stores its kPage constant in the dynamic property "pageIndex", so a page can be
// matched to its index whatever its tab position; addTab makes the tab widget the page's parent.
QWidget* TFormPagesDlg::addPage(int index, const char* caption) {
  auto* page = new QWidget;
  page->setProperty("pageIndex", index);
  tabs_->addTab(page, QString::fromUtf8(caption));
  return page;
}

// Three columns: a form of scales and sizes, a column of display check boxes, and the "Kurven"
// group whose boxes report each click.
void TFormPagesDlg::buildGraphicsPage() {
  QWidget* page = addPage(kPageGraphics, "Grafik");
  auto* columns = new QHBoxLayout(page);
  auto* form = new QFormLayout;
  columns->addLayout(form);
  // AddEditableList restricts typing to digits and the minus sign by default, while the listed
  // values remain selectable.
  AddEditableList(form, "X-Achse", "XSkala", numbers({1, 2, 5, 10, 20, 25, 50}));
  AddEditableList(form, "Y-Achse", "YSkala", numbers({50, 100, 200, 250, 500, 1000}));
  // The true argument attaches the same digits-and-minus validator to a plain edit.
  AddEdit(form, "Starthöhe", "Starthoehe", true);
  AddEdit(form, "Y-Zoom", "SF", true);
  // Only the characters are restricted here; the range in the caption is not checked by this
  // control.
  AddEditableList(form, "Höhe (300 - 1500)", "Phoehe", numbers({300, 350, 400, 450, 500, 550, 600, 650, 700, 750, 800, 850, 900}));
  AddEditableList(form, "Breite (600 - 2500)", "Pbreite", numbers({600, 700, 800, 850, 900, 950, 1000, 1500, 2000, 2500}));
  // AddSpin's default step of 1 applies, so the width runs 1, 2, … 5.
  AddSpin(form, "Strichstärke", "PStyle", 1, 5);
  AddSpin(form, "Drehwinkel", "DW", 0, 90);
  auto* boxes = new QVBoxLayout;
  columns->addLayout(boxes);
  AddBox(boxes, "autom. Profilgrößenanpassung", "APA");
  AddBox(boxes, "Höhenlinien", "WE1");
  AddBox(boxes, "MaxHöhe", "WE2");
  AddBox(boxes, "Kommentare", "WE3");
  AddBox(boxes, "KM-Skala", "KMS");
  AddBox(boxes, "Prozentwerte", "PROZ");
  // The pen width of the curves follows at once.
  connect(AddBox(boxes, "Zweitkurven fett", "ZK"), &QCheckBox::clicked, this, [this](bool on) {
    // The click writes 1 or 0 straight into the workspace options instead of waiting for the form
    // to be read, and asks the host for an immediate redraw only when that callback is set.
    ws_.options.ZK = on ? 1 : 0;
    if (host_.redrawAtOnce) host_.redrawAtOnce();
  });
  AddBox(boxes, "Weg-/Zeitlinien", "SKS");
  AddBox(boxes, "Gesamthöhenmeter", "GH1");
  AddBox(boxes, "Toureninfos", "DPAR1");
  AddBox(boxes, "Pulswerte Ø", "DPAR2");
  AddBox(boxes, "Legende", "OPST");
  AddBox(boxes, "Datum/ø-Temp.", "DAT");
  auto* curves = new QGroupBox("Kurven");
  auto* curveColumn = new QVBoxLayout(curves);
  columns->addWidget(curves);
  // Captions paired with the CurveBox value each check box reports.
  const std::pair<const char*, CurveBox> curveBoxes[] = {
      {"Zweite HM-Skala", CurveBox::SecondScale}, {"Pulswerte", CurveBox::Pulse},   {"km/h", CurveBox::Speed},
      {"Temperatur", CurveBox::Temperature},      {"Trittfrequenz", CurveBox::Cadence}, {"HF-Zonen", CurveBox::Zones},
      {"Alle", CurveBox::All},
  };
  // Object names for the boxes above, in the same order; both arrays hold seven entries, and
  // adding a curve needs an entry at the same position here or curveKeys[i++] runs past the end.
  const char* curveKeys[] = {"WE4", "Pulswerte", "Kmh", "Temperatur", "Trittfrequenz", "HFZonen", "Alle"};
  int i = 0;
  for (const auto& [caption, box] : curveBoxes) {
    QCheckBox* check = AddBox(curveColumn, caption, curveKeys[i++]);
    // The init-capture copies the bound CurveBox into each lambda, so every box reports its own
    // value together with its new checked state.
    connect(check, &QCheckBox::clicked, this, [this, box = box](bool on) { clickCurveBox(box, on); });
  }
}

void TFormPagesDlg::buildColoursPage() {
  QWidget* page = addPage(kPageColours, "Farben/Schriften");
  auto* columns = new QHBoxLayout(page);
  auto* form = new QFormLayout;
  columns->addLayout(form);
  // Captions paired with the colour slot given to ColourKey; the slots are not in display order
  // (slot 5 comes before slot 4), and slots 3 and 6 get longer lists.
  const std::pair<const char*, int> lists[] = {
      {"Achsen", 0},        {"HöheMax", 1},       {"Höhenlinien", 2},  {"Hintergrund", 3},    {"Profil-Füllfarbe", 6},
      {"Legende Font", 5},  {"Leg.-Füllfarbe", 4}, {"Zweitkurve", 8},  {"Geschw.-Kurve", 13}, {"Temp.-Kurve", 14},
  };
  for (const auto& [caption, slot] : lists) {
    // Slot 3 lists BackgroundNames, slot 6 ProfileFillNames, the rest the plain palette; all three
    // start with the palette entries, so an index below the palette size means the same colour in
    // each list.
    const QStringList names = slot == 3 ? BackgroundNames() : slot == 6 ? ProfileFillNames() : PaletteNames();
    QComboBox* list = AddList(form, caption, ColourKey(slot), names);
    // Only the profile fill reacts at once; activated fires on user choices, not when code sets
    // the current index.
    if (slot == 6)
      connect(list, &QComboBox::activated, this, [this](int index) { chooseProfileFill(index); });
  }
  // This list is named "FRP" rather than by a colour slot.
  AddList(form, "Füllf. 3D-Profile", "FRP", PaletteNames());
  // Slot 7 holds a fill pattern as an item index; the eight names are brush style names.
  QComboBox* pattern = AddList(form, "Füllmuster", ColourKey(7),
                               {"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal",
                                "bsCross", "bsDiagCross"});
  // The chosen index goes directly into Colors[7], so the item order above is the stored value;
  // reordering the items would change the meaning of saved settings.
  connect(pattern, &QComboBox::activated, this, [this](int index) {
    ws_.options.Colors[7] = index;
    if (host_.redrawAtOnce) host_.redrawAtOnce();
  });
  auto* right = new QFormLayout;
  columns->addLayout(right);
  // The stems give the object names "AFontField", "KFontField" and "TIFontField".
  const std::pair<const char*, const char*> fonts[] = {{"Achsenbeschr.", "A"}, {"Kommentar", "K"}, {"Toureninfos", "TI"}};
  for (const auto& [caption, stem] : fonts) {
    QLineEdit* edit = AddEdit(right, caption, std::string(stem) + "FontField");
    // The field cannot be typed into; the dialog is installed as event filter, so its eventFilter
    // receives this field's events.
    edit->setReadOnly(true);
    edit->installEventFilter(this);
  }
  // The check box gets its own full-width row through a horizontal layout, since a form row
  // otherwise expects a caption.
  auto* smoothing = new QHBoxLayout;
  right->addRow(smoothing);
  AddBox(smoothing, "Font-Smoothing", "SMF");
  // Slots 9 to 12 hold the surface colours, each chosen from the plain palette.
  const std::pair<const char*, int> surfaces[] = {{"Standard", 9}, {"Belag B", 10}, {"Belag C", 11}, {"Belag D", 12}};
  for (const auto& [caption, slot] : surfaces) AddList(right, caption, ColourKey(slot), PaletteNames());
  auto* verlauf = new QHBoxLayout;
  right->addRow(verlauf);
  AddBox(verlauf, "abgestufte Verlaufsfüllung", "Verlauf");
}

void TFormPagesDlg::buildLegendPage() {
  QWidget* page = addPage(kPageLegend, "Legende");
  auto* columns = new QHBoxLayout(page);
  auto* surfaces = new QGroupBox("&Belagzuordnung");
  auto* surfaceForm = new QFormLayout(surfaces);
  // Four rows numbered 1 to 4, named Swatch1..Swatch4 and Surface1..Surface4; each swatch is a
  // 16×16 label that paints its palette background, so the colour it shows is whatever is set on
  // its palette.
  for (int i = 1; i <= 4; ++i) {
    auto* swatch = new QLabel;
    swatch->setObjectName(QString::fromStdString(key("Swatch", i)));
    swatch->setFixedSize(16, 16);
    swatch->setAutoFillBackground(true);
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromStdString(key("Surface", i)));
    surfaceForm->addRow(swatch, edit);
  }
  columns->addWidget(surfaces);
  auto* symbols = new QGroupBox("S&ymbole");
  auto* symbolGrid = new QGridLayout(symbols);
  // Eight rows numbered 1 to 8: SymbolPicButton1..8 beside Symbol1..8; the buttons are appended to
  // symbolButtons_ in row order, and the dialog filters their events.
  for (int r = 0; r < 8; ++r) {
    auto* button = new QToolButton;
    button->setObjectName(QString::fromStdString(key("SymbolPicButton", r + 1)));
    button->setIconSize(QSize(15, 15));
    button->installEventFilter(this);
    symbolButtons_.push_back(button);
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromStdString(key("Symbol", r + 1)));
    symbolGrid->addWidget(button, r, 0);
    symbolGrid->addWidget(edit, r, 1);
  }
  columns->addWidget(symbols);
  auto* boxes = new QVBoxLayout;
  columns->addLayout(boxes);
  // Plain option boxes; their values move by object name like every other control.
  AddBox(boxes, "Fahrbahnlegende anzeigen", "Belag");
  AddBox(boxes, "Toureninfos transparent", "Tinfo");
  AddBox(boxes, "Tournamen einblenden", "Titel1");
  AddBox(boxes, "Nettofahrzeit", "NAV");
}

void TFormPagesDlg::buildFoldersPage() {
  QWidget* page = addPage(kPageFolders, "Verzeichnisse");
  auto* form = new QFormLayout(page);
  // Caption and object name of each folder row; the name also becomes the key passed to
  // chooseFolderFor.
  const std::pair<const char*, const char*> folders[] = {
      {"ALP-Daten", "DKPData"}, {"Import-Daten", "HRMData"}, {"BitMaps", "Pictures"}};
  for (const auto& [caption, name] : folders) {
    QHBoxLayout* line = row(form, caption);
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    // The dialog filters events of each folder edit.
    edit->installEventFilter(this);
    line->addWidget(edit);
    auto* more = new QPushButton(">>");
    // The name is copied into a std::string, so chooseFolderFor receives the row's object name as
    // its key.
    connect(more, &QPushButton::clicked, this, [this, k = std::string(name)] { chooseFolderFor(k); });
    line->addWidget(more);
    // Compares text, not pointers; only the "DKPData" row gets the tooltip and, when opened with
    // essentialPath, a bold caption.
    if (std::string(name) == "DKPData") {
      // The row's field is a layout, and labelForField accepts it; the cast yields null if the
      // label is not a QLabel, which the check guards.
      auto* label = qobject_cast<QLabel*>(form->labelForField(line));
      if (label) {
        label->setToolTip("Diese Pfadangabe ist für die Datenbankfunktionen essentiell.");
        if (opening_.essentialPath) {
          QFont bold = label->font();
          bold.setBold(true);
          label->setFont(bold);
        }
      }
    }
  }
  // The background picture row, unlike the folder rows, updates the workspace while typing.
  QHBoxLayout* background = row(form, "Hintergrund");
  auto* picture = new QLineEdit;
  picture->setObjectName("BGPic");
  // Each user edit copies the text into ws_.options.BGPic at once; textEdited is not emitted for
  // setText, so filling the form does not trigger it, and editingFinished (Enter or focus loss)
  // calls backgroundLeft.
  connect(picture, &QLineEdit::textEdited, this, [this](const QString& text) { ws_.options.BGPic = text.toStdString(); });
  connect(picture, &QLineEdit::editingFinished, this, [this] { backgroundLeft(); });
  background->addWidget(picture);
  auto* choose = new QPushButton(">>");
  connect(choose, &QPushButton::clicked, this, [this] { chooseFolderFor("BGPic"); });
  background->addWidget(choose);
  // The editor group holds one row with its own chooser, keyed "Appl".
  auto* editor = new QGroupBox("&Bildbearbeitung");
  auto* editorForm = new QFormLayout(editor);
  QHBoxLayout* program = row(editorForm, "Dateiname");
  auto* appl = new QLineEdit;
  appl->setObjectName("Appl");
  appl->setToolTip("Externes Bildbearbeitungsprogramm eingeben");
  program->addWidget(appl);
  auto* chooseProgram = new QPushButton(">>");
  connect(chooseProgram, &QPushButton::clicked, this, [this] { chooseFolderFor("Appl"); });
  program->addWidget(chooseProgram);
  // The group spans the full width below the folder and background rows.
  form->addRow(editor);
}

void TFormPagesDlg::buildAnimationPage() {
  QWidget* page = addPage(kPageAnimation, "Animation");
  auto* form = new QFormLayout(page);
  // The braced std::pair values form an initializer list of pairs of const char*, iterated with
  // structured bindings.
  for (const auto& [caption, name] : {std::pair{"Frameratefaktor", "FRate"}, std::pair{"Defaultfaktor", "GH2"}}) {
    // Both factors share the range −200 to 100.
    QSpinBox* spin = AddSpin(form, caption, name, -200, 100);
    spin->installEventFilter(this);
    // The spin box's inner line edit gets its own event filter and is tagged with the field key in
    // "fieldKey", so a filter receiving the inner edit's events can tell which spin box it belongs
    // to.
    if (auto* edit = spin->findChild<QLineEdit*>()) {
      edit->setProperty("fieldKey", QString::fromLatin1(name));
      edit->installEventFilter(this);
    }
  }
  auto* boxes = new QVBoxLayout;
  form->addRow(boxes);
  AddBox(boxes, "km/h-Werte einblenden", "AText");
  AddBox(boxes, "Pulswerte einblenden", "APuls");
}

void TFormPagesDlg::buildTransferPage() {
  QWidget* page = addPage(kPageTransfer, "Datenübernahme");
  auto* columns = new QHBoxLayout(page);
  auto* form = new QFormLayout;
  columns->addLayout(form);
  // MaxHF is limited to digits and minus; Weight accepts any text.
  AddEdit(form, "MHF (P/min)", "MaxHF", true);
  AddEdit(form, "Gesamtgewicht (kg)", "Weight");
  // HKF runs 0 to 10 and, like the animation factors, tags and filters its inner line edit.
  QSpinBox* filter = AddSpin(form, "Höhenkumulierungsfilter", "HKF", 0, 10);
  filter->installEventFilter(this);
  if (auto* edit = filter->findChild<QLineEdit*>()) {
    edit->setProperty("fieldKey", "HKF");
    edit->installEventFilter(this);
  }
  // The port list gets no items here; its tooltip always mirrors the current text, so long port
  // names stay readable.
  auto* ports = new QComboBox;
  ports->setObjectName("COM");
  connect(ports, &QComboBox::currentTextChanged, this, [ports](const QString& text) { ports->setToolTip(text); });
  auto* portRow = new QHBoxLayout;
  portRow->addWidget(ports);
  auto* manual = new QPushButton("ComPort manuell zuweisen");
  connect(manual, &QPushButton::clicked, this, [this] { ComPortManuellClick(); });
  portRow->addWidget(manual);
  // portLabel_ is kept as a member; with its buddy set, the "&C" mnemonic moves focus to the port
  // list.
  portLabel_ = new QLabel("&ComPort");
  portLabel_->setBuddy(ports);
  form->addRow(portLabel_, portRow);
  // Both the list and its caption label are hidden unless the dialog was opened in extended mode,
  // so no orphan caption is left.
  QComboBox* baud = AddList(form, "Baudrate", "HBaud", {"4800", "9600"});
  baud->setVisible(opening_.extended);
  if (auto* label = form->labelForField(baud)) label->setVisible(opening_.extended);
  auto* boxes = new QVBoxLayout;
  columns->addLayout(boxes);
  AddBox(boxes, "Geschwindigkeitsinterpolation (ZEL4 Pro / ZEL5)", "Z4SP");
  // AddBox returns the box, so the extended-only option is hidden on the spot.
  AddBox(boxes, "Erweiterte Nettozeitberechnung (ZEL4 Pro / ZEL5)", "Z4NE")->setVisible(opening_.extended);
  // AddRadios numbers the buttons in caption order: clock time is 0, riding time 1.
  AddRadios(boxes, "Zwischenzeiten", "ZT", {"Zwischenzeiten als Uhrzeit", "Zwischenzeiten als Fahrzeit"});
  AddBox(boxes, "Tagesdetail-Editfenster aufrufen", "WEF");
  AddBox(boxes, "Profilometer", "NZel");
  // Four modes carrying the values 0 to 3 in the order listed.
  AddRadios(boxes, "Modus", "HMode", {"ZEL5", "ZEL4 / ZEL4 Pro / XT4xyM", "XT8.x", "Bestätigen"});
}

void TFormPagesDlg::buildZonesPage() {
  QWidget* page = addPage(kPageZones, "HF-Zonen");
  auto* columns = new QHBoxLayout(page);
  auto* limits = new QGroupBox("Bereiche");
  auto* grid = new QGridLayout(limits);
  // Three ranges with two limits each give HFZ1..HFZ6 as range*2 + side + 1; e.g. the upper limit
  // of Bereich2 (range 1, side 1) is HFZ4. The grid row holds label, lower spin, "bis", upper spin
  // in columns 0 to 3.
  for (int range = 0; range < 3; ++range) {
    grid->addWidget(new QLabel(QString("Bereich%1 von").arg(range + 1)), range, 0);
    for (int side = 0; side < 2; ++side) {
      auto* spin = new QSpinBox;
      // Each limit is confined to 80–250.
      spin->setRange(80, 250);
      spin->setObjectName(QString::fromStdString(key("HFZ", range * 2 + side + 1)));
      // valueChanged also fires when code sets a value, so loading the form can mark a recompute
      // too.
      connect(spin, &QSpinBox::valueChanged, this, [this] { run_.recompute = true; });
      if (side == 1) grid->addWidget(new QLabel("bis"), range, 2);
      grid->addWidget(spin, range, side == 0 ? 1 : 3);
    }
  }
  columns->addWidget(limits);
  auto* form = new QFormLayout;
  columns->addLayout(form);
  // Slots 15 to 17 get captions Bereich1 to Bereich3; the temporary UTF-8 bytes stay valid until
  // the end of the full expression, which covers the AddList call.
  for (int slot = 15; slot <= 17; ++slot)
    AddList(form, QString("Bereich%1").arg(slot - 14).toUtf8().constData(), ColourKey(slot), PaletteNames());
  // Slot 18 is the pulse curve colour used in the zones mode.
  AddList(form, "Farbe der Pulskurve im HFZ-Modus", ColourKey(18), PaletteNames());
  auto* boxes = new QVBoxLayout;
  form->addRow(boxes);
  AddBox(boxes, "Bereich1 (Zone 2)", "PS1");
  AddBox(boxes, "Bereich2 (Zone 3)", "PS2");
  AddBox(boxes, "Bereich3 (Zone 4)", "PS3");
  AddBox(boxes, "nur Schwellen anzeigen", "PS4");
  AddBox(boxes, "HF-Zonen neuberechnen", "PN");
  auto* names = new QGroupBox("&Zonenbenennung");
  auto* nameForm = new QFormLayout(names);
  // Five edits named ZoneName1..ZoneName5, using the same temporary caption pattern.
  for (int z = 1; z <= 5; ++z) AddEdit(nameForm, QString("Zone %1").arg(z).toUtf8().constData(), key("ZoneName", z));
  columns->addWidget(names);
}

void TFormPagesDlg::buildPrintPage() {
  QWidget* page = addPage(kPagePrint, "Druckparameter/Reporte");
  auto* columns = new QHBoxLayout(page);
  auto* frame = new QGroupBox("Druck-Defaultwerte");
  auto* form = new QFormLayout(frame);
  AddEdit(form, "Profilhöhe", "PrintHeight");
  AddEdit(form, "Profilbreite", "PrintWidth");
  AddEdit(form, "Top", "PrintTop");
  AddEdit(form, "Links", "PrintLeft");
  // The reset button restores the frame values through resetPrintFrame.
  auto* reset = new QPushButton("&Zurücksetzen");
  connect(reset, &QPushButton::clicked, this, [this] { resetPrintFrame(); });
  form->addRow(reset);
  columns->addWidget(frame);
  auto* boxes = new QVBoxLayout;
  columns->addLayout(boxes);
  AddBox(boxes, "Tournamen anhängen", "Titel2");
  AddBox(boxes, "Bemerkungen drucken", "BEM");
  auto* plot = new QGroupBox("&Plotoptionen");
  auto* plotForm = new QFormLayout(plot);
  // One decimal in German notation, so 2.5 is shown and typed as "2,5"; the dialog filters its
  // events.
  QDoubleSpinBox* factor = AddDecimalSpin(plotForm, "Skalierungsfaktor", "PLS", 0, 50);
  factor->installEventFilter(this);
  boxes->addWidget(plot);
  AddBox(boxes, "Grafiken skalieren", "RP");
  AddBox(boxes, "Zusatzinfos aufführen (Tourenanalyse)", "PA1");
  AddBox(boxes, "Grafiken Zwischenspeichern", "PA2");
  // ERW1 enables or disables ERW2 to ERW4; the array of pointers is copied into the lambda, and
  // toggled also fires on programmatic setChecked.
  QCheckBox* extended = AddBox(boxes, "erw. Druckfunktionen", "ERW1");
  QCheckBox* dependents[] = {AddBox(boxes, "Debugmeldungen", "ERW2"), AddBox(boxes, "DDB basiert", "ERW3"),
                             AddBox(boxes, "Vorskalieren", "ERW4")};
  connect(extended, &QCheckBox::toggled, this, [dependents](bool on) {
    for (QCheckBox* box : dependents) box->setEnabled(on);
  });
  AddBox(boxes, "Graustufendruck", "GrayPrint1");
}

void TFormPagesDlg::buildImportExportPage() {
  QWidget* page = addPage(kPageImportExport, "Import/Export");
  auto* columns = new QHBoxLayout(page);
  auto* form = new QFormLayout;
  columns->addLayout(form);
  // Same edit-plus-chooser rows as on the folders page, without an event filter.
  for (const auto& [caption, name] :
       {std::pair{"Exportverzeichnis", "HTMLDir"}, std::pair{"Header", "HTMLHeader"}, std::pair{"Footer", "HTMLFooter"}}) {
    QHBoxLayout* line = row(form, caption);
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    line->addWidget(edit);
    auto* more = new QPushButton(">>");
    connect(more, &QPushButton::clicked, this, [this, k = std::string(name)] { chooseFolderFor(k); });
    line->addWidget(more);
  }
  const char* colours[] = {"Backgroundcolor", "Tabellenkopf", "Tabellenkopf Text", "Schattierung"};
  // Four buttons named HTMLColourButton0..3, numbered from zero unlike the other numbered keys;
  // the index goes to chooseHtmlColour.
  for (int i = 0; i < 4; ++i) {
    auto* button = new QPushButton(QString::fromUtf8(colours[i]));
    button->setObjectName(QString::fromStdString(key("HTMLColourButton", i)));
    connect(button, &QPushButton::clicked, this, [this, i] { chooseHtmlColour(i); });
    form->addRow(button);
  }
  // Steps of 50 between 100 and 550.
  AddSpin(form, "Thumbnail Schwellenwert (Pixel)", "HTMLTM", 100, 550, 50);
  auto* boxes = new QVBoxLayout;
  columns->addLayout(boxes);
  AddBox(boxes, "Thumbnaillink erstellen", "HTMLThumb");
  AddBox(boxes, "Browser starten", "HTMLB");
  AddBox(boxes, "Tabelle anfügen", "HTMLT");
  AddBox(boxes, "Zwischenzeiten einfügen", "HTMLP");
  AddBox(boxes, "Profil als PNG speichern", "HTMLPic");
  // Two radios with the values 0 for point and 1 for comma.
  AddRadios(boxes, "T&extimporte (Dezimal-Separator)", "IMS", {"Punkt", "Komma"});
}

void TFormPagesDlg::buildOtherPage() {
  QWidget* page = addPage(kPageOther, "Sonstiges");
  auto* column = new QVBoxLayout(page);
  auto* form = new QFormLayout;
  column->addLayout(form);
  QLineEdit* mail = AddEdit(form, "E-Mail Adresse", "EMail");
  // textEdited marks user changes only; editingFinished then calls emailLeft.
  connect(mail, &QLineEdit::textEdited, this, [this] { emailChanged_ = true; });
  connect(mail, &QLineEdit::editingFinished, this, [this] { emailLeft(); });
  // The radios go to the page column, not the form, so they span the page width.
  AddRadios(column, "&Logview-Sortierung", "LView", {"Datum", "Tournamen", "unsortiert"});
  auto* search = new QGroupBox("S&uchfenster-Sortierung");
  // Constructing the layout with the group as parent installs it as the group's layout.
  AddBox(new QVBoxLayout(search), "Datum", "Suchflag1");
  column->addWidget(search);
  auto* month = new QGroupBox("Monats&vergleich");
  AddBox(new QVBoxLayout(month), "Absolutverteil.", "Suchflag2");
  column->addWidget(month);
}

void TFormPagesDlg::buildUsersPage() {
  QWidget* page = addPage(kPageUsers, "Userverwaltung");
  auto* column = new QVBoxLayout(page);
  AddBox(column, "User beim Programmstart auswählen", "UVW1");
  AddBox(column, "Usernamen anzeigen", "UVW2");
  // The stretch keeps both boxes at the top of the page.
  column->addStretch();
}

void TFormPagesDlg::buildAdministrationPage() {
  QWidget* page = addPage(kPageAdministration, "Administration");
  auto* box = new QGroupBox("(interne) Datenverzeichnisse");
  auto* form = new QFormLayout(box);
  AddEdit(form, "Datenbankverzeichnis", "AdDir");
  AddEdit(form, "Allgemeines Arbeitsverzeichnis (Exporte, etc.)", "AdDirP");
  // The profile folder is shown read-only; the placeholder refers to the Verzeichnisse page, where
  // it is edited.
  QLineEdit* profiles = AddEdit(form, "Speicherverzeichnis ALP-Dateien", "AdProfile");
  profiles->setReadOnly(true);
  profiles->setPlaceholderText("(siehe Registerseite Verzeichnisse)");
  (new QVBoxLayout(page))->addWidget(box);
}

}  // namespace alt::settingsui
