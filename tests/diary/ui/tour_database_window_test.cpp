/*
 * Drives the tour database window end to end against a temporary user tree. Every outside action
 * is an injected service that the fixture records: profile saves, profile loads, sent files, day
 * dialogs and day views, plus a fixed today of 3 July 2024. The tests create databases and take a
 * loaded profile over into them, delete and send from the sorted grid, and step through records in
 * the browser. They also export and import archives with a signature, and work the planner's days,
 * the day values dialog and the day entry view. What each call wrote is read back from disk
 * through TourDbStore or the year balance reader.
 */
#include <gtest/gtest.h>
#include <QPlainTextEdit>
#include <QDialogButtonBox>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "diary/diary_fixtures.h"
#include "diary/ui/day_entry_view.h"
#include "diary/ui/day_values_dialog.h"
#include "diary/ui/log_grid_model.h"
#include "diary/tour_takeover.h"
#include "diary/ui/tour_database_controls.h"
#include "diary/ui/tour_database_window.h"
#include "model/profile_file.h"
#include "model/profile_fixture.h"
#include "platform/atomic_file.h"
#include "platform/scripted_prompter.h"

namespace alt {
namespace {

namespace fs = std::filesystem;
using testing::MakeRecord;
using testing::readBytes;
using testing::UserTree;
using testing::writeBytes;

class TourDatabaseWindowTest : public ::testing::Test {
 protected:
  // The personal folder gets its own path under the temporary tree, because exports are written
  // there.
  TourDatabaseWindowTest() {
    ws = std::make_unique<Workspace>();
    ws->options.folders = tree.folders;
    ws->options.folders.personal = tree.tmp / "personal";
    // The save writes a real profile file under the loaded FileName and counts each call. This
    // shows that a takeover saved once and a refused one not at all.
    services.saveProfile = [this] {
      saves++;
      return writeFileAtomic(ws->options.folders.profile / ws->options.FileName,
                             BuildProfileFile(ws->profile, ProfileChart{}, 5));
    };
    // Loading only records the path and reports success.
    services.loadProfile = [this](const fs::path& p) {
      loaded.push_back(p);
      return true;
    };
    services.sendFile = [this](const fs::path& p) { sent.push_back(p); };
    // A fixed today keeps date-dependent results the same on every run.
    services.today = [] { return Date{2024, 7, 3}; };
    services.dayDialog = [this](const DayRef& d, DayDialogMode m, int zone) { dialogs.push_back({d, m, zone}); };
    services.dayView = [this](const DayRef& d) { views.push_back(d); };
  }

  // Each call builds a fresh window, which reads the database and workspace as they stand at that
  // moment.
  std::unique_ptr<TFormTourenDaten> open() {
    return std::make_unique<TFormTourenDaten>(*ws, totals, prompter, services);
  }

  // A loaded profile as the main window holds it.
  void loadTour(const std::string& file, const std::string& name, const std::string& date = "03.07.2024") {
    auto p = testing::MakeProfile({{0, 400, "10:00:00", 120, 20}, {20, 700, "11:00:00", 140, 25}});
    // The header fields set below feed the takeover form and the day entry view.
    ws->profile = std::move(*p);
    THRMGenType& h = ws->profile.header;
    h.TourName = name;
    h.TourDate = date;
    h.TotalTime = "01:30:00";
    h.RidingTime = "01:20:00";
    h.TotalDistance = 40.5;
    h.Climb = 300;
    h.AvgPulse = 130;
    h.NetAvgSpeed = 23.5;
    // Loaded and FileName mark the profile as held by the main window; FileName is also where
    // saveProfile writes.
    ws->options.Loaded = true;
    ws->options.FileName = file;
  }

  // Reads a database afresh from disk and fails the test unless the read succeeds.
  TourDbFile file(const std::string& db) {
    TourDbFile f;
    EXPECT_EQ(TourDbStore(tree.folders).Read(db, f), TourDbReadStatus::Ok);
    return f;
  }

  struct DialogCall {
    DayRef day;
    DayDialogMode mode;
    int zone;
  };

