// The menu bar, the display commands shared by tool bar, context menu and keys, and the enabled
// states of all of them.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStyle>
#include <QTabBar>
#include <QUrl>
#include <filesystem>

#include "help/help_topics.h"
#include "model/workspace.h"
#include "shell/ui/glyph_icon.h"
#include "shell/ui/main_window.h"

namespace alt {
namespace {

// The state is set before the callers connect any signal, so the initial value triggers no
// handler. The same pointer is returned so the call can be chained.
QAction* checkable(QAction* action, bool on) {
  action->setCheckable(true);
  action->setChecked(on);
  return action;
}

// Object names are how mirror in createChartContextMenu, and any other findChild lookup, finds
// these commands; renaming one silently drops it from those lookups.
QAction* named(QAction* action, const char* name) {
  action->setObjectName(name);
  return action;
}

// "Einfügen" takes only files, never text or pictures.
bool ClipboardHoldsFiles() {
  // A null mime object or data without URLs means nothing to paste.
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasUrls()) return false;
  // One local file URL is enough; a clipboard holding only web links leaves Einfügen disabled.
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) return true;
  return false;
}

}  // namespace

// The order of these calls sets the order of the menus they add, and "&User" is appended after
// them. The clipboard connection keeps Einfügen current, and the last call sets its state for the
// clipboard as it already is.
void TFormMain::buildMenus() {
  buildFileMenu();
  buildEditMenu();
  buildSettingsMenu();
  buildGraphicsMenu();
  buildOtherMenus();
  buildSettingsCommands();
  buildSweepCommands();
  userAction_ = menuBar()->addAction("&User");
  userAction_->setObjectName("UserCommand");
  buildArchiveCommands();
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { updatePasteState(); });
  updatePasteState();
}

// The a_ pointers are kept for updateCommandStates. The History submenu is filled only when it is
// about to show, so it reflects the recent list at that moment.
void TFormMain::buildFileMenu() {
  QMenu* m = menuBar()->addMenu("&Datei");
  m->setObjectName("DateiMenu");
  a_.load = named(m->addAction("Profil &Laden...", this, &TFormMain::DateiLaden1Click), "DateiLaden1");
  a_.load->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
  a_.save = named(m->addAction("Profil &Speichern", this, &TFormMain::ProfilSpeichern1Click), "ProfilSpeichern1");
  a_.save->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  a_.saveAs = named(m->addAction("Speichern &unter...", this, &TFormMain::SpeichernUnter1Click), "SpeichernUnter1");
  m->addSeparator();
  addImportCommand(m);
  addDeviceCommands(m);
  a_.concatenate = named(m->addAction("ALP-Dateien ver&ketten...", this, &TFormMain::Verketten1Click), "Verketten1");
  addExportCommands(m);
  a_.send = named(m->addAction("&Versenden...", this, &TFormMain::Versenden1Click), "Versenden1");
  m->addSeparator();
  a_.history = m->addMenu("&History...");
  a_.history->setObjectName("History1");
  connect(a_.history, &QMenu::aboutToShow, this, [this] { fillHistoryMenu(); });
  m->addSeparator();
  a_.quit = named(m->addAction("&Beenden", this, &TFormMain::Beenden1Click), "Beenden1");
}

void TFormMain::buildEditMenu() {
  QMenu* m = menuBar()->addMenu("&Bearbeiten");
  m->setObjectName("BearbeitenMenu");
  a_.reverse = named(m->addAction("&Invertieren", this, &TFormMain::Invertieren1Click), "Invertieren1");
  buildEditorCommands(m);
  m->addSeparator();
  a_.copy = named(m->addAction("&Kopieren", this, &TFormMain::Kopieren1Click), "Kopieren1");
  a_.copy->setIcon(GlyphIcon("⊡"));
  a_.paste = named(m->addAction("Einfügen", this, &TFormMain::Einfuegen1Click), "Einfuegen1");
}

