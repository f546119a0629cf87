// The "Date&nbank" menu of the main window: the tour database window opened on its pages with the
// main window's services, and the record commands stepping through the current database.
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTabWidget>

#include "diary/tour_database.h"
#include "diary/ui/day_values_dialog.h"
#include "diary/ui/tour_database_window.h"
#include "diary/year_balance_file.h"
#include "main_window_fixture.h"

namespace alt {
namespace {

using testing::MainWindowFixture;
namespace fs = std::filesystem;

// Opens the main window without a tour, so each test loads its own tours or databases.
class MainWindowDatabase : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    open();
  }

  // A database "Touren.dat" made current, its records naming the given profile files.
  void makeDatabase(const std::vector<std::string>& profiles) {
    // Creates Touren, appends one record per profile name with a fixed date and a one-hour
    // duration, accumulating totals across appends. It then answers the database choice with the
    // first name and runs the select-database command to make it current.
    TourDbStore store(ws.options.folders);
    ASSERT_TRUE(store.Create("Touren").ok);
    TTotType totals;
    for (const std::string& p : profiles) {
      TourRecord r;
      r.TourName = "Tour " + p;
      r.ProfileFile = p;
      r.TourDate = "03.07.2024";
      r.Duration = "01:00:00";
      TourFigures f;
      f.Duration = r.Duration;
      ASSERT_TRUE(store.Append("Touren.dat", r, f, totals).ok);
    }
    window->databaseHooks().chooseDatabase = [](const std::vector<std::string>& names, const std::string&) {
      return std::optional<std::string>(names.front());
    };
    window->DatensatzdateiAuswaehlen1Click();
  }

  int databasePage = -1;
};

TEST_F(MainWindowDatabase, MenuOpensTheWindowOnThePageOfItsCommand) {
  struct Case {
    const char* action;
    int page;
    bool exchangeOffered;
  } cases[] = {{"Tourendaten1", kPageTourData, true}, {"Karte1", kPageMap, false},
               {"Gesamtdaten1", kPageTotals, true},   {"TourenBrowser1", kPageBrowser, true},
               {"Logview1", kPageLogview, true},      {"Jahresbilanz1", kPageYear, true},
               {"DatensatzImportExport1", kPageExchange, true}};
  // Each command opens the same "Datenbank" dialog on its own page. Only the map command hides the
  // exchange page.
  for (const Case& c : cases) {
    QString title;
    int page = -1;
    bool exchange = false;
    window->setDialogHook([&](QDialog& d) {
      title = d.windowTitle();
      auto* pages = d.findChild<QTabWidget*>("pages");
      page = pages->currentIndex();
      exchange = pages->isTabVisible(kPageExchange);
    });
    ASSERT_NE(action(c.action), nullptr) << c.action;
    action(c.action)->trigger();
    EXPECT_EQ(title, "Datenbank") << c.action;
    EXPECT_EQ(page, c.page) << c.action;
    EXPECT_EQ(exchange, c.exchangeOffered) << c.action;
  }
}

