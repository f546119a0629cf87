// The menus, bars and status fields of the main window before and after a tour is loaded.
#include <QDialog>
#include <QLabel>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

#include "main_window_fixture.h"
#include "platform/process_runner.h"
#include "shell/ui/chart_view.h"

namespace alt {
namespace {

using testing::MainWindowFixture;

// Adds nothing to the shared fixture; the tests use its open(), captions(), action(), window,
// prompter and workspace options.
class MainWindowMenus : public MainWindowFixture {};

// Checks the menus right after open(), before any tour is loaded, by matching every caption
// against the full list of captions the window offers.
TEST_F(MainWindowMenus, OffersEveryCommandOfTheMenus) {
  open();
  const QStringList shown = captions();
  const char* menus[] = {
      "&Datei", "Profil &Laden...", "Profil &Speichern", "Speichern &unter...", "Profildaten &Importieren...",
      "Inter&face Einlesen", "Rohdatenfenster &Anzeigen", "&XT8.x Service...", "ALP-Dateien ver&ketten...",
      "E&xport", "&HTML-Export", "&Textdatei erstellen", "&Excel (97/2000)-Datenübergabe", "&Versenden...",
      "&Twain-Source...", "Seitenein&richtung...", "Drucker&einstellung...", "&Drucken", "Funktions&plot",
      "Plotprevie&w", "&History...", "&Beenden",
      "&Bearbeiten", "&Invertieren", "Koordinaten&editor...", "&Prozentwerteliste...", "&Kopieren", "Einfügen",
      "&Einstellungen", "&Grundeinstellungen...", "&Kurvenskalierung...", "&Profilgrößenvorgaben...",
      "&Definieren...", "1350 x 1100", "  750 x 500", "Profilgröße &anpassen", "&Toolbar (schrumpfend)",
      "Toolbar &verankern", "Tabl&eiste", "&Werteleiste", "&Zweite Symbolleiste", "Syste&mklänge",
      "... als Standard sichern",
      "&Grafik", "&Vollbildansicht", "Vollbild&ansicht (Größe angepaßt)", "&Bildschirmfoto schießen...",
      "...als BMP", "...als JPG", "...als PNG", "Bildbearbeitung &starten", "Hintergrundbild &Laden...",
      "Hintergrundbild Laden...", "Default H.-Bild Laden", "Hintergrundbild &Einscannen...", "&Hintergrundbild",
      "&Zwischenablage-Viewer", "&3D-Profil", "&Mittelstrich",
      "Date&nbank", "&Tourendaten...", "&Karte...", "&Gesamtdaten...", "Touren-&Browser...", "&Logview...",
      "&Jahresbilanz...", "&Vorhergehender Datensatz", "&Nächster Datensatz", "Springe &zur Position xy...",
      "Datensatzdatei &auswählen...", "&Preview-Übersichten", "&Datenbankstatistik", "Datensatz&import-/Export...",
      "Diagra&mm",
      "&Analyse", "&Histogramme", "&Intensitätszonen", "&Zwischenzeiten", "&Standzeiten", "&Wegeverteilung",
      "&Virtuelle Fahrten...", "&Sequenzanalyse", "&TV-Übertragung", "&Überblenden...",
      "&Tools", "Berg&leistungskalkulator...", "&BMI-Berechnung...", "&Herzzonenkalkulator...",
      "&?", "&Inhalt...", "Thema &Suchen...", "&Hilfe benutzen...", "Tastaturbele&gung", "&FAQ",
      "&Erste Schritte Assistent...", "&Tip des Tages...", "Syste&minfo...", "&About..."};
  // Matching is on the exact text, with its '&' mnemonic marker and any leading spaces, so "  750
  // x 500" must keep both spaces. fromUtf8 is needed because many captions hold umlauts. Streaming
  // the caption makes a failure name the missing entry.
  for (const char* caption : menus) EXPECT_TRUE(shown.contains(QString::fromUtf8(caption))) << caption;
  // Commands of programs and libraries that are not installed beside the program are not offered.
  for (const char* caption : {"&Gearmorechner...", "ZE&L5 Firmware aktualisieren...", "ZEL5 Service..."})
    EXPECT_FALSE(shown.contains(QString::fromUtf8(caption))) << caption;
}

// Actions are looked up by object name, not caption. Each is checked disabled with no tour and
// enabled once the demo tour is loaded, while the always-on group stays enabled throughout.
TEST_F(MainWindowMenus, CommandsThatNeedATourAreEnabledOnlyWithOne) {
  open();
  const char* needTour[] = {"ProfilSpeichern1", "SpeichernUnter1", "Verketten1",         "Versenden1",
                            "Invertieren1",     "Kopieren1",       "Intensitaetszonen1", "Ueberblenden1",
                            "Histogramme1",     "Zwischenzeiten1", "Standzeiten1",       "Wegeverteilung1",
                            "Sequenzanalyse1",  "Kurvenskalierung1",
                            "Unzoom1",          "SeitenErhoehen1", "Vergroessern1"};
  const char* always[] = {
      "DateiLaden1",          "Beenden1", "AlsStandardSichern1", "Datenbankstatistik1", "Bergleistungskalkulator1",
      "Herzzonenkalkulator1", "About1",   "Systeminfo1"};
  // The null check comes first so that a missing name fails this test instead of dereferencing
  // null.
  for (const char* name : needTour) {
    ASSERT_NE(action(name), nullptr) << name;
    EXPECT_FALSE(action(name)->isEnabled()) << name;
  }
  for (const char* name : always) EXPECT_TRUE(action(name)->isEnabled()) << name;
  // Moving between pages needs pages; the overlay switch needs an overlay.
  EXPECT_FALSE(action("Vorblaettern1")->isEnabled());
  EXPECT_FALSE(action("UeberblendmodusAus1")->isEnabled());

  // loadFrom returns false on failure, and the prompter's last message then explains why.
  ASSERT_TRUE(window->loadFrom(writeDemo(), true)) << prompter.lastText();
  for (const char* name : needTour) EXPECT_TRUE(action(name)->isEnabled()) << name;
  // These two are first checked here, after the load, because they depend on the loaded tour's
  // axis.
  EXPECT_TRUE(action("AchseUmschalten1")->isEnabled());
  EXPECT_TRUE(action("Profilsektion1")->isEnabled());
  // Loading yields one page and no overlay, so page turning and the overlay switch stay off even
  // with a tour.
  EXPECT_FALSE(action("Vorblaettern1")->isEnabled());
  EXPECT_FALSE(action("UeberblendmodusAus1")->isEnabled());
  // The time-axis type only means something on a time axis.
  EXPECT_FALSE(action("Zeitachsentyp1")->isEnabled());
}

// Checks the docked bars and fields with no tour, then the status and value fields after the demo
// tour is loaded.
TEST_F(MainWindowMenus, TheBarsHoldTheirFieldsAndTheStatusBarItsTexts) {
  open();
  auto* tools = window->findChild<QToolBar*>("ToolsBar");
  ASSERT_NE(tools, nullptr);
  EXPECT_EQ(tools->windowTitle(), "Tools(1)");
  EXPECT_EQ(tools->actions().size(), 17);
  // The second tool bar is docked on the left edge, not at the top.
  EXPECT_EQ(window->toolBarArea(tools), Qt::LeftToolBarArea);
  // With no tour there is a single page, so the indicator reads "1/1".
  EXPECT_EQ(window->pageIndicatorText(), "1/1");
  EXPECT_EQ(window->tabBar()->count(), 4);  // the profile and the year, month and day balance charts
  EXPECT_FALSE(window->overlayOffsetShown());
  // The stretch box shows the stretch factor as a whole percentage.
  EXPECT_EQ(window->stretchBoxText(), "10");

  ASSERT_TRUE(window->loadFrom(writeDemo(), true));
  // Status field 2 shows the chart picture size as width*height in pixels.
  EXPECT_EQ(window->statusText(2), "Pixel: 900*600");
  EXPECT_EQ(window->statusText(3), "Profildaten unverändert");
  EXPECT_EQ(window->statusText(6), "Wegachse");
  const QStringList values = window->valueBarTexts();
  // The value bar has exactly nine fields, and each must have text once a tour is loaded.
  ASSERT_EQ(values.size(), 9);
  // Numbers use a decimal comma: the first field is the demo tour's total distance.
  EXPECT_EQ(values[0], "81,42 km");
  for (const QString& v : values) EXPECT_FALSE(v.isEmpty());
}

// Each bar toggle is triggered twice. The stored option must flip and then flip back, and the bar
// must hide and then reappear.
TEST_F(MainWindowMenus, BarTogglesAreStoredInTheSettings) {
  open();
  struct Case {
    const char* caption;
    const char* name;
    // Reduces the option field to a bool, whatever its type, so a flip can be detected by
    // comparing before and after.
    std::function<bool(const TOptions&)> stored;
    // Reads whether the matching widget is visible now.
    std::function<bool()> shown;
  };
  auto* tools = window->findChild<QToolBar*>("ToolsBar");
  auto* values = window->findChild<QToolBar*>("ValueBar");
  auto* main = window->findChild<QToolBar*>("MainToolBar");
  // The options differ in sense. Most are "shown when non-zero", but the shrinking toolbar counts
  // as shown when Tool[0] is zero.
  const std::vector<Case> cases = {
      {"&Werteleiste", "Werteleiste1", [](const TOptions& o) { return o.WL != 0; },
       [&] { return values->isVisible(); }},
      {"&Zweite Symbolleiste", "ZweiteSymbolleiste1", [](const TOptions& o) { return o.Ablage != 0; },
       [&] { return tools->isVisible(); }},
      {"Tabl&eiste", "Tableiste1", [](const TOptions& o) { return o.TAB; },
       [&] { return window->tabBar()->isVisible(); }},
      {"&Toolbar (schrumpfend)", "ToolbarSchrumpfend1", [](const TOptions& o) { return o.Tool[0] == 0; },
       [&] { return main->isVisible(); }},
      {"Syste&mklänge", "Systemklaenge1", [](const TOptions& o) { return o.SB; }, [] { return true; }},
  };
  for (const Case& c : cases) {
    QAction* toggle = action(c.name);
    ASSERT_NE(toggle, nullptr) << c.caption;
    EXPECT_EQ(toggle->text(), QString::fromUtf8(c.caption));
    const bool before = c.stored(ws.options);
    // Every bar must start visible, since the first trigger is expected to hide it.
    EXPECT_TRUE(c.shown()) << c.caption;
    toggle->trigger();
    EXPECT_NE(c.stored(ws.options), before) << c.caption;
    // System sounds have no widget; their shown() is always true, so only the hide check is
    // skipped for them.
    if (std::string(c.caption) != "Syste&mklänge") {
      EXPECT_FALSE(c.shown()) << c.caption;
    }
    toggle->trigger();
    EXPECT_EQ(c.stored(ws.options), before) << c.caption;
    EXPECT_TRUE(c.shown()) << c.caption;
  }
}

// Choosing a size preset from the submenu must change the stored chart size, the picture and the
// pixel status field together.
TEST_F(MainWindowMenus, PicturePresetsSetTheChartSize) {
  open();
  ASSERT_TRUE(window->loadFrom(writeDemo(), true));
  QMenu* presets = window->findChild<QMenu*>("Profilgroessenvorgaben1");
  ASSERT_NE(presets, nullptr);
  // Triggers every action in the submenu whose text equals the caption exactly. If none matches,
  // nothing happens and the checks that follow fail.
  auto choose = [&](const QString& caption) {
    for (QAction* a : presets->actions())
      if (a->text() == caption) a->trigger();
  };
  choose("1350 x 1100");
  EXPECT_EQ(ws.options.Pbreite, 1350);
  EXPECT_EQ(ws.options.Phoehe, 1110);
  EXPECT_EQ(window->chart()->picture().size(), QSize(1350, 1110));
  EXPECT_EQ(window->statusText(2), "Pixel: 1350*1110");
  // The caption keeps its two leading spaces. Only the resulting picture size is checked for this
  // preset.
  choose("  750 x 500");
  EXPECT_EQ(window->chart()->picture().size(), QSize(750, 500));
}

// The chart's context menu offers a switch to the axis not currently shown, and that entry follows
// the axis switch.
TEST_F(MainWindowMenus, ContextMenuNamesTheOtherAxis) {
  open();
  ASSERT_TRUE(window->loadFrom(writeDemo(), true));
  // Builds a fresh menu on each call and collects the texts of its non-separator entries, so the
  // result reflects the state at the time of the call. The unique_ptr deletes the menu on return.
  auto captionsOf = [&] {
    QStringList out;
    std::unique_ptr<QMenu> menu = window->createChartContextMenu();
    for (QAction* a : menu->actions())
      if (!a->isSeparator()) out << a->text();
    return out;
  };
  QStringList shown = captionsOf();
  // On the distance axis the menu offers "Zeitachse", the axis to switch to, and not the current
  // one.
  EXPECT_TRUE(shown.contains("Zeitachse"));
  EXPECT_FALSE(shown.contains("Wegachse"));
  for (const char* caption : {"Kurvenskalierung", "Zwischenzeiten", "Unzoom", "Überblendmodus aus", "Profilsektion",
                              "Intensitätszonen", "Kopieren", "Grundeinstellungen", "Importieren", "Suchen",
                              "Einfügen", "Laden", "Speichern", "Datenbank"})
    EXPECT_TRUE(shown.contains(QString::fromUtf8(caption))) << caption;
  // The submenu offers the commands of the menu "Date&nbank" themselves.
  std::unique_ptr<QMenu> menu = window->createChartContextMenu();
  // The database submenu is found by its object name inside the context menu.
  auto* database = menu->findChild<QMenu*>("ChartDatabaseMenu");
  ASSERT_TRUE(database);
  // contains() compares QAction pointers, so the submenu must hold the main menu's own action
  // objects.
  EXPECT_TRUE(database->actions().contains(action("Tourendaten1")));
  EXPECT_TRUE(database->actions().contains(action("Datenbankstatistik1")));

  // After switching to the time axis, a newly built menu names "Wegachse" instead.
  action("AchseUmschalten1")->trigger();
  shown = captionsOf();
  EXPECT_TRUE(shown.contains("Wegachse"));
  EXPECT_FALSE(shown.contains("Zeitachse"));
}

// A failed detached start must tell the user which program could not be started.
TEST_F(MainWindowMenus, StartingOutsideProgramsReportsFailures) {
  open();
  // Records each program that startDetached is asked for and reports failure. run() returns a
  // default outcome.
  struct FailingRunner : ProcessRunner {
    std::vector<std::string> started;
    ProcessOutcome run(const std::string&, const std::vector<std::string>&) override { return {}; }
    bool startDetached(const std::string& program, const std::vector<std::string>&) override {
      started.push_back(program);
      return false;
    }
  } runner;
  window->setProcessRunner(&runner);
  // The editor path is stored with surrounding quotes; the runner must receive it without them.
  ws.options.Appl = "\"/no/such/editor\"";
  window->BildbearbeitungStarten1Click();
  ASSERT_EQ(runner.started.size(), 1u);
  EXPECT_EQ(runner.started[0], "/no/such/editor");
  EXPECT_EQ(prompter.lastText(), "Bildbearbeitungsprogramm konnte nicht aufgerufen werden");
  // The click handler is called directly even though the menu does not offer the command; it still
  // reports through the prompter.
  window->Gearmorechner1Click();
  EXPECT_EQ(prompter.lastText(), "Gearmorechner konnte nicht aufgerufen werden");
}

// The gear calculator entry depends on a Gearmo.exe file in the base folder. Here a two-byte file
// is written there.
TEST_F(MainWindowMenus, GearCalculatorIsOfferedOnlyWhenItIsInstalled) {
  open();
  EXPECT_FALSE(captions().contains("&Gearmorechner..."));
  std::ofstream(ws.options.folders.base / "Gearmo.exe") << "MZ";
  // The test checks the menu again only after a load, so the file's presence is picked up by then.
  ASSERT_TRUE(window->loadFrom(writeDemo(), true));
  EXPECT_TRUE(captions().contains("&Gearmorechner..."));
}

// The intensity-zones command opens the analysis window for the loaded tour.
TEST_F(MainWindowMenus, IntensityZonesOpenForTheLoadedTour) {
  open();
  ASSERT_TRUE(window->loadFrom(writeDemo(), true));
  QString title;
  int labels = 0;
  // The hook receives each dialog the window opens and records its title and label count.
  window->setDialogHook([&](QDialog& d) {
    title = d.windowTitle();
    labels = d.findChildren<QLabel*>().size();
  });
  window->Intensitaetszonen1Click();
  EXPECT_EQ(title, "Analyse");  // the analysis window, on its page "Intensitätszonen"
  // More than five labels shows that the page was filled from the tour, not left empty.
  EXPECT_GT(labels, 5);
}

}  // namespace
}  // namespace alt