// The user preset is index 0, and its caption is refreshed on each opening from UP[0] and UP[1].
// The fixed presets i = 1 onward map to sizes[i-1]; for example, i = 1 shows "  750 x 500" and
// applies presetSize(1). sizes holds 7 captions, so kPresetCount may be at most 8.
void TFormMain::buildSettingsMenu() {
  QMenu* m = menuBar()->addMenu("&Einstellungen");
  m->setObjectName("EinstellungenMenu");
  named(m->addAction("&Kurvenskalierung...", this, &TFormMain::Kurvenskalierung1Click), "KurvenskalierungMenu1");
  a_.presets = m->addMenu("&Profilgrößenvorgaben...");
  a_.presets->setObjectName("Profilgroessenvorgaben1");
  a_.userPreset = a_.presets->addAction("&Userdefiniert: 850 x 600");
  connect(a_.userPreset, &QAction::triggered, this, [this] { applyEffects(commands_->presetSize(0)); });
  a_.definePreset = named(a_.presets->addAction("&Definieren...", this, &TFormMain::DefinierenClick), "Definieren1");
  a_.presets->addSeparator();
  static const char* sizes[] = {"  750 x 500", "  850 x 600", "  950 x 700", "1050 x 800",
                                "1150 x 900",  "1250 x 1000", "1350 x 1100"};
  for (int i = 1; i < kPresetCount; ++i) {
    QAction* preset = a_.presets->addAction(sizes[i - 1]);
    connect(preset, &QAction::triggered, this, [this, i] { applyEffects(commands_->presetSize(i)); });
  }
  connect(a_.presets, &QMenu::aboutToShow, this, [this] {
    a_.userPreset->setText(QString("&Userdefiniert: %1 x %2").arg(ws_.options.UP[0]).arg(ws_.options.UP[1]));
  });
  a_.fitPicture = named(m->addAction("Profilgröße &anpassen", this, &TFormMain::ProfilgroesseAnpassen1Click),
                        "ProfilgroesseAnpassen1");
  m->addSeparator();
  a_.shrinkingToolbar =
      checkable(named(m->addAction("&Toolbar (schrumpfend)"), "ToolbarSchrumpfend1"), ws_.options.Tool[0] != 0);
  // Each bar toggle writes its option first and then calls updateBarToggles, so that call sees the
  // new value.
  connect(a_.shrinkingToolbar, &QAction::toggled, this, [this](bool on) {
    ws_.options.Tool[0] = on;
    updateBarToggles();
  });
  a_.anchorToolbar = checkable(named(m->addAction("Toolbar &verankern"), "ToolbarVerankern1"), ws_.options.ToolPos);
  connect(a_.anchorToolbar, &QAction::toggled, this, [this](bool on) {
    ws_.options.ToolPos = on;
    updateBarToggles();
  });
  a_.tabBar = checkable(named(m->addAction("Tabl&eiste"), "Tableiste1"), ws_.options.TAB);
  connect(a_.tabBar, &QAction::toggled, this, [this](bool on) {
    ws_.options.TAB = on;
    updateBarToggles();
  });
  a_.valueBar = checkable(named(m->addAction("&Werteleiste"), "Werteleiste1"), ws_.options.WL != 0);
  connect(a_.valueBar, &QAction::toggled, this, [this](bool on) {
    ws_.options.WL = on;
    updateBarToggles();
  });
  a_.secondToolbar =
      checkable(named(m->addAction("&Zweite Symbolleiste"), "ZweiteSymbolleiste1"), ws_.options.Ablage != 0);
  connect(a_.secondToolbar, &QAction::toggled, this, [this](bool on) {
    ws_.options.Ablage = on;
    updateBarToggles();
  });
  a_.sounds = checkable(named(m->addAction("Syste&mklänge"), "Systemklaenge1"), ws_.options.SB);
  connect(a_.sounds, &QAction::toggled, this, [this](bool on) {
    ws_.options.SB = on;
    updateBarToggles();
  });
  m->addSeparator();
  a_.saveSettings = named(m->addAction("... als Standard sichern", this, &TFormMain::AlsStandardSichern1Click),
                          "AlsStandardSichern1");
}

