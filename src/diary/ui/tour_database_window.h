#pragma once
// TFormTourenDaten ("Datenbank"): takes the current profile over into a tour database, browses,
// searches, changes and deletes records, shows the totals, keeps the database files, exchanges
// whole databases as ZIP archives and shows the year balance. The storage and the rules live in
// the diary core; this window holds the controls and the state between clicks. What belongs to
// the main window (loading a profile, saving it, the preview picture, the mail) comes in as
// services.
#include <QDialog>
#include <QImage>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "diary/balance_sums.h"
#include "diary/database_archive.h"
#include "diary/day_entries.h"
#include "diary/tour_database.h"
#include "diary/tour_search.h"
#include "model/workspace.h"
#include "platform/number_format.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class QTableWidget;

namespace alt {

class ConfigStore;
class LogGridModel;
class PreviewRescaler;
class Prompter;

struct TourDbWindowServices {
  std::function<bool()> saveProfile;  // the main window's save into the profile folder
  std::function<void()> savePreview;  // the preview picture of the shown chart
  std::function<bool(const std::filesystem::path&)> loadProfile;
  std::function<bool(const std::filesystem::path&)> overlayProfile;
  std::function<bool(const std::filesystem::path&)> concatProfile;
  std::function<void(const std::filesystem::path&)> sendFile;  // mail with the file attached
  // The picture chooser that stores a picture as the given map picture; true when one was stored.
  std::function<bool(const std::filesystem::path& mapPicture)> linkMap;
  // The picture chooser for the signature's picture; nullopt when cancelled.
  std::function<std::optional<std::filesystem::path>()> chooseAuthorPicture;
  // A click on a month name of the planner: the month chart of that year balance file.
  std::function<void(const std::filesystem::path& yearFile, int month)> showMonthChart;
  // Shows a map picture on the page "Karte".
  std::function<void(const std::filesystem::path& mapPicture)> showMap;
  // The chart picture as the main window shows it; the takeover page's preview box shows it
  // stretched at once and resampled by the background thread shortly after.
  QImage chartPicture;
  std::function<void()> openFolderSettings;
  std::function<Date()> today;
  std::function<int(int)> draw;  // a number 0..n−1 for "Zufall"
  // The day values dialog for a day of the year balance; by default TFormWerteanp, modal.
  std::function<void(const DayRef&, DayDialogMode, int zonePulse)> dayDialog;
  // The day entry view of a cell; by default TFormbilanzeintrag, modal.
  std::function<void(const DayRef&)> dayView;
  bool profileChartShown = true;
  bool dayDialogAfterTakeover = true;  // "Tagesdetail-Editfenster aufrufen"
  // The window's own modal dialogs (the extended search) go here instead of running their own
  // loop; for tests.
  std::function<void(QDialog&)> dialogHook;
  // The program's settings: column layout of the log grid, the stored search bounds. Optional.
  ConfigStore* store = nullptr;
};

enum TourDbPage { kPageTourData = 0, kPageMap, kPageTotals, kPageBrowser, kPageLogview, kPageYear, kPageExchange };

class TFormTourenDaten : public QDialog {
 public:
  TFormTourenDaten(Workspace& ws, TTotType& totals, Prompter& prompter, TourDbWindowServices services,
                   QWidget* parent = nullptr);
  ~TFormTourenDaten() override;

  // Opens on `page`; without `withExchange` the page "Import/Export" is not offered.
  void ShowPage(TourDbPage page, bool withExchange = true);
  // The slot the main window's record commands step on from: set when the browser left record 1
  // or a record of the current database was loaded from the grid.
  std::optional<int> HandedSlot() const { return handedSlot_; }
  // A field of the takeover form was edited after the profile was last saved.
  bool ProfileEdited() const { return profileEdited_; }
  // What closing does: the column layout written back, the user store saved.
  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 public:

  // ---- the chooser above the pages ----
  void DatabaseChosen(const std::string& name);
  const std::string& CurrentDatabase() const { return current_; }
  std::vector<std::string> DatabaseNames() const { return names_; }

  // ---- "Tourendaten" ----
  // Left click with the current kind, or the menu "Biketour"/"Wandertour".
  void UebernehmenClick(std::optional<TourKind> kind = std::nullopt);
  void KalenderaufnahmeClick(TourKind kind);  // the current profile into the year balance only
  bool TakeoverEnabled() const;
  void FillTakeoverForm();
  void TakeoverFieldsToHeader();
  void SpeedLeft();     // "ø-S&peed" left: a missing distance derived from the speed
  void DistanceLeft();  // "Di&stanz" left: a missing speed derived from the distance
  // "&Karte ": links a map picture to the saved profile through the picture chooser; true when
  // one was stored.
  bool KarteClick();
  // ---- "Karte" ----
  bool IsbnLeft();      // false when the ISBN of a named map is not valid (message shown)

  // ---- "Gesamtdaten" ----
  void NeueDatensatzdateiClick(const std::string& name);
  void DatensatzdateiLoeschenClick(const std::string& name);
  void ReparierenClick();
  void GesamtAendernClick();
  // "&Report" of "Gesamtdaten" and of the log grid: the report as printed.
  QString TotalsReportHtml() const;
  bool PrintTotalsReport(QPrinter& printer);
  QString LogReportHtml() const;
  bool PrintLogReport(QPrinter& printer);

