// The commands of the "Date&nbank" menu: the tour database window on each of its pages with every
// service of the main window wired in, the record commands that step through the current
// database loading each record's profile, the jump to a record number and the choice of the
// current database.
#include <QAction>
#include <QDate>
#include <QInputDialog>
#include <QMenu>
#include <QRandomGenerator>
#include <QTabBar>

#include "diary/tour_database.h"
#include "diary/tour_navigation.h"
#include "diary/ui/day_values_dialog.h"
#include "diary/ui/tour_database_window.h"
#include "model/workspace.h"
#include "platform/cp1252.h"
#include "shell/ui/chart_view.h"
#include "shell/load_view.h"
#include "shell/mail_sender.h"
#include "shell/profile_commands.h"
#include "shell/ui/main_window.h"

namespace alt {
namespace {

namespace fs = std::filesystem;

constexpr char kGotoTitle[] = "Springe zur Position";
constexpr char kChooseTitle[] = "Datensatzdatei auswählen";
constexpr char kMissingProfile[] = "\rDie Profildatei ist nicht vorhanden.";

// Sets the object name and returns the same action, so a command can be created, named and stored
// in one expression.
QAction* named(QAction* action, const char* name) {
  action->setObjectName(name);
  return action;
}

}  // namespace

// Adds one command per database window page, then the record commands. Previous and next are kept
// in a_ so their enabled state can change later, and they get Alt+Left and Alt+Right.
void TFormMain::addDatabaseCommands(QMenu* m) {
  struct Page {
    const char* caption;
    const char* name;
    TourDbPage page;
  };
  static const Page pages[] = {{"&Tourendaten...", "Tourendaten1", kPageTourData},
                               {"&Karte...", "Karte1", kPageMap},
                               {"&Gesamtdaten...", "Gesamtdaten1", kPageTotals},
                               {"Touren-&Browser...", "TourenBrowser1", kPageBrowser},
                               {"&Logview...", "Logview1", kPageLogview},
                               {"&Jahresbilanz...", "Jahresbilanz1", kPageYear}};
  for (const Page& p : pages) {
    // The page is copied so that the lambda captures the enum value itself.
    const TourDbPage page = p.page;
    // The map page belongs to the current tour; the archive exchange is not offered beside it.
    named(m->addAction(p.caption, this, [this, page] { openDatabaseWindow(page, page != kPageMap); }), p.name);
  }
  m->addSeparator();
  a_.previousRecord = named(m->addAction("&Vorhergehender Datensatz", this, &TFormMain::VorhergehenderDatensatz1Click),
                            "VorhergehenderDatensatz1");
  a_.previousRecord->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
  a_.nextRecord =
      named(m->addAction("&Nächster Datensatz", this, &TFormMain::NaechsterDatensatz1Click), "NaechsterDatensatz1");
  a_.nextRecord->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
  named(m->addAction("Springe &zur Position xy...", this, &TFormMain::SpringeZurPosition1Click), "SpringeZurPosition1");
  named(m->addAction("Datensatzdatei &auswählen...", this, &TFormMain::DatensatzdateiAuswaehlen1Click),
        "DatensatzdateiAuswaehlen1");
  m->addSeparator();
}

// Opens the exchange page with the exchange offered. The page commands above only offer it beside
// pages other than the map.
void TFormMain::addDatabaseExchangeCommand(QMenu* m) {
  named(m->addAction("Datensatz&import-/Export...", this, [this] { openDatabaseWindow(kPageExchange, true); }),
        "DatensatzImportExport1");
}

// Builds a table of callbacks that let the database window reach this window's services, then runs
// the window. Afterwards it takes over the record slot the window handed back, marks a loaded
// profile as changed if it was edited, and refreshes the title, status fields and command states.
void TFormMain::openDatabaseWindow(int page, bool withExchange) {
  TourDbWindowServices s;
  // The title is renewed only after a successful save, but the status fields are updated either
  // way.
  s.saveProfile = [this] {
    const bool saved = SaveProfile(ws_, prompter_);
    if (saved) renewTitle();
    updateStatusFields();
    return saved;
  };
  s.savePreview = databaseHooks_.savePreview;
  s.linkMap = databaseHooks_.linkMap;
  s.chooseAuthorPicture = [this] { return chooseAuthorPicture(); };
  s.showMap = databaseHooks_.showMap;
  // The chart picture is passed only while a profile is loaded; otherwise the field keeps its
  // default.
  if (ws_.options.Loaded) s.chartPicture = chart_->picture();
  s.openFolderSettings = databaseHooks_.openFolderSettings;
  s.showMonthChart = databaseHooks_.showMonthChart;
  // The && short-circuits: if the user cancels the save prompt, nothing is loaded and false is
  // returned.
  s.loadProfile = [this](const fs::path& path) { return AskToSaveChanges(ws_, prompter_) && loadFrom(path, true); };
  s.overlayProfile = [this](const fs::path& path) {
    if (!ws_.options.Loaded) return false;
    applyEffects(commands_->overlayOn(path));
    return true;
  };
  // The view effects of afterConcatenation are applied even when joining fails. The chart rebuild,
  // the totals in the value bar and the Changed flag come only on success, and the pulse curve
  // flag KV[0] is cleared when the join reports it.
  s.concatProfile = [this](const fs::path& path) {
    if (!ws_.options.Loaded) return false;
    const ConcatOutcome joined = ConcatenateProfile(ws_, prompter_, path);
    if (joined.ok) {
      ws_.options.Changed = true;
      if (joined.pulseCurveOff) ws_.options.KV[0] = 0;
    }
    ViewEffects effects = commands_->afterConcatenation();
    if (joined.ok) {
      effects.rebuildChart = true;
      effects.valueBar = ValueBarShows::Totals;
    }
    applyEffects(effects);
    return joined.ok;
  };
  s.sendFile = [this](const fs::path& file) { SendProfileMail(runner(), prompter_, file, ws_.options.EMail); };
  s.today = [] {
    const QDate d = QDate::currentDate();
    return Date{d.year(), d.month(), d.day()};
  };
  // Returns a number in [0, n); for example, n = 5 gives 0 to 4. Since bounded needs a positive
  // bound, n <= 0 returns 0 without drawing.
  s.draw = [](int n) { return n > 0 ? static_cast<int>(QRandomGenerator::global()->bounded(n)) : 0; };
  s.profileChartShown = tabs_->currentIndex() == 0;
  s.dayDialogAfterTakeover = ws_.options.WEF != 0;
  s.store = &store_;
  s.dialogHook = dialogHook_;
  // The day values dialog is one of this window's modal dialogs, so tests see it through the hook.
  s.dayDialog = [this](const DayRef& day, DayDialogMode mode, int zone) {
    std::error_code ec;
    // Without a data folder the dialog does not open; only the information text is shown.
    if (!fs::is_directory(ws_.options.folders.data, ec)) {
      prompter_.info(kNoDatabaseForBalanceText);
      return;
    }
    const std::string profile = utf8ToCp1252(fs::path(ws_.options.FileName).filename().string());
    const THRMGenType& h = ws_.profile.header;
    // A temperature is passed only after a takeover and only when the header value is above -39. A
    // value of -40, for example, gives none.
    const std::optional<double> temperature =
        mode == DayDialogMode::AfterTakeover && h.AvgTemperature > -39 ? std::optional<double>(h.AvgTemperature)
                                                                        : std::nullopt;
    TFormWerteanp dialog(ws_.options, prompter_, day, mode, zone, profile, temperature, this);
    if (dialogHook_) dialogHook_(dialog);
    else dialog.exec();
  };

  TFormTourenDaten window(ws_, ws_.totals, prompter_, std::move(s), this);
  window.ShowPage(static_cast<TourDbPage>(page), withExchange);
  // Under the test hook the window is closed as accepted, so the steps after it run as they would
  // after a normal close.
  if (dialogHook_) {
    dialogHook_(window);
    window.done(QDialog::Accepted);
  } else {
    window.exec();
  }
  // The slot the window hands back becomes the position that the record commands step from.
  if (window.HandedSlot()) dbSlot_ = *window.HandedSlot();
  if (window.ProfileEdited() && ws_.options.Loaded) ws_.options.Changed = true;
  renewTitle();  // the window may have made another database current
  updateStatusFields();
  updateCommandStates();
}

// Opens the named database and keeps the name and totals that Open returns. It also sets the
// position one below kFirstTourSlot.
void TFormMain::openTourDatabase() {
  const OpenedDatabase opened = TourDbStore(ws_.options.folders).Open(ws_.options.personal.Dataname, true);
  ws_.options.personal.Dataname = opened.name;
  ws_.totals = opened.totals;
  dbSlot_ = kFirstTourSlot - 1;
}

// Quietly does nothing if the database file cannot be read. The navigator works from the stored
// tour count and the number of records in the file.
void TFormMain::stepDatabaseRecord(bool forward) {
  TourDbStore store(ws_.options.folders);
  TourDbFile file;
  if (store.Read(ws_.options.personal.Dataname, file) != TourDbReadStatus::Ok) return;
  const TourNavigator nav(ws_.totals.Count, file.RecordCount());
  NavStep step = forward ? nav.Next(dbSlot_) : nav.Previous(dbSlot_);
  // The record commands go round: past the last record comes the first again.
  if (step.end != NavEnd::None) step = forward ? nav.First(dbSlot_) : nav.Last(dbSlot_);
  // Loads only when the navigator says a record is to be read.
  if (step.read) loadDatabaseRecord(file, step.slot);
}

// The slot becomes current before the profile is looked up. It stays current even if the file is
// missing or the user declines to save the open changes.
void TFormMain::loadDatabaseRecord(const TourDbFile& file, int slot) {
  if (!file.HasSlot(slot)) return;
  dbSlot_ = slot;
  // Record names are stored in CP1252 and are converted to UTF-8 before the profile folder is
  // searched without regard to case.
  const std::string profile = cp1252ToUtf8(file.Record(slot).ProfileFile);
  const auto path = FindInFolderIgnoringCase(ws_.options.folders.profile, profile);
  if (!path) {
    prompter_.error(kMissingProfile);
    return;
  }
  if (AskToSaveChanges(ws_, prompter_)) loadFrom(*path, true);
}

void TFormMain::VorhergehenderDatensatz1Click() { stepDatabaseRecord(false); }

void TFormMain::NaechsterDatensatz1Click() { stepDatabaseRecord(true); }

// Asks for a position, offering the last text typed, and loads the record the navigator picks. A
// test can install askText beforehand; otherwise an input box is used.
void TFormMain::SpringeZurPosition1Click() {
  TourDbStore store(ws_.options.folders);
  TourDbFile file;
  if (store.Read(ws_.options.personal.Dataname, file) != TourDbReadStatus::Ok) return;
  const TourNavigator nav(ws_.totals.Count, file.RecordCount());
  // Either count at zero or below means there is nothing to jump to.
  if (ws_.totals.Count <= 0 || file.RecordCount() <= 0) return;
  if (!databaseHooks_.askText) {
    databaseHooks_.askText = [this](const std::string& title, const std::string& prompt,
                                    const std::string& offered) -> std::optional<std::string> {
      bool ok = false;
      const QString typed = QInputDialog::getText(this, QString::fromStdString(title), QString::fromStdString(prompt),
                                                  QLineEdit::Normal, QString::fromStdString(offered), &ok);
      if (!ok) return std::nullopt;
      return typed.toStdString();
    };
  }
  const auto typed = databaseHooks_.askText(kGotoTitle, nav.GoToPrompt(), lastPosition_);
  if (!typed) return;
  // The typed text is remembered even when the navigator then reads no record.
  lastPosition_ = *typed;
  const NavStep step = nav.GoTo(dbSlot_, *typed);
  if (step.read) loadDatabaseRecord(file, step.slot);
}

void TFormMain::DatensatzdateiAuswaehlen1Click() {
  TourDbStore store(ws_.options.folders);
  const std::vector<std::string> names = store.Databases().names;
  // With no databases listed, no choice is offered.
  if (names.empty()) return;
  if (!databaseHooks_.chooseDatabase) {
    databaseHooks_.chooseDatabase = [this](const std::vector<std::string>& list,
                                           const std::string& current) -> std::optional<std::string> {
      QStringList items;
      for (const std::string& n : list) items << QString::fromStdString(n);
      bool ok = false;
      // indexOf gives -1 when the current name is not in the list; clamping to 0 preselects the
      // first entry.
      const int at = std::max(0, static_cast<int>(items.indexOf(QString::fromStdString(current))));
      const QString chosen =
          QInputDialog::getItem(this, kChooseTitle, "aktueller &Datensatz", items, at, false, &ok);
      if (!ok) return std::nullopt;
      return chosen.toStdString();
    };
  }
  const auto chosen = databaseHooks_.chooseDatabase(names, ws_.options.personal.Dataname);
  // The answer must be one of the listed names. An installed hook can return anything, so other
  // text is ignored.
  if (!chosen || std::find(names.begin(), names.end(), *chosen) == names.end()) return;
  const OpenedDatabase opened = store.Open(*chosen, false);
  ws_.options.personal.Dataname = opened.name;
  ws_.totals = opened.totals;
  // As in openTourDatabase, the position goes back to one below the first tour slot for the newly
  // chosen database.
  dbSlot_ = kFirstTourSlot - 1;
  // Runs after Dataname holds the new name, so the user data is saved with it.
  ws_.users.SaveUser(false);
  renewTitle();
}

}  // namespace alt