// The screenshot entries pass the names FormatOf recognises. a_.background reacts to toggled, so
// setting its check from code also rebuilds the chart, even with no profile loaded. 3D and
// Mittelstrich react to triggered, so updateCommandStates can set their checks without running
// set3D again.
void TFormMain::buildGraphicsMenu() {
  QMenu* m = menuBar()->addMenu("&Grafik");
  m->setObjectName("GrafikMenu");
  a_.fullScreen = m->addAction("&Vollbildansicht");
  connect(a_.fullScreen, &QAction::triggered, this, [this] { showChartFullScreen(false); });
  a_.fullScreenFitted = m->addAction("Vollbild&ansicht (Größe angepaßt)");
  connect(a_.fullScreenFitted, &QAction::triggered, this, [this] { showChartFullScreen(true); });
  m->addSeparator();
  a_.screenshot = m->addMenu("&Bildschirmfoto schießen...");
  a_.screenshot->addAction("...als BMP", this, [this] { Bildschirmfoto("BMP"); });
  a_.screenshot->addAction("...als JPG", this, [this] { Bildschirmfoto("JPG"); });
  a_.screenshot->addAction("...als PNG", this, [this] { Bildschirmfoto("PNG"); });
  a_.startPictureEditor =
      named(m->addAction("Bildbearbeitung &starten", this, &TFormMain::BildbearbeitungStarten1Click),
            "BildbearbeitungStarten1");
  m->addSeparator();
  QMenu* background = m->addMenu("Hintergrundbild &Laden...");
  a_.loadBackground = background->addAction("Hintergrundbild Laden...", this, &TFormMain::HintergrundbildLaden1Click);
  a_.loadDefaultBackground = background->addAction("Default H.-Bild Laden", this, &TFormMain::DefaultHBildLaden1Click);
  a_.background = checkable(m->addAction("&Hintergrundbild"), backgroundOn_);
  connect(a_.background, &QAction::toggled, this, [this](bool on) {
    backgroundOn_ = on;
    rebuildChart();
  });
  m->addSeparator();
  a_.threeD = checkable(m->addAction("&3D-Profil"), commands_->display().threeD);
  a_.threeD->setObjectName("DreiDProfil1");
  a_.threeD->setIcon(GlyphIcon("3D"));
  connect(a_.threeD, &QAction::triggered, this, [this](bool on) { applyEffects(commands_->set3D(on)); });
  a_.centreLine = checkable(m->addAction("&Mittelstrich"), ws_.options.KMH[2] != 0);
  connect(a_.centreLine, &QAction::triggered, this, [this](bool on) {
    ws_.options.KMH[2] = on;
    rebuildChart();
  });
}