TEST_F(MainWindowDatabase, DemoTourTakenOverFromTheMenu) {
  const fs::path demo = writeDemo();
  ASSERT_TRUE(window->loadFrom(demo, true)) << prompter.lastText();
  makeDatabase({});
  const std::string date = ws.profile.header.TourDate;
  std::vector<QString> dialogs;
  // The overwrite question is answered in advance with yes, since the saved profile's file already
  // exists.
  prompter.answers.push_back(BtnYes);  // the saved profile's file exists: overwrite it
  window->setDialogHook([&](QDialog& d) {
    dialogs.push_back(d.objectName());
    if (auto* db = dynamic_cast<TFormTourenDaten*>(&d)) {
      db->findChild<QLineEdit*>("tourName")->setText("Demo-Runde");
      // Taking over the tour as a bike tour opens a second dialog, the day values dialog, through
      // the same hook.
      db->UebernehmenClick(TourKind::Bike);
    }
  });
  action("Tourendaten1")->trigger();

  // The takeover opened the day values dialog for the tour's day through the same hook.
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[0], "TFormTourenDaten");
  EXPECT_EQ(dialogs[1], "TFormWerteanp");

  TourDbFile file;
  ASSERT_EQ(TourDbStore(ws.options.folders).Read("Touren.dat", file), TourDbReadStatus::Ok);
  ASSERT_EQ(file.RecordCount(), 1);
  EXPECT_EQ(file.Record(kFirstTourSlot).TourName, "Demo-Runde");
  EXPECT_EQ(file.Record(kFirstTourSlot).ProfileFile, "Demo.alp");
  // The workspace's totals are the header the takeover wrote.
  EXPECT_EQ(ws.totals, TotalsFromHeader(file.Header()));
  EXPECT_EQ(ws.totals.Count, 1);
  EXPECT_NEAR(ws.totals.Distance, ws.profile.header.TotalDistance, 0.01);
  EXPECT_EQ(ws.profile.header.TourName, "Demo-Runde");
  EXPECT_FALSE(ws.options.Changed);  // saved by the takeover

  // DayOf turns the tour date into a year and a day cell. The year balance file for that year must
  // name Demo.alp in that cell.
  const auto day = DayOf(date, TourKind::Bike);
  ASSERT_TRUE(day);
  YearBalanceFile year;
  ASSERT_EQ(ReadYearBalance(YearBalancePath(ws.options.folders, TourKind::Bike, day->year), year), YearReadStatus::Ok);
  EXPECT_EQ(year.record.Days[day->cell].ProfileFile, "Demo.alp");
}

TEST_F(MainWindowDatabase, EditedFormMarksTheProfileChanged) {
  ASSERT_TRUE(window->loadFrom(writeDemo(), true)) << prompter.lastText();
  ASSERT_FALSE(ws.options.Changed);
  window->setDialogHook([&](QDialog& d) {
    auto* name = d.findChild<QLineEdit*>("tourName");
    name->setText("Neuer Name");
    // setText alone does not emit textEdited, so both signals are emitted by hand to look like
    // typing in the field.
    emit name->textEdited("Neuer Name");
    emit name->editingFinished();
  });
  action("Tourendaten1")->trigger();
  EXPECT_TRUE(ws.options.Changed);
  EXPECT_EQ(ws.profile.header.TourName, "Neuer Name");

  // Only opening and closing changes nothing.
  ASSERT_TRUE(window->loadFrom(writeDemo("Zweite.alp"), true)) << prompter.lastText();
  // An empty hook opens and closes the dialog untouched, which must leave Changed false.
  window->setDialogHook([](QDialog&) {});
  action("Tourendaten1")->trigger();
  EXPECT_FALSE(ws.options.Changed);
}

TEST_F(MainWindowDatabase, RecordCommandsGoRoundTheDatabase) {
  // Each record's profile file is written with 30 points, so loading it succeeds.
  for (const char* name : {"A.alp", "B.alp", "C.alp"}) writeTour(name, 30);
  makeDatabase({"A.alp", "B.alp", "C.alp"});
  ASSERT_EQ(ws.totals.Count, 3);
  struct Step {
    const char* action;
    const char* loaded;
  } steps[] = {{"NaechsterDatensatz1", "A.alp"},       {"NaechsterDatensatz1", "B.alp"},
               {"NaechsterDatensatz1", "C.alp"},       {"NaechsterDatensatz1", "A.alp"},
               {"VorhergehenderDatensatz1", "C.alp"}, {"VorhergehenderDatensatz1", "B.alp"}};
  for (const Step& s : steps) {
    action(s.action)->trigger();
    EXPECT_EQ(ws.options.FileName, s.loaded) << s.action;
  }
  // Going round the ends shows none of the browser's end messages.
  for (const auto& m : prompter.messages) EXPECT_EQ(m.text.find("erreicht"), std::string::npos) << m.text;

  // Alt+Right is the same command.
  window->runKeyCommand(KeyCommandId::NextRecord);
  EXPECT_EQ(ws.options.FileName, "C.alp");
}

