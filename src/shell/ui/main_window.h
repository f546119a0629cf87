#pragma once
// TFormMain: the main window. It holds the chart area with its tab bar, the menus, the tool bars,
// the value bar and the status bar, and runs the start-up and shutdown steps. The display
// commands themselves live in ViewCommands; the window builds widgets, forwards commands and
// renews what the commands say changed. Its members are spread over main_window_*.cpp by topic.
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

#include "chart/chart_view_state.h"
#include "help/first_steps.h"
#include "model/window_stats.h"
#include "shell/key_map.h"
#include "shell/profile_commands.h"
#include "shell/recent_files.h"
#include "shell/startup_controller.h"
#include "shell/startup_view.h"
#include "shell/ui/main_window_actions.h"
#include "shell/ui/main_window_database.h"
#include "shell/view_commands.h"
// Complete types of the device members, which the window's destructor frees.
#include "devices/xt_library.h"
#include "import/import_staging.h"
#include "import/zel_dump.h"
#include "platform/clock.h"

class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QTabBar;
class QToolBar;
class QToolButton;
class QDialog;
class QPrinter;
class QMimeData;

namespace alt {

class BalanceTabs;
struct ChartMouseCallbacks;
namespace settingsui {
struct SettingsDialogServices;
struct SettingsRunState;
}  // namespace settingsui
class ChartMouseController;
struct ChartRequest;
struct MainChartForms;
class RideAnimationPlayer;
class FrameRateMenu;
class RideSound;
class Clock;
class ImportStaging;
class TFormXTRo;
class TFormZelRo;
class XtLibrary;
struct DumpImage;
struct HostWindow;
struct RawRow;
struct TakeOverResult;
class ChartView;
class ConfigStore;
class ProcessRunner;
class Prompter;
class Splash;
class TourDbFile;
struct Workspace;

class TFormMain : public QMainWindow, public StartupView {
  Q_OBJECT
 public:
  TFormMain(Workspace& workspace, ConfigStore& store, Prompter& prompter, std::filesystem::path programFolder,
            std::vector<std::string> args, Splash* splash = nullptr);
  ~TFormMain() override;

  StartupController& controller() { return *controller_; }
  ViewCommands& viewCommands() { return *commands_; }
  ChartView* chart() const { return chart_; }
  // main_window_devices.cpp: a row of a raw-data window dropped on the chart at `onChart`.
  static bool isRawRowDrag(const QMimeData* data);
  bool dropRawRow(const QMimeData& data, QObject* source, QPoint onChart);
  ChartMouseController* mouse() const { return mouse_; }
  const MainActions& actions() const { return a_; }
  // 0 points, 1 interval, 2 pixels, 3 lamp hint, 4 position, 5 km/hm field, 6 mode field
  QString statusText(int field) const;
  QAction* userCommand() const { return userAction_; }
  // The nine texts of the value bar, in its order.
  QStringList valueBarTexts() const;
  // The "OFFSET" field: its text, and whether it is shown (overlay mode).
  QString overlayOffsetText() const;
  bool overlayOffsetShown() const;
  QString stretchBoxText() const;
  QString pageIndicatorText() const;
  QTabBar* tabBar() const { return tabs_; }
  BalanceTabs* balanceTabs() const { return balance_; }
  // The chart's context menu as the right button would show it, with its captions and states
  // set for the current display mode.
  std::unique_ptr<QMenu> createChartContextMenu();

  // Loads a profile file as "Profil &Laden..." does with a given file; true when loaded.
  bool loadFrom(const std::filesystem::path& path, bool addToRecent);
  // A file dropped on the window, pasted or chosen in the recent list: a profile is loaded, other
  // files get a message; a file that cannot be a tour leaves the current tour as it was.
  void openDropped(const std::filesystem::path& path, OpenSource source = OpenSource::Drop);
  std::vector<std::string> recentFiles() const;
  // Programs are started through this runner; tests put in a fake.
  void setProcessRunner(ProcessRunner* runner);
  // Modal windows opened by the commands go here instead of running their own loop; for tests.
  void setDialogHook(std::function<void(QDialog&)> hook) { dialogHook_ = std::move(hook); }
  // A key command as the keyboard would give it.
  void runKeyCommand(KeyCommandId id, bool shiftHeld = false);
  // Redraws the chart of the current profile and refreshes the value bar and the status fields.
  void rebuildChart();
  // Applies what a display command says changed.
  void applyEffects(const ViewEffects& effects);