  UserTree tree;
  std::unique_ptr<Workspace> ws;
  TTotType totals;
  ScriptedPrompter prompter;
  TourDbWindowServices services;
  int saves = 0;
  std::vector<fs::path> loaded, sent;
  std::vector<DialogCall> dialogs;
  std::vector<DayRef> views;
};

TEST_F(TourDatabaseWindowTest, ANewDatabaseBecomesCurrentAndATakeoverFillsIt) {
  auto w = open();
  EXPECT_EQ(w->PositionText(), "0/0");
  w->NeueDatensatzdateiClick("ab");
  // A name needs at least 3 characters, so nothing is created for "ab".
  EXPECT_EQ(prompter.lastText(), "\rDateiname muß mindestens 3 Zeichen enthalten!");
  w->NeueDatensatzdateiClick("Touren");
  // The .dat extension is added, and the new file becomes the current database.
  EXPECT_EQ(w->CurrentDatabase(), "Touren.dat");
  EXPECT_EQ(ws->options.personal.Dataname, "Touren.dat");
  EXPECT_EQ(w->findChild<QLineEdit*>("totCount")->text(), "0/0");

  loadTour("See.alp", "Seerunde");
  w->FillTakeoverForm();
  EXPECT_EQ(w->findChild<QLineEdit*>("tourName")->text(), "Seerunde");
  w->findChild<QLineEdit*>("tourName")->setText("Seerunde am Abend");
  // The takeover saves the profile, appends the record at slot 2 and updates the totals. It also
  // blocks a second takeover and opens the day dialog for the tour date.
  w->UebernehmenClick();
  EXPECT_EQ(saves, 1);
  const TourDbFile f = file("Touren.dat");
  ASSERT_EQ(f.RecordCount(), 1);
  EXPECT_EQ(f.Record(2).TourName, "Seerunde am Abend");
  EXPECT_EQ(f.Record(2).ProfileFile, "See.alp");
  EXPECT_EQ(w->findChild<QLineEdit*>("totCount")->text(), "1");
  EXPECT_EQ(w->findChild<QLineEdit*>("totDistance")->text(), "40,50");
  EXPECT_FALSE(w->findChild<QPushButton*>("takeover")->isEnabled());
  EXPECT_FALSE(w->TakeoverEnabled());
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].mode, DayDialogMode::AfterTakeover);
  // Cell 188 is the planner cell of 3 July, the tour date.
  EXPECT_EQ(dialogs[0].day.cell, 188);
  // The takeover also enters the tour into the 2024 year balance.
  EXPECT_TRUE(fs::exists(tree.folders.statistics / "B2024.dat"));
  EXPECT_EQ(w->LogModel().rowCount(), 1);

  // Another database lets the same profile in again.
  w->NeueDatensatzdateiClick("Alpen");
  // Takeover is tracked per database: the same profile may go into Alpen, but Touren already has
  // it.
  EXPECT_TRUE(w->TakeoverEnabled());
  w->DatabaseChosen("Touren.dat");
  EXPECT_FALSE(w->TakeoverEnabled());
}

TEST_F(TourDatabaseWindowTest, ATakeoverWithoutTourNameWritesNothing) {
  auto w = open();
  w->NeueDatensatzdateiClick("Touren");
  loadTour("See.alp", "");
  w->FillTakeoverForm();
  // The file's bytes before the attempt, compared afterwards to show nothing was written.
  const std::string before = readBytes(tree.db("Touren.dat"));
  w->UebernehmenClick();
  EXPECT_EQ(prompter.lastText(), "Das Feld Tourname muß einen Text enthalten!");
  EXPECT_EQ(saves, 0);
  EXPECT_EQ(readBytes(tree.db("Touren.dat")), before);
  EXPECT_FALSE(fs::exists(tree.folders.statistics / "B2024.dat"));
}