  // ---- "Touren-Browser" ----
  void FirstClick();
  void PreviousClick();
  void NextClick();
  void LastClick();
  void RandomClick();
  void MiddleClick();
  void GoToClick(const std::string& typed);
  void BrowserAendernClick();
  void BrowserDeleteClick();
  void BrowserLadenClick();
  void BrowserKalenderaufnahmeClick(TourKind kind);
  void SucheClick(const std::string& keyword);
  void ESucheClick(const ExtendedBounds& bounds);
  // "&ESuche": the bounds dialog, then the search when it was confirmed.
  void ESucheDialogClick();
  void KartenSucheClick();
  void HitChosen(int index);
  int CurrentSlot() const { return slot_; }
  const std::vector<SearchHit>& Hits() const { return hits_; }

  // ---- "Logview" ----
  void RefreshLogview();
  void AllDatabasesToggled(bool all);
  void LogviewLoeschenClick(int viewRow);
  void LogviewLadenClick(int viewRow);
  void LogviewSendenClick(int viewRow);
  void ListeSichernClick();
  void LogviewBrowserClick(int viewRow);  // "Touren-Browser": the row shown in the browser
  // The right-click menus of the grid (for a view row, −1 for none) and of the preview picture.
  std::unique_ptr<QMenu> CreateLogviewMenu(int viewRow);
  std::unique_ptr<QMenu> CreatePreviewMenu();
  void BrowserEinsehenClick();  // "Einsehen": the day entry of the shown record
  LogGridModel& LogModel() { return *logModel_; }

  // ---- "Import/Export" ----
  void ExportClick(const std::string& database, bool withPictures, const Signature& signature, bool send);
  void TourExportClick(int viewRow, const Signature& signature, bool send);
  void ImportierenClick();
  void SignaturEinsehenClick();

  // ---- "Jahresbilanz" ----
  void ShowYear(int year, TourKind kind);
  void DayMenu(int cell, const std::string& command);
  const YearBalanceRecord& ShownYear() const { return year_; }
  // The measure button: the next colouring mode (left click), the previous one (right click).
  void MeasureClick(bool forward);
  PlannerMode ShownMode() const { return plannerMode_; }
  QString LegendText(int index) const;
  // A legend field of the distance, speed or climb mode opens the inline field for its threshold;
  // Enter stores it for the user, recolours and moves on to the next threshold.
  void LegendClick(int index);
  void ThresholdEntered(const QString& text);
  void MonthClick(int month);  // 1..12
  // "&Print" and "&Copy": the planner page as a picture.
  QImage PlannerPicture() const;
  bool PrintPlanner(QPrinter& printer);
  void CopyPlannerClick();

  // Position text of the browser ("3/12", "0/0").
  QString PositionText() const;

  // The preview box of the takeover page: the picture shown, and whether the resampled one has
  // arrived from the background thread.
  QImage PreviewPicture() const { return previewPicture_; }
  bool PreviewResampled() const { return previewResampled_; }

 private:
  struct Controls;

  void buildWidgets();
  void buildTakeoverPage();
  void buildMapPage();
  void buildTotalsPage();
  void buildBrowserPage();
  void buildLogviewPage();
  void buildYearPage();
  void buildExchangePage();
  void startPreview();

  void reloadNames();
  // The log grid's column widths and sort direction and the planner's switches, from and to the
  // program's settings.
  void readLayout();
  void writeLayout();
  void openCurrent(bool validate);
  void showTotals();
  void showTemperatureGauge();
  void printWithDialog(bool totals);
  void showRecord();
  void applyStep(const struct NavStep& step, bool fromSearch = false);
  int fileRecords() const;
  std::optional<std::filesystem::path> rowProfile(int viewRow) const;
  std::optional<std::filesystem::path> shownProfile() const;
  TourDbStore store() const { return TourDbStore(ws_.options.folders); }
  std::string stem(const std::string& fileName) const;

  Workspace& ws_;
  TTotType& totals_;
  Prompter& prompter_;
  TourDbWindowServices s_;
  std::unique_ptr<Controls> c_;
  LogGridModel* logModel_ = nullptr;

  std::vector<std::string> names_;
  std::string current_;
  bool firstOpening_ = true;
  int slot_ = kFirstTourSlot;
  TourKind kind_ = TourKind::Bike;
  bool allDatabases_ = false;
  std::vector<SearchHit> hits_;
  std::optional<std::filesystem::path> hitProfile_;  // the profile of the chosen search hit
  std::vector<std::string> keywordHistory_;
  YearBalanceRecord year_;
  int shownYear_ = 0;
  TourKind yearKind_ = TourKind::Bike;
  PlannerMode plannerMode_ = PlannerMode::Pulse;
  std::array<std::array<int, 4>, 5> thresholds_{};  // by PlannerMode; used for km, km/h and hm
  int editedThreshold_ = -1;
  std::optional<int> handedSlot_;
  bool profileEdited_ = false;
  bool closed_ = false;
  PreviewRescaler* rescaler_ = nullptr;
  QImage previewPicture_;
  bool previewResampled_ = false;
};

}  // namespace alt