  // Menu handlers the tests drive as a person would.
  void DateiLaden1Click();
  void ProfilSpeichern1Click();
  void SpeichernUnter1Click();
  void Verketten1Click();
  // The concatenation with the Shift state taken when the command started.
  void ConcatenateFiles(bool shiftHeld);
  void Versenden1Click();
  // main_window_exports.cpp: "E&xport"
  void HTMLExport1Click();
  void TextdateiErstellen1Click();
  void ExcelDatenuebergabe1Click();
  void Beenden1Click();
  void Invertieren1Click();
  void Kopieren1Click();
  void Einfuegen1Click();
  void ProfilgroesseAnpassen1Click();
  void DefinierenClick();
  void AlsStandardSichern1Click();
  // main_window_settings.cpp: the settings dialog on a page (all pages, or only `pages`), the page
  // setup, the printer setup and printing. The printer is the one of the run; tests point it at a PDF file.
  void Grundeinstellungen1Click(bool shiftHeld = false);
  void openSettingsDialog(int firstPage, std::vector<int> pages = {}, bool essentialPath = false,
                          bool extended = false);
  void Seiteneinrichtung1Click();
  void Druckereinstellung1Click();
  void Drucken1Click();
  QPrinter& printer();
  // The settings dialog asks these for ports and choosers; tests give scripted ones.
  void setSettingsServices(std::function<settingsui::SettingsDialogServices()> services);
  void Bildschirmfoto(const char* format);
  void BildbearbeitungStarten1Click();
  void HintergrundbildLaden1Click();
  void DefaultHBildLaden1Click();
  void Datenbankstatistik1Click();
  void Histogramme1Click();
  void Intensitaetszonen1Click();
  void Zwischenzeiten1Click();
  void Standzeiten1Click();
  void Wegeverteilung1Click();
  void Sequenzanalyse1Click();
  void BMIBerechnung1Click();
  void Kurvenskalierung1Click();
  void Monatsbereich1Click();
  void Ueberblenden1Click();
  // "&TV-Übertragung": the ride animation on the chart; its player while it runs.
  void TVUebertragung1Click();
  RideAnimationPlayer* animationPlayer() const { return animation_; }
  void Bergleistungskalkulator1Click();
  void Herzzonenkalkulator1Click();
  void Gearmorechner1Click();
  void Systeminfo1Click();
  void About1Click();
  // main_window_help.cpp: the help menu, the tip of the day and the first-steps assistant.
  void showHelpPage(const std::string& page);
  void ThemaSuchen1Click();
  void TipDesTages1Click();
  void ErsteSchritteAssistent1Click();
  bool runFirstStepsAction(FirstStepsAction action);
  // The user command of the menu bar: the user window, then the user's tour database.
  void UserClick();
  // The archive viewer on a ZIP archive; its temporary files are removed when it closes.
  void openArchiveViewer(const std::filesystem::path& archive);
  // The picture chooser in its background mode; the chosen picture, nullopt when none.
  std::optional<std::filesystem::path> chooseBackgroundPicture();
  std::optional<std::filesystem::path> chooseAuthorPicture();  // the signature's picture
  // F7: the current profile saved at once as "000_ConcateFile.alp" in the profile folder.
  void SaveConcateFile();
  // main_window_editors.cpp: the coordinate editor (at a point; −1 chooses no row) and the
  // percent-marker list.
  void Koordinateneditor1Click();
  void openCoordinateEditor(int pointIndex);
  void Prozentwerteliste1Click();
  // main_window_devices.cpp: "Inter&face Einlesen", the raw-data windows, the service functions
  // and the firmware update.
  // main_window_sweep.cpp: plot preview, scanner, clipboard viewer, preview overviews.
  void buildSweepCommands();
  void Plotpreview1Click();
  void TwainSource1Click();
  void HintergrundbildEinscannen1Click();
  void ZwischenablageViewer1Click();
  void showOverview(bool maps, bool databaseBound = false);
  // main_window_import.cpp: "Profildaten &Importieren..." and the import of a named file.
  void addImportCommand(QMenu* m);
  void ProfildatenImportieren1Click();
  bool importTourFile(const std::filesystem::path& file);
  void InterfaceEinlesen1Click();
  void RohdatenfensterAnzeigen1Click();
  void ChooseRawFile();
  bool ShowZelRawData(const std::filesystem::path& path);
  bool ShowXTRawData(const std::filesystem::path& path);
  void XTService1Click();
  void ZEL5Service1Click();
  void FirmwareAktualisieren1Click();
  // The USB adapters' descriptions for the settings dialog, the highest index first.
  std::vector<std::string> usbAdapterDescriptions() const;
  // Defined beside the device commands: QPointer needs the windows' full types.
  TFormZelRo* zelRawWindow() const;
  TFormXTRo* xtRawWindow() const;
  std::filesystem::path currentRawFile() const;
  // main_window_database.cpp: the tour database window on a page (TourDbPage), the record commands.
  void openDatabaseWindow(int page, bool withExchange = true);
  void VorhergehenderDatensatz1Click();
  void NaechsterDatensatz1Click();
  void SpringeZurPosition1Click();
  void DatensatzdateiAuswaehlen1Click();
  MainDatabaseHooks& databaseHooks() { return databaseHooks_; }
  // The record slot the record commands step on from (1: before the first record).
  int databaseSlot() const { return dbSlot_; }