TEST_F(TourDatabaseWindowTest, DeletesFromTheSortedGridRemoveTheChosenTours) {
  TourDbStore store(tree.folders);
  ASSERT_TRUE(store.Create("Touren").ok);
  ws->options.personal.Dataname = "Touren.dat";
  for (const char* n : {"D", "B", "A", "C", "E"}) {
    const TourRecord r = MakeRecord(n, std::string(n) + ".alp", 1, "01:00:00");
    ASSERT_TRUE(store.Append("Touren.dat", r, FiguresOf(r), totals).ok);
  }
  auto w = open();
  LogGridModel& model = w->LogModel();
  // Sorting shows A first, while the file order stays D, B, A, C, E.
  model.sort(kColTourName, Qt::AscendingOrder);
  ASSERT_EQ(model.data(model.index(0, kColTourName), Qt::DisplayRole).toString(), "A");
  prompter.answers = {BtnYes, BtnYes};
  w->LogviewLoeschenClick(0);  // A
  // Row 0 is looked up in the grid as rebuilt after the first delete, so the second call removes
  // B, not the record second in the file.
  w->LogviewLoeschenClick(0);  // then B, in the rebuilt grid
  std::vector<std::string> left;
  for (const TourRecord& r : file("Touren.dat").Records()) left.push_back(r.TourName);
  // The remaining records keep their file order.
  EXPECT_EQ(left, (std::vector<std::string>{"D", "C", "E"}));
  EXPECT_EQ(model.rowCount(), 3);
  EXPECT_EQ(model.data(model.index(0, kColTourName), Qt::DisplayRole).toString(), "C");
  // Deleting also updates the totals the window was given.
  EXPECT_EQ(totals.Count, 3);

  prompter.answers = {BtnNo};
  // A No answer leaves the file as it is.
  w->LogviewLoeschenClick(0);
  EXPECT_EQ(file("Touren.dat").RecordCount(), 3);

  // Row 0 is now C, and without C.alp in the profile folder nothing reaches sendFile.
  w->LogviewSendenClick(0);  // C has no profile file: nothing is sent
  EXPECT_TRUE(sent.empty());
  writeBytes(tree.folders.profile / "C.alp", "x");
  w->LogviewSendenClick(0);
  EXPECT_EQ(sent, (std::vector<fs::path>{tree.folders.profile / "C.alp"}));
  w->ListeSichernClick();
  const std::string list = readBytes(tree.folders.data / "Touren.txt");
  // The list goes to the data folder beside the database, with tab-separated columns and lines
  // ending in a carriage return. The heading Höhe is written with one byte per character.
  EXPECT_EQ(list.substr(0, list.find('\r')), "Tourname\tDatei\tDatensatz\tDatum\tDauer\tS\tK\tDistanz\tH\xF6he\tAuf\tAb\tAVT\tMAXT\tAVP\tMAXP\tlfd");
}

TEST_F(TourDatabaseWindowTest, TheBrowserStepsThroughTheRecords) {
  TourDbStore store(tree.folders);
  ASSERT_TRUE(store.Create("Touren").ok);
  ws->options.personal.Dataname = "Touren.dat";
  for (const char* n : {"A", "B", "C"}) {
    const TourRecord r = MakeRecord(n, std::string(n) + ".alp", 1, "01:00:00");
    ASSERT_TRUE(store.Append("Touren.dat", r, FiguresOf(r), totals).ok);
  }
  auto w = open();
  // The browser opens on the first record.
  EXPECT_EQ(w->PositionText(), "1/3");
  w->PreviousClick();
  // At the first record, Previous stays put and shows this message.
  EXPECT_EQ(prompter.lastText(), "\rErster Tourdatensatz erreicht!");
  w->NextClick();
  w->NextClick();
  EXPECT_EQ(w->PositionText(), "3/3");
  EXPECT_EQ(w->findChild<QLineEdit*>("bName")->text(), "C");
  w->NextClick();
  EXPECT_EQ(prompter.lastText(), "\rLetzter Tourendatensatz erreicht!");
  // Going to 2 shows B, held in slot 3.
  w->GoToClick("2");
  EXPECT_EQ(w->findChild<QLineEdit*>("bName")->text(), "B");
  w->findChild<QLineEdit*>("bName")->setText("Bergtour");
  w->findChild<QLineEdit*>("bClimb")->setText("900");
  prompter.answers = {BtnYes};
  w->BrowserAendernClick();
  EXPECT_EQ(file("Touren.dat").Record(3).TourName, "Bergtour");
  // Changing a record recomputes the header totals from the edited climb.
  EXPECT_EQ(file("Touren.dat").Header().Climb, 900);

  writeBytes(tree.folders.profile / "B.alp", "x");
  w->BrowserLadenClick();
  // Loading hands the shown record's profile path to the loadProfile service.
  EXPECT_EQ(loaded, (std::vector<fs::path>{tree.folders.profile / "B.alp"}));

  ExtendedBounds b;
  // A lower climb bound of 500 lets only the edited record through.
  b.bounds[2 * kSearchClimb] = "500";
  w->ESucheClick(b);
  ASSERT_EQ(w->Hits().size(), 1u);
  EXPECT_EQ(w->Hits()[0].profileFile, "B.alp");

  prompter.answers = {BtnYes};
  w->BrowserDeleteClick();
  EXPECT_EQ(file("Touren.dat").RecordCount(), 2);
  // After deleting, the browser returns to the first of the two remaining records.
  EXPECT_EQ(w->PositionText(), "1/2");
}