// The help commands are kept only by object name, apart from systeminfo and about. "ThemaSuchen1"
// and "DatenbankMenu" are found again by that name in the chart context menu.
void TFormMain::buildOtherMenus() {
  QMenu* database = menuBar()->addMenu("Date&nbank");
  database->setObjectName("DatenbankMenu");
  addDatabaseCommands(database);
  a_.databaseStatistics = named(database->addAction("&Datenbankstatistik", this, &TFormMain::Datenbankstatistik1Click),
                                "Datenbankstatistik1");
  addDatabaseExchangeCommand(database);

  QMenu* analysis = menuBar()->addMenu("&Analyse");
  analysis->setObjectName("AnalyseMenu");
  a_.histograms = named(analysis->addAction("&Histogramme", this, &TFormMain::Histogramme1Click), "Histogramme1");
  a_.intensityZones =
      named(analysis->addAction("&Intensitätszonen", this, &TFormMain::Intensitaetszonen1Click), "Intensitaetszonen1");
  a_.splitTimes =
      named(analysis->addAction("&Zwischenzeiten", this, &TFormMain::Zwischenzeiten1Click), "Zwischenzeiten1");
  a_.stops = named(analysis->addAction("&Standzeiten", this, &TFormMain::Standzeiten1Click), "Standzeiten1");
  a_.surfaces =
      named(analysis->addAction("&Wegeverteilung", this, &TFormMain::Wegeverteilung1Click), "Wegeverteilung1");
  QMenu* replays = analysis->addMenu("&Virtuelle Fahrten...");
  a_.sequenceAnalysis =
      named(replays->addAction("&Sequenzanalyse", this, &TFormMain::Sequenzanalyse1Click), "Sequenzanalyse1");
  a_.tvTransmission =
      named(replays->addAction("&TV-Übertragung", this, &TFormMain::TVUebertragung1Click), "TVUebertragung1");
  a_.overlay = named(analysis->addAction("&Überblenden...", this, &TFormMain::Ueberblenden1Click), "Ueberblenden1");

  QMenu* tools = menuBar()->addMenu("&Tools");
  tools->setObjectName("ToolsMenu");
  a_.climbCalculator =
      named(tools->addAction("Berg&leistungskalkulator...", this, &TFormMain::Bergleistungskalkulator1Click),
            "Bergleistungskalkulator1");
  a_.bmi = named(tools->addAction("&BMI-Berechnung...", this, &TFormMain::BMIBerechnung1Click), "BMIBerechnung1");
  a_.heartZoneCalculator = named(
      tools->addAction("&Herzzonenkalkulator...", this, &TFormMain::Herzzonenkalkulator1Click), "Herzzonenkalkulator1");
  a_.gearCalculator =
      named(tools->addAction("&Gearmorechner...", this, &TFormMain::Gearmorechner1Click), "Gearmorechner1");

  QMenu* help = menuBar()->addMenu("&?");
  help->setObjectName("HilfeMenu");
  named(help->addAction("&Inhalt...", this, [this] { showHelpPage(kHelpContentsPage); }), "Inhalt1");
  named(help->addAction("Thema &Suchen...", this, &TFormMain::ThemaSuchen1Click), "ThemaSuchen1");
  named(help->addAction("&Hilfe benutzen...", this, [this] { showHelpPage(kHelpUsagePage); }), "HilfeBenutzen1");
  named(help->addAction("Tastaturbele&gung", this, [this] { showHelpPage(kHelpKeysPage); }), "Tastaturbelegung1");
  named(help->addAction("&FAQ", this, [this] { showHelpPage(kHelpFaqPage); }), "FAQ1");
  help->addSeparator();
  named(help->addAction("&Erste Schritte Assistent...", this, &TFormMain::ErsteSchritteAssistent1Click),
        "ErsteSchritteAssistent1");
  named(help->addAction("&Tip des Tages...", this, &TFormMain::TipDesTages1Click), "TipDesTages1");
  help->addSeparator();
  a_.systemInfo = named(help->addAction("Syste&minfo...", this, &TFormMain::Systeminfo1Click), "Systeminfo1");
  a_.about = named(help->addAction("&About...", this, &TFormMain::About1Click), "About1");
}

// These actions are parented to the window but placed in no menu here. make sets the glyph icon
// and uses the caption as the tooltip. The handlers capture the ViewCommands object itself.
void TFormMain::buildDisplayActions() {
  auto make = [this](const char* caption, const char* name, const char* glyph, auto handler) {
    QAction* action = new QAction(GlyphIcon(QString::fromUtf8(glyph)), QString::fromUtf8(caption), this);
    action->setObjectName(name);
    action->setToolTip(QString::fromUtf8(caption));
    connect(action, &QAction::triggered, this, handler);
    return action;
  };
  ViewCommands& c = *commands_;
  a_.section = checkable(
      make("Profilsektion ein/aus", "Profilsektion1", "§", [this, &c] { applyEffects(c.toggleSection()); }), false);
  a_.pagesUp = make("Seitenanzahl erhöhen", "SeitenErhoehen1", "N+", [this, &c] { applyEffects(c.pagesUp()); });
  a_.pagesDown =
      make("Seitenanzahl verringern", "SeitenVerringern1", "N−", [this, &c] { applyEffects(c.pagesDown()); });
  // The time axis type writes ZTyp from the check state. updateCommandStates enables it only on a
  // time axis.
  a_.timeAxisType = checkable(make("Zeitachsentyp", "Zeitachsentyp1", "hh",
                                   [this](bool on) {
                                     ws_.options.ZTyp = on;
                                     rebuildChart();
                                   }),
                              ws_.options.ZTyp);
  a_.pageBack = make("Zurückblättern", "Zurueckblaettern1", "◀", [this, &c] { applyEffects(c.pagePrevious()); });
  a_.pageForward = make("Vorblättern", "Vorblaettern1", "▶", [this, &c] { applyEffects(c.pageNext()); });
  a_.curveScaling = make("Kurvenskalierung", "Kurvenskalierung1", "↕", [this] { Kurvenskalierung1Click(); });
  a_.unzoom = make("Unzoom", "Unzoom1", "⤢", [this, &c] { applyEffects(c.unzoom()); });
  a_.markerList = make("Prozentwerteliste", "Prozentwerteliste1", "%", [this] { Prozentwerteliste1Click(); });
  a_.firstPage = make("Seitenanfang", "Seitenanfang1", "|◀", [this, &c] { applyEffects(c.pageFirst()); });
  a_.lastPage = make("Seitenende", "Seitenende1", "▶|", [this, &c] { applyEffects(c.pageLast()); });
  a_.growPicture =
      make("Zeichenfläche vergrößern", "Vergroessern1", "⊕", [this, &c] { applyEffects(c.growPicture()); });
  a_.shrinkPicture =
      make("Zeichenfläche verkleinern", "Verkleinern1", "⊖", [this, &c] { applyEffects(c.shrinkPicture()); });
  a_.clearPages = make("Seiten löschen", "SeitenLoeschen1", "1", [this, &c] { applyEffects(c.pagesClear()); });
  a_.overlayOff =
      make("Überblendmodus ausschalten", "UeberblendmodusAus1", "⊘", [this, &c] { applyEffects(c.overlayOff()); });
  a_.axisSwitch =
      make("Zeit-/Wegeachse umschalten", "AchseUmschalten1", "⇄", [this, &c] { applyEffects(c.toggleAxis()); });
  // Heart zones live in view_.zoneMode, not in the options, and start unchecked.
  // updateCommandStates copies the state back into the check.
  a_.heartZones = checkable(make("HF-Zonen ein/aus", "HFZonen1", "♥",
                                 [this](bool on) {
                                   view_.zoneMode = on;
                                   rebuildChart();
                                 }),
                            false);
}