  // StartupView
  void splashStep(int step) override;
  void closeSplash() override;
  void applyFontSmoothing(bool on) override;
  void createChartPicture(int width, int height) override;
  void showBackgroundPicture(const std::filesystem::path& picture) override;
  void setStatusFields(const std::string& points, const std::string& interval, const std::string& pixels) override;
  void setStretchBox(int percent) override;
  void setUserCommand(const std::string& caption, bool visible) override;
  void applyBarsAndBounds(const TOptions& options) override;
  void applyWindowState(bool maximised) override;
  void showStartHint(const std::string& text) override;
  void showTipOfTheDay() override;
  void openUserWindow(const std::string& title) override;
  void openTourDatabase() override;
  void runFirstStepsAssistant() override;
  void openFromCommandLine(const CommandLineAction& action) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // main_window_menus.cpp
  void buildMenus();
  void buildFileMenu();
  void buildEditMenu();
  void buildSettingsMenu();
  void buildGraphicsMenu();
  void buildOtherMenus();
  void buildDisplayActions();
  void showChartContextMenu(const QPoint& globalPos);
  void showChartFullScreen(bool fitted);
  void updateCommandStates();
  void updatePasteState();
  void buildSettingsCommands();  // main_window_settings.cpp
  // main_window_editors.cpp
  void buildEditorCommands(QMenu* menu);
  void updateEditorStates();
  void editorWroteProfile();
  void trackEditorPoint(int point);
  QPoint editorAnchor(bool belowToolBar) const;
  // main_window_toolbars.cpp
  void buildMainToolBar();
  void addToolBarButtons();  // main_window_toolbar_buttons.cpp
  QWidget* buildStretchBox();
  void buildToolsBar();
  void buildCurveBar();
  void buildValueBar();
  QWidget* buildOverlayOffsetField();
  void buildCentralArea();
  void buildStatusBar();
  void placeToolsBar(int side);
  void applyStretchText();
  void updateBarToggles();
  void updateCurveToggles();
  // main_window_archive.cpp
  void buildArchiveCommands();
  // main_window_files.cpp
  void fillHistoryMenu();
  void addToRecent(const std::string& path);
  void applyLoad(const LoadProfileResult& result);
  bool probeDroppedProfile(const std::filesystem::path& path);
  void setBackgroundPicture(const std::filesystem::path& picture);
  // main_window_keys.cpp
  bool handleKey(QKeyEvent* event);
  void moveMarkerTo(int x, bool shiftHeld);
  void moveMarkerBy(int dx, bool shiftHeld);
  // main_window_tools.cpp
  ProcessRunner& runner();
  // main_window_analyses.cpp: the analysis window on page 0..3
  void showAnalysis(int page);
  double sectionStep_ = 1;  // km per section in section mode
  // main_window_chart_forms.cpp: the summaries and the comparison tour of each drawing
  void installChartForms(ChartRequest& request);
  std::shared_ptr<MainChartForms> chartForms_;
  // main_window_animation.cpp: the ride animation
  bool animationAllowed() const;
  RideAnimationPlayer* animation_ = nullptr;
  std::unique_ptr<RideSound> rideSound_;
  // main_window_database.cpp
  void addDatabaseCommands(QMenu* menu);
  void addDatabaseExchangeCommand(QMenu* menu);
  void stepDatabaseRecord(bool forward);
  void loadDatabaseRecord(const TourDbFile& file, int slot);
  MainDatabaseHooks databaseHooks_;
  int dbSlot_ = 1;
  std::string lastPosition_;
  // main_window_exports.cpp
  void addExportCommands(QMenu* menu);
  // main_window_devices.cpp
  void addDeviceCommands(QMenu* menu);
  void updateDeviceCommands();
  std::filesystem::path libraryFolder() const;
  const Clock& deviceClock();
  HostWindow hostWindow() const;
  XtLibrary* xtLibrary();
  void takeZelTour(int number);
  void takeXtTour(int number);
  const RawRow* findRow(bool xt, int number) const;
  bool takeRowTour(bool xt, const RawRow& row, TakeOverResult& result);
  void appendTour(bool xt, int number);
  void nameImported(const std::string& date);
  void showImported(const TakeOverResult& taken);
  void saveRawFile(bool xt);
  // main_window_balance.cpp: tabs 1 to 3 and the menu "Diagra&mm"
  void addBalanceTabs(ChartMouseCallbacks& callbacks);
  void showTab(int tab);
  BalanceTabs* balance_ = nullptr;
  // main_window_mouse.cpp
  void buildMouseTools();
  QString modeNormalText() const;
  bool wheelOverField(QObject* watched, QEvent* event);