TEST_F(TourDatabaseWindowTest, SignatureCarriesTheChosenPicture) {
  const fs::path picture = tree.tmp / "autor.jpg";
  int chooserCalls = 0;
  // The hook fills author, e-mail, date and region in the first four line edits and sets the
  // comment text. It then presses the picture button, which calls the chooser, and confirms.
  const std::optional<Signature> s = AskSignature(
      nullptr, prompter,
      [&](QDialog& d) {
        const auto edits = d.findChildren<QLineEdit*>();
        ASSERT_GE(edits.size(), 5);
        const char* texts[] = {"A", "a@example.org", "03.07.2024", "See"};
        for (int i = 0; i < 4; ++i) edits[i]->setText(texts[i]);
        d.findChild<QPlainTextEdit*>()->setPlainText("eine Tour");
        d.findChild<QPushButton*>("signaturePictureButton")->click();
        EXPECT_EQ(d.findChild<QLineEdit*>("signaturePicture")->text().toStdString(), picture.string());
        d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
      },
      [&] {
        ++chooserCalls;
        return std::optional<fs::path>(picture);
      });
  ASSERT_TRUE(s);
  // The chooser runs once, only from the button.
  EXPECT_EQ(chooserCalls, 1);
  EXPECT_EQ(s->picture, picture);
  EXPECT_EQ(s->author, "A");
}

TEST_F(TourDatabaseWindowTest, ADatabaseTravelsAsAnArchive) {
  TourDbStore store(tree.folders);
  ASSERT_TRUE(store.Create("Touren").ok);
  ws->options.personal.Dataname = "Touren.dat";
  const TourRecord r = MakeRecord("See", "See.alp", 40, "01:30:00");
  ASSERT_TRUE(store.Append("Touren.dat", r, FiguresOf(r), totals).ok);
  writeBytes(tree.folders.profile / "See.alp", "profile");
  auto w = open();
  Signature s;
  s.author = "A";
  s.email = "a@example.org";
  s.date = "03.07.2024";
  s.region = "See";
  s.comments = {"eine Tour"};
  // The archive is written to Exporte in the personal folder, named after the database with .zip,
  // and handed to sendFile.
  w->ExportClick("Touren.dat", false, s, true);
  const fs::path archive = ws->options.folders.personal / "Exporte" / "Touren.zip";
  ASSERT_TRUE(fs::exists(archive)) << prompter.lastText();
  EXPECT_EQ(prompter.lastText(), "Dateien hinzugefügt = 3");
  EXPECT_EQ(sent, (std::vector<fs::path>{archive}));
  prompter.answers = {BtnAbort};
  w->ExportClick("Touren.dat", false, s, false);
  // A second export finds the archive and asks before overwriting.
  EXPECT_EQ(prompter.lastText(), "\rTouren.zip existiert bereits! Überschreiben?");

  // A second user's tree and window import the archive; fileAnswers supplies the chosen archive
  // path.
  UserTree other("Anna");
  auto ws2 = std::make_unique<Workspace>();
  ws2->options.folders = other.folders;
  ws2->options.folders.personal = other.tmp / "personal";
  TTotType totals2;
  ScriptedPrompter prompter2;
  TFormTourenDaten w2(*ws2, totals2, prompter2, services);
  prompter2.fileAnswers = {archive.string()};
  w2.ImportierenClick();
  EXPECT_EQ(prompter2.lastText(), "Dateien extrahiert = 3");
  EXPECT_EQ(w2.DatabaseNames(), (std::vector<std::string>{"Touren.dat"}));
  EXPECT_EQ(w2.CurrentDatabase(), "Touren.dat");
  // The imported profile is stored under a new name, I37See.alp, in the other user's profile
  // folder.
  EXPECT_EQ(readBytes(other.folders.profile / "I37See.alp"), "profile");
  // The import adds the record to the importing user's totals.
  EXPECT_EQ(totals2.Count, 1);
  prompter2.fileAnswers = {archive.string()};
  w2.SignaturEinsehenClick();
  // The signature's comment is read back from the archive.
  EXPECT_NE(prompter2.lastText().find("eine Tour"), std::string::npos);
}