// The menu is deleted when exec returns, because the unique_ptr goes out of scope.
void TFormMain::showChartContextMenu(const QPoint& globalPos) {
  std::unique_ptr<QMenu> menu = createChartContextMenu();
  menu->exec(globalPos);
}

// The menu is built anew on each request, so the axis caption and the enabled and checked states
// are copies taken at that moment. On a time axis the entry offers "Wegachse".
std::unique_ptr<QMenu> TFormMain::createChartContextMenu() {
  auto owned = std::make_unique<QMenu>(this);
  QMenu& menu = *owned;
  menu.setObjectName("ChartContextMenu");
  const bool timeAxis = view_.zoom.timeAxis;
  // Entries that stand for a command of the menu bar, found by its object name.
  auto mirror = [&](QMenu& into, const char* caption, const char* name) {
    QAction* command = menuBar()->findChild<QAction*>(name);
    if (!command) return;
    into.addAction(caption, command, &QAction::trigger)->setEnabled(command->isEnabled());
  };
  // Userverwaltung appears only while the user action is visible.
  if (userAction_->isVisible()) menu.addAction("Userverwaltung", userAction_, &QAction::trigger);
  mirror(menu, "Grundeinstellungen", "Grundeinstellungen1");
  menu.addSeparator();
  menu.addAction("Kurvenskalierung", a_.curveScaling, &QAction::trigger)->setEnabled(a_.curveScaling->isEnabled());
  menu.addAction(a_.unzoom->icon(), "Unzoom", a_.unzoom, &QAction::trigger)->setEnabled(a_.unzoom->isEnabled());
  menu.addAction(timeAxis ? "Wegachse" : "Zeitachse", a_.axisSwitch, &QAction::trigger)
      ->setEnabled(a_.axisSwitch->isEnabled());
  menu.addAction("Überblendmodus aus", a_.overlayOff, &QAction::trigger)->setEnabled(a_.overlayOff->isEnabled());
  QAction* section = menu.addAction("Profilsektion", a_.section, &QAction::trigger);
  section->setCheckable(true);
  section->setChecked(a_.section->isChecked());
  section->setEnabled(a_.section->isEnabled());
  menu.addAction("Prozentwerteliste", a_.markerList, &QAction::trigger)->setEnabled(a_.markerList->isEnabled());
  menu.addSeparator();
  menu.addAction("Intensitätszonen", a_.intensityZones, &QAction::trigger)->setEnabled(a_.intensityZones->isEnabled());
  menu.addAction("Zwischenzeiten", a_.splitTimes, &QAction::trigger)->setEnabled(a_.splitTimes->isEnabled());
  menu.addSeparator();
  menu.addAction("Kopieren", a_.copy, &QAction::trigger)->setEnabled(a_.copy->isEnabled());
  // Einfügen is enabled by a fresh clipboard check, not by copying a_.paste's state.
  menu.addAction("Einfügen", a_.paste, &QAction::trigger)->setEnabled(ClipboardHoldsFiles());
  menu.addSeparator();
  mirror(menu, "Importieren", "ProfildatenImportieren1");
  // Laden has no enabled check and is always offered.
  menu.addAction("Laden", a_.load, &QAction::trigger);
  menu.addAction("Speichern", a_.save, &QAction::trigger)->setEnabled(a_.save->isEnabled());
  mirror(menu, "Suchen", "ThemaSuchen1");
  menu.addSeparator();
  // The submenu holds the very commands of the menu "Date&nbank".
  QMenu* database = menu.addMenu("Datenbank");
  database->setObjectName("ChartDatabaseMenu");
  // addActions shares the same QAction objects, so triggering an entry in either menu runs the
  // same handler. If DatenbankMenu is missing, the submenu stays empty.
  if (auto* bar = menuBar()->findChild<QMenu*>("DatenbankMenu")) database->addActions(bar->actions());
  return owned;
}