TEST_F(MainWindowDatabase, JumpLoadsTheRecordTyped) {
  for (const char* name : {"A.alp", "B.alp", "C.alp"}) writeTour(name, 30);
  makeDatabase({"A.alp", "B.alp", "C.alp"});
  std::string prompt, offered;
  // The answers are used in order: a valid number, a non-number and one beyond the record count.
  std::vector<std::string> typed = {"2", "x", "99"};
  window->databaseHooks().askText = [&](const std::string&, const std::string& p, const std::string& o) {
    prompt = p;
    offered = o;
    std::string t = typed.front();
    typed.erase(typed.begin());
    return std::optional<std::string>(t);
  };
  action("SpringeZurPosition1")->trigger();
  // The prompt names the range 1 to the record count, here 3.
  EXPECT_EQ(prompt, "Position eingeben (1...3)");
  EXPECT_EQ(ws.options.FileName, "B.alp");
  action("SpringeZurPosition1")->trigger();  // no number: stays
  EXPECT_EQ(offered, "2");                    // the last number is offered again
  EXPECT_EQ(ws.options.FileName, "B.alp");
  // 99 exceeds the count of 3, so the last record loads.
  action("SpringeZurPosition1")->trigger();  // beyond the count: the last record
  EXPECT_EQ(ws.options.FileName, "C.alp");
}

TEST_F(MainWindowDatabase, BrowserPositionIsHandedToTheRecordCommands) {
  for (const char* name : {"A.alp", "B.alp", "C.alp"}) writeTour(name, 30);
  makeDatabase({"A.alp", "B.alp", "C.alp"});
  window->setDialogHook([](QDialog& d) {
    // A reference dynamic_cast throws std::bad_cast if the dialog is not a TFormTourenDaten.
    auto& db = dynamic_cast<TFormTourenDaten&>(d);
    db.NextClick();  // record 2
  });
  action("TourenBrowser1")->trigger();
  // The browser's slot 3 is handed back to the window, so the next-record command then loads
  // C.alp.
  EXPECT_EQ(window->databaseSlot(), 3);
  action("NaechsterDatensatz1")->trigger();
  EXPECT_EQ(ws.options.FileName, "C.alp");
}

TEST_F(MainWindowDatabase, StartOpensTheFirstDatabaseWhenNoneIsCurrent) {
  makeDatabase({"A.alp", "B.alp"});
  // Clearing the current name and totals makes openTourDatabase choose Touren.dat and rebuild the
  // totals: two records of one hour give 2:00:00.
  ws.options.personal.Dataname = "";
  ws.totals = TTotType{};
  window->openTourDatabase();
  EXPECT_EQ(ws.options.personal.Dataname, "Touren.dat");
  EXPECT_EQ(ws.totals.Count, 2);
  EXPECT_EQ(ws.totals.Duration, "2:00:00");
  action("NaechsterDatensatz1")->trigger();  // from before the first record
  // The database names A.alp and B.alp, but those files were never written here, so nothing loads
  // and the prompter reports the missing file.
  EXPECT_FALSE(ws.options.Loaded);  // the profiles were never written: nothing loaded
  EXPECT_EQ(prompter.lastText(), "\rDie Profildatei ist nicht vorhanden.");
}

TEST_F(MainWindowDatabase, ColumnLayoutKeptBetweenOpenings) {
  // Only three widths are stored. The grid has 16 columns, so the rest take the default 64, and
  // the resized last column is saved as 120.
  store->writeText("", "Cells", "100,90,80");
  store->writeInt("", "CellsSort", 0);
  int first = 0, second = 0, last = 0;
  window->setDialogHook([&](QDialog& d) {
    auto* grid = d.findChild<QTableView*>("grid");
    first = grid->horizontalHeader()->sectionSize(0);
    second = grid->horizontalHeader()->sectionSize(1);
    last = grid->horizontalHeader()->sectionSize(15);
    grid->horizontalHeader()->resizeSection(15, 120);
  });
  action("Logview1")->trigger();
  EXPECT_EQ(first, 100);
  EXPECT_EQ(second, 90);
  EXPECT_EQ(last, 64);  // widths the setting lacks take the default
  EXPECT_EQ(store->read("", "Cells"), "100,90,80,64,64,64,64,64,64,64,64,64,64,64,64,120");
  EXPECT_EQ(store->read("", "CellsSort"), "0");
}

}  // namespace
}  // namespace alt