TEST_F(TourDatabaseWindowTest, TheDayCommandsOfThePlanner) {
  auto w = open();
  w->ShowYear(2024, TourKind::Bike);
  // DayCell(7, 3) is the cell of 3 July.
  const int cell = *DayCell(7, 3);
  w->DayMenu(cell, "Zone3");  // an empty day: the dialog in mode 0 with the zone's value
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].mode, DayDialogMode::ZoneClick);
  // 174 is the value that Zone3 hands to the dialog.
  EXPECT_EQ(dialogs[0].zone, 174);

  TourDayInput t;
  t.date = "03.07.2024";
  t.comment = "Lauf";
  t.profileFile = "Dummy";
  t.duration = "00:45:00";
  t.zonePulse = 100;
  t.avgPulse = "100";
  // EnterTour writes a day entry for 3 July into the 2024 year balance; its zonePulse of 100 is
  // what the menu replaces.
  ASSERT_TRUE(EnterTour(tree.folders, t, prompter).ok());
  w->DayMenu(cell, "Zone3");
  // The year is shown again so the changed balance is read from disk.
  w->ShowYear(2024, TourKind::Bike);
  // With an entry present, Zone3 writes its value 174 into the day directly.
  EXPECT_EQ(w->ShownYear().Days[cell].ZonePulse, 174);

  prompter.answers = {BtnCancel};
  w->DayMenu(cell, "Eintrag löschen");
  // Cancel keeps the entry.
  EXPECT_TRUE(w->ShownYear().Days[cell].HasEntry());
  prompter.answers = {BtnOk};
  w->DayMenu(cell, "Eintrag löschen");
  EXPECT_FALSE(w->ShownYear().Days[cell].HasEntry());
  EXPECT_EQ(prompter.lastText(), "Löschen von (03.07.2024)\rSoll der gewählte Tageseintrag wirklich gelöscht werden?");
  w->DayMenu(cell, "Eintrag einsehen");
  // Viewing hands the day to the dayView service once.
  EXPECT_EQ(views.size(), 1u);
}

TEST_F(TourDatabaseWindowTest, TheDayValuesDialogStoresTheDayAndTheLastValues) {
  ws->options.personal.LastDayWeight = 71.5;
  ws->options.personal.LastMood = 2;
  const DayRef day{TourKind::Hiking, 2024, *DayCell(1, 5)};
  // Details mode with zone 0, on 5 January of the 2024 hiking year.
  TFormWerteanp dialog(ws->options, prompter, day, DayDialogMode::Details, 0, "");
  EXPECT_EQ(dialog.windowTitle(), "Tagesdetails anlegen (05.01.2024)");
  DayValues v = dialog.Values();
  EXPECT_EQ(v.weight, 71.5);  // the last weight offered
  EXPECT_EQ(v.mood, 2);
  // A new details day starts with the comment Mood.
  EXPECT_EQ(v.comment, "Mood");
  v.weight = 70.2;
  v.restingPulse = 49;
  v.weather = 4;
  dialog.SetValues(v);
  // OK writes the day into W2024.dat, the 2024 hiking balance. It also copies the resting pulse
  // and weather into the personal options as the last values.
  ASSERT_TRUE(dialog.OkClick());
  YearBalanceFile f;
  ASSERT_EQ(ReadYearBalance(tree.folders.statistics / "W2024.dat", f), YearReadStatus::Ok);
  const DayEntry& d = f.record.Days[day.cell];
  // With zone 0 given, the day's zone pulse is stored as 65535.
  EXPECT_EQ(d.ZonePulse, 65535);
  EXPECT_FLOAT_EQ(d.Weight, 70.2f);
  EXPECT_EQ(d.Weather, 4);
  // A details-only day carries the profile name Dummy.
  EXPECT_EQ(d.ProfileFile, "Dummy");
  EXPECT_EQ(ws->options.personal.LastRestingHR, 49);
  EXPECT_EQ(ws->options.personal.LastWeather, 4);
}