// Nothing happens while a_.paste has not been created yet.
void TFormMain::updatePasteState() {
  if (a_.paste) a_.paste->setEnabled(ClipboardHoldsFiles());
}

// Most commands need only a loaded profile, while some also need a flag from commands_->enabled().
// For example, pagesUp needs only a loaded profile, but pagesDown also needs pageMoves.
// tvTransmission follows animationAllowed instead. The checks of 3D and heart zones are set
// without emitting triggered, so their handlers do not run.
void TFormMain::updateCommandStates() {
  const bool loaded = ws_.options.Loaded;
  const ViewCommandStates& e = commands_->enabled();
  for (QAction* a :
       {a_.save, a_.saveAs, a_.concatenate, a_.send, a_.reverse, a_.copy, a_.fullScreen, a_.fullScreenFitted,
        a_.intensityZones, a_.overlay, a_.unzoom, a_.pagesUp, a_.growPicture, a_.shrinkPicture, a_.heartZones})
    a->setEnabled(loaded);
  a_.screenshot->setEnabled(loaded);
  a_.histograms->setEnabled(loaded);
  for (QAction* a : {a_.splitTimes, a_.stops, a_.surfaces}) a->setEnabled(loaded);
  a_.sequenceAnalysis->setEnabled(loaded);
  a_.tvTransmission->setEnabled(animationAllowed());
  a_.curveScaling->setEnabled(loaded);
  a_.axisSwitch->setEnabled(loaded && e.axisSwitch);
  a_.section->setEnabled(loaded && e.sectionMode);
  a_.section->setChecked(view_.sectionMode);
  a_.timeAxisType->setEnabled(loaded && view_.zoom.timeAxis);
  for (QAction* a : {a_.pagesDown, a_.pageBack, a_.pageForward, a_.firstPage, a_.lastPage, a_.clearPages})
    a->setEnabled(loaded && e.pageMoves);
  a_.overlayOff->setEnabled(loaded && e.overlayOff);
  a_.markerList->setEnabled(loaded && e.markerList);
  updateEditorStates();
  a_.threeD->setChecked(commands_->display().threeD);
  a_.heartZones->setChecked(view_.zoneMode);
  const std::filesystem::path& base = ws_.options.folders.base;
  std::error_code ec;
  // The error_code overload turns a missing folder or a filesystem error into false instead of an
  // exception, and an empty base skips the check. The default background is enabled only if
  // Default.bmp exists there, and the gear calculator is shown only if Gearmo.exe does.
  a_.loadDefaultBackground->setEnabled(!base.empty() && std::filesystem::is_regular_file(base / "Default.bmp", ec));
  a_.gearCalculator->setVisible(!base.empty() && std::filesystem::is_regular_file(base / "Gearmo.exe", ec));
  updateDeviceCommands();
  updatePasteState();
  updateCurveToggles();
}

}  // namespace alt