  void updateValueBar(ValueBarShows what);
  void updateStatusFields();
  void renewTitle();
  void setBusy(bool busy);
  bool needsProfile() const;
  WindowState currentState() const;

  Workspace& ws_;
  ConfigStore& store_;
  Prompter& prompter_;
  std::vector<std::string> args_;
  QPointer<Splash> splash_;
  std::unique_ptr<StartupController> controller_;
  ChartViewState view_;
  std::unique_ptr<ViewCommands> commands_;
  MainActions a_;

  ChartView* chart_ = nullptr;
  QTabBar* tabs_ = nullptr;
  QLabel* points_ = nullptr;
  QLabel* interval_ = nullptr;
  QLabel* pixels_ = nullptr;
  QLabel* lamp_ = nullptr;
  QLabel* position_ = nullptr;
  QLabel* kmhm_ = nullptr;
  QLabel* mode_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QAction* userAction_ = nullptr;
  QToolBar* mainBar_ = nullptr;
  FrameRateMenu* frameRateMenu_ = nullptr;
  QToolBar* toolsBar_ = nullptr;
  QToolBar* curveBar_ = nullptr;
  QToolBar* valueBar_ = nullptr;
  QLineEdit* stretchBox_ = nullptr;
  QLabel* pageIndicator_ = nullptr;
  QWidget* offsetField_ = nullptr;
  QAction* offsetAction_ = nullptr;
  QLineEdit* offsetBox_ = nullptr;
  std::array<QLabel*, 9> values_{};
  struct CurveToggle {
    QAction* action;
    std::function<int&()> value;
  };
  std::vector<CurveToggle> curveToggles_;
  OverlayStepKey stepKey_ = OverlayStepKey::None;
  WindowFigures figures_;
  std::unique_ptr<RecentFiles> recent_;
  ChartMouseController* mouse_ = nullptr;
  std::unique_ptr<ProcessRunner> ownedRunner_;
  ProcessRunner* runner_ = nullptr;
  std::function<void(QDialog&)> dialogHook_;
  // main_window_settings.cpp
  std::shared_ptr<settingsui::SettingsRunState> settingsRun_;
  std::shared_ptr<QPrinter> printer_;
  std::function<settingsui::SettingsDialogServices()> settingsServices_;
  bool backgroundOn_ = true;
  bool shownOnce_ = false;
  bool shutDown_ = false;
  // main_window_devices.cpp
  QPointer<TFormZelRo> zelRo_;
  QPointer<TFormXTRo> xtRo_;
  std::filesystem::path rawFile_;
  std::unique_ptr<DumpImage> rawDump_;
  std::unique_ptr<ImportStaging> deviceStaging_;
  std::unique_ptr<XtLibrary> xtLibrary_;  // bound on first use, kept until the window goes
  std::unique_ptr<Clock> deviceClock_;
  bool directRead_ = false;
};

}  // namespace alt