TEST_F(TourDatabaseWindowTest, TheDayEntryViewShowsTheTourBehindTheDay) {
  loadTour("See.alp", "Seerunde");
  // The zone seconds add up to 4800 s, the 1:20:00 riding time.
  ws->profile.ZoneSeconds = {1800, 600, 1200, 600, 600};
  ASSERT_TRUE(services.saveProfile());
  TourDayInput t = DayInputFromProfile(ws->profile.header, "See.alp", TourKind::Bike);
  // DayInputFromProfile builds the day entry from the profile header, so the view can find See.alp
  // again.
  ASSERT_TRUE(EnterTour(tree.folders, t, prompter).ok());
  const DayRef day{TourKind::Bike, 2024, *DayCell(7, 3)};
  TFormbilanzeintrag view(ws->options, prompter, day);
  ASSERT_TRUE(view.Shown()) << prompter.lastText();
  EXPECT_EQ(view.FieldText("tourName"), "Seerunde");
  EXPECT_EQ(view.FieldText("duration"), "01:20:00 h");
  // 1800 of 4800 s is 37.5 %, shown rounded to 38.
  EXPECT_EQ(view.FieldText("zone1"), "00:30:00  (38 %)");  // 1800 of 4800 s
  // Overwriting the saved profile with other bytes makes the view unable to read it.
  writeBytes(tree.folders.profile / "See.alp", "not a profile");
  TFormbilanzeintrag broken(ws->options, prompter, day);
  EXPECT_FALSE(broken.Shown());
  EXPECT_EQ(prompter.lastText(), "Error-Code 2101: Unbekanntes Datenformat!");
}

}  // namespace
}  // namespace alt

namespace alt {
namespace {

TEST_F(TourDatabaseWindowTest, LeftFieldsDeriveWhatIsMissingAndTheIsbnIsChecked) {
  auto w = open();
  loadTour("See.alp", "Seerunde");
  ws->profile.header.TotalDistance = 0;
  w->FillTakeoverForm();
  w->findChild<QLineEdit*>("avgSpeed")->setText("24");
  w->SpeedLeft();  // 1:20:00 net at 24 km/h
  // With TotalDistance at 0, leaving the speed field fills the distance: 24 km/h over 1 h 20 min
  // is 32 km.
  EXPECT_EQ(w->findChild<QLineEdit*>("distance")->text(), "32,00");
  w->findChild<QLineEdit*>("avgSpeed")->setText("0");
  w->findChild<QLineEdit*>("distance")->setText("40");
  w->DistanceLeft();
  // Leaving the distance with speed 0 fills the speed: 40 km over 4/3 h is 30 km/h.
  EXPECT_EQ(w->findChild<QLineEdit*>("avgSpeed")->text(), "30,00");

  w->findChild<QLineEdit*>("mapName")->setText("Allgäu Nord");
  w->findChild<QLineEdit*>("mapIsbn")->setText("0-306-40615-3");
  // The ISBN-10 check digit of 0-306-40615 is 2, so an ending of 3 is rejected with this message.
  EXPECT_FALSE(w->IsbnLeft());
  EXPECT_EQ(prompter.lastText(), "\rUngültige ISBN-Nummer!");
  w->findChild<QLineEdit*>("mapIsbn")->setText("0-306-40615-2");
  EXPECT_TRUE(w->IsbnLeft());
  // A valid ISBN is written into the loaded profile's header.
  EXPECT_EQ(ws->profile.header.MapIsbn, "0-306-40615-2");
}

}  // namespace
}  // namespace alt
