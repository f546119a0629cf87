// The device commands of the main window against the device libraries, loaded by file name from
// the program folder, and the simulated ZEL computer on a pseudo-terminal.
#include <QHeaderView>
#include <QMimeData>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <stdlib.h>

#include "devices/device_test_support.h"
#include "devices/ui/device_dialog.h"
#include "devices/ui/zel_raw_window.h"
#include "devices/ui/xt_raw_window.h"
#include "main_window_fixture.h"
#include "shell/ui/chart_view.h"
// The XT test helpers name the library they load; here it is the one the program folder links to.
#define ALTIMARA_XT_LIBRARY DEVICE_LIBRARY_DIR "/libVelmoXTImport.so"
#include "xtimport/xt_test_support.h"
#include "xtimport/xt_tours.h"

namespace alt::testing {
namespace {

// Adds a log of the device-library calls to the base fixture, plus helpers that put libraries into
// the program folder and open a saved two-tour dump.
class MainWindowDevices : public MainWindowFixture {
 protected:
  // Points the library log at calls.log in the temporary root before each test. Tests read it with
  // ReadFile to check the arguments a library call received, and check that it is absent to show
  // that no library was called.
  void SetUp() override {
    MainWindowFixture::SetUp();
    log = root / "calls.log";
    setenv("VELMO_IMPORT_LOG", log.c_str(), 1);
  }
  void TearDown() override {
    // Both variables are cleared before the base TearDown removes the root, so the next test does
    // not inherit this one's log or port path.
    unsetenv("VELMO_IMPORT_LOG");
    unsetenv("VELMO_IMPORT_COM3");
    MainWindowFixture::TearDown();
  }
  // Links each named library from DEVICE_LIBRARY_DIR into root/program, the folder handed to the
  // window as its program folder. A library that is not linked is absent there, which the tests
  // use to hide menu entries or to force the load error.
  void linkLibraries(std::initializer_list<const char*> names) {
    for (const char* name : names) fs::create_symlink(fs::path(DEVICE_LIBRARY_DIR) / name, root / "program" / name);
  }
  // "ddmmyy.alp" of a row's "DD.MM.YYYY".
  static std::string DateName(const std::string& date) {
    // Takes characters 0–1, 3–4 and 8–9, so "05.06.2007" gives "050607.alp". This relies on a
    // two-digit day and month and a four-digit year.
    return date.substr(0, 2) + date.substr(3, 2) + date.substr(8, 2) + ".alp";
  }

  // The raw-data window on a saved dump of two tours; null when it did not open.
  TFormZelRo* showTwoTourDump(TFormMain& w) {
    const fs::path dump = root / "saved.dat";
    std::ofstream(dump, std::ios::binary) << TwoTourZel5Dump();
    // ShowZelRawData returns false when the dump cannot be shown, and then nullptr is returned
    // instead of whatever window is current.
    return w.ShowZelRawData(dump) ? w.zelRawWindow() : nullptr;
  }

  // The calls.log path, set in SetUp and read after a command has run.
  fs::path log;
};

// Runs the whole path: the family question, the transfer from the simulated computer through the
// linked library, the raw-data window, and a tour taken from it into the chart.
TEST_F(MainWindowDevices, InterfaceEinlesenRunsFromTheCommandToATourInTheChart) {
  linkLibraries({"libVelmoImport.so"});
  SimulatedZel computer(TwoTourZel5Dump());
  // The port chosen below, COM3, is given the pseudo-terminal path of the simulated computer
  // through this variable.
  setenv("VELMO_IMPORT_COM3", computer.path().c_str(), 1);
  TFormMain& w = open();
  ws.options.COM = "COM3";
  ws.options.HMode = 3;
  ws.options.CDev = 0;
  ws.options.HBaud = 9600;
  DeviceFamily preset = DeviceFamily::XT;
  // Records the family the dialog opens with, then switches it to Zel5 and accepts. ASSERT inside
  // a lambda only leaves the lambda, so a wrong dialog fails the test while the trigger still
  // returns.
  w.setDialogHook([&](QDialog& d) {
    auto* dialog = qobject_cast<TFDevice*>(&d);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Übertragungsmodus");
    preset = dialog->family();
    dialog->setFamily(DeviceFamily::Zel5);
    dialog->accept();
  });
  action("InterfaceEinlesen1")->trigger();
  // The dialog opened on Zel4 while CDev was 0. After Zel5 was chosen, CDev reads 1.
  EXPECT_EQ(preset, DeviceFamily::Zel4);
  EXPECT_EQ(ws.options.CDev, 1);
  // The log is matched by substrings with a space on each side, so port=3 cannot match port=30 and
  // the nzel value cannot match a longer number.
  EXPECT_NE(ReadFile(log).find(" port=3 nzel=" + std::to_string(ws.options.NZel) + " "), std::string::npos);
  EXPECT_NE(ReadFile(log).find(" mode=406 one=1 kind=1 baud=9600 -> 1"), std::string::npos);
  // The transferred data is written to Connect.dat in the personal folder's Connect subfolder, and
  // that file becomes the current raw file.
  EXPECT_EQ(w.currentRawFile(), ws.options.folders.personal / "Connect" / "Connect.dat");

  TFormZelRo* raw = w.zelRawWindow();
  ASSERT_NE(raw, nullptr);
  EXPECT_TRUE(raw->isVisible());
  ASSERT_EQ(raw->rows().size(), 2u);
  // Row numbers are right-aligned in three characters, so row 1 reads "  1".
  EXPECT_EQ(raw->model()->item(0, 0)->text(), "  1");
  EXPECT_EQ(raw->totals()->item(0, 0)->text(), "Zel5");
  // The transfer only shows the raw window; no tour is loaded until Return is pressed on a row.
  EXPECT_FALSE(ws.options.Loaded);

  raw->selectRow(1);
  KeyClick(raw->list(), Qt::Key_Return);
  ASSERT_TRUE(ws.options.Loaded);
  const std::string name = DateName(raw->rows()[1].date);
  EXPECT_EQ(ws.options.FileName, name);
  EXPECT_EQ(ws.profile.header.TourName, "Tour 2");
  EXPECT_EQ(ws.options.SourceCode, 12);
  EXPECT_TRUE(w.windowTitle().startsWith(QString::fromStdString(name)));
  // The count is LastIndex + 1 because LastIndex is the index of the last point.
  EXPECT_EQ(w.statusText(0), " Punkte: " + QString::number(ws.profile.LastIndex + 1));

  // Once that tour is saved in the profile folder, the next tour of the day gets the next name.
  w.ProfilSpeichern1Click();
  // With the first tour's name now taken in the profile folder, the other tour of the same date
  // gets "_1" before the extension, for example "050607_1.alp".
  EXPECT_TRUE(fs::exists(ws.options.folders.profile / name));
  raw->selectRow(0);
  KeyClick(raw->list(), Qt::Key_Return);
  EXPECT_EQ(ws.options.FileName, name.substr(0, 6) + "_1.alp");
  EXPECT_EQ(ws.profile.header.TourName, "Tour 1");
}

// A rejected family dialog leaves CDev unchanged, shows no message and writes no log, so the
// library was never called.
TEST_F(MainWindowDevices, CancelledFamilyQuestionOrMissingLibraryChangesNothing) {
  TFormMain& w = open();
  ws.options.HMode = 3;
  ws.options.CDev = 1;
  const std::size_t shown = prompter.messages.size();
  w.setDialogHook([](QDialog& d) { d.reject(); });
  action("InterfaceEinlesen1")->trigger();
  EXPECT_EQ(ws.options.CDev, 1);
  EXPECT_EQ(prompter.messages.size(), shown);
  EXPECT_FALSE(fs::exists(log));

  ws.options.HMode = 0;  // ZEL5 without asking; no library in the program folder
  action("InterfaceEinlesen1")->trigger();
  EXPECT_EQ(prompter.lastText(), "Dynamic Link Library 'VelmoImport.dll' could not be Loaded!");
  EXPECT_EQ(w.zelRawWindow(), nullptr);
  EXPECT_FALSE(ws.options.Loaded);
  // A failed library load creates neither the raw window nor the Connect folder.
  EXPECT_FALSE(fs::exists(ws.options.folders.personal / "Connect"));
}

// No raw file exists yet, so the command falls back to the open dialog, which the prompter answers
// with the dump's path.
TEST_F(MainWindowDevices, RawWindowFallsBackToTheOpenDialogAndSortsWithFixedRowNumbers) {
  TFormMain& w = open();
  const fs::path dump = root / "saved.dat";
  std::ofstream(dump, std::ios::binary) << TwoTourZel5Dump();
  prompter.fileAnswers.push_back(dump.string());
  const std::size_t shown = prompter.messages.size();
  action("RohdatenfensterAnzeigen1")->trigger();
  TFormZelRo* raw = w.zelRawWindow();
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(w.currentRawFile(), dump);
  EXPECT_EQ(raw->windowTitle(), QString::fromStdString(dump.string()));
  // Opened from disk: no date check.
  EXPECT_EQ(prompter.messages.size(), shown);

  // A second click on the same header reverses the order: the direction becomes -1 and the caption
  // gains "▼".
  raw->list()->header()->sectionClicked(3);
  raw->list()->header()->sectionClicked(3);
  EXPECT_EQ(raw->sortDirection(), -1);
  EXPECT_EQ(raw->model()->horizontalHeaderItem(3)->text(), "▼ Rec-Zeit");
  // After sorting, column 0 still shows each row's own number, not its position.
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(raw->model()->item(i, 0)->text(), "  " + QString::number(raw->rows()[i].number));
  EXPECT_GE(DurationSeconds(raw->rows()[0].duration), DurationSeconds(raw->rows()[1].duration));

  raw->InfosClick();
  EXPECT_TRUE(raw->parametersShown());
  // The parameter panel is filled from the dump's header.
  EXPECT_TRUE(raw->parameters()->item(0, 1)->text().startsWith("4F42"));
  raw->loadButton()->click();  // hides the panel before the dialog; the dialog is cancelled
  EXPECT_FALSE(raw->parametersShown());
}

// The entries follow the libraries present in the program folder when the window is built, so the
// window is rebuilt after linking.
TEST_F(MainWindowDevices, ServiceAndFirmwareEntriesShownOnlyWithTheirLibraries) {
  open();
  EXPECT_FALSE(action("ZEL5Service1")->isVisible());
  EXPECT_FALSE(action("FirmwareAktualisieren1")->isVisible());
  linkLibraries({"libVelmoZEL5Setup.so"});
  window.reset();
  open();
  EXPECT_TRUE(action("ZEL5Service1")->isVisible());
  EXPECT_FALSE(action("FirmwareAktualisieren1")->isVisible());
  const fs::path setupLog = root / "setup.log";
  setenv("VELMO_ZEL5SETUP_LOG", setupLog.c_str(), 1);
  ws.options.COM = "USB1";
  action("ZEL5Service1")->trigger();
  unsetenv("VELMO_ZEL5SETUP_LOG");
  // With COM set to USB1, the setup library receives port=-1.
  EXPECT_NE(ReadFile(setupLog).find("port=-1"), std::string::npos);
}


TEST_F(MainWindowDevices, XTArchiveTourTakenThroughTheLibrary) {
  linkLibraries({"libVelmoXTImport.so"});
  TFormMain& w = open();
  // A missing archive returns false and opens no window.
  EXPECT_FALSE(w.ShowXTRawData(root / "missing.daz"));
  const fs::path archive = root / "Connect.daz";
  // The archive holds one valid tour file and one two-byte entry. Only b.dat becomes a row, so an
  // entry that does not parse is left out of the list.
  ASSERT_TRUE(WriteZip(archive, {{"b.dat", BuildXTTourFile(OrdinaryTour())}, {"bad.dat", "XT"}}));
  ASSERT_TRUE(w.ShowXTRawData(archive));
  TFormXTRo* raw = w.xtRawWindow();
  ASSERT_NE(raw, nullptr);
  EXPECT_TRUE(raw->isVisible());
  EXPECT_EQ(w.currentRawFile(), archive);
  ASSERT_EQ(raw->rows().size(), 1u);
  EXPECT_EQ(raw->rows()[0].fileName, "b.dat");
  // The distance is shown with a decimal comma.
  EXPECT_EQ(raw->rows()[0].distance, "0,22");

  raw->selectRow(0);
  KeyClick(raw->list(), Qt::Key_Return);
  ASSERT_TRUE(ws.options.Loaded);
  EXPECT_EQ(ws.options.SourceCode, 16);
  EXPECT_EQ(ws.profile.header.TourName, "Tour 1");
  EXPECT_EQ(ws.options.FileName, "050607.alp");
}

// Appending keeps the file name, marks the tour changed and adds points. The temporary
// ConcateFile1.alp is gone afterwards.
TEST_F(MainWindowDevices, AppendedTourJoinsTheCurrentOneAndAFailedOneLeavesItWhole) {
  TFormMain& w = open();
  TFormZelRo* raw = showTwoTourDump(w);
  ASSERT_NE(raw, nullptr);
  raw->selectRow(0);
  KeyClick(raw->list(), Qt::Key_Return);
  ASSERT_TRUE(ws.options.Loaded);
  const std::string name = ws.options.FileName;
  const int firstPoints = ws.profile.LastIndex + 1;

  raw->selectRow(1);
  raw->appendSelected();
  EXPECT_GT(ws.profile.LastIndex + 1, firstPoints);
  EXPECT_EQ(ws.options.FileName, name);
  EXPECT_TRUE(ws.options.Changed);
  const int joinedPoints = ws.profile.LastIndex;
  EXPECT_FALSE(fs::exists(ws.options.folders.base / "temp" / "ConcateFile1.alp"));

  // The dump is damaged under the window: the tour cannot be taken, the joined tour stays.
  std::ofstream(ws.options.folders.base / "temp" / "keep.txt") << "not ours";
  raw->selectRow(0);
  std::vector<RawRow> rows = raw->rows();
  // Moving the header position by 7 bytes makes the row point into the wrong place, so its tour
  // cannot be extracted.
  rows[0].headerPosition += 7;
  raw->setRows(rows);
  raw->selectRow(0);
  raw->appendSelected();
  bool told = false;
  for (const auto& m : prompter.messages)
    told = told || m.text == "Tour 1 ist korrupt. \r\nTourdaten konnten nicht extrahiert werden!";
  EXPECT_TRUE(told);
  EXPECT_TRUE(ws.options.Loaded);
  // The failed append leaves the joined tour's point count and name as they were.
  EXPECT_EQ(ws.profile.LastIndex, joinedPoints);
  EXPECT_EQ(ws.options.FileName, name);
  // The cleanup after a failed append leaves other files in the temp folder alone.
  EXPECT_TRUE(fs::exists(ws.options.folders.base / "temp" / "keep.txt"));
}

TEST_F(MainWindowDevices, RowDroppedOnTheChartIsTakenOrAppended) {
  TFormMain& w = open();
  TFormZelRo* raw = showTwoTourDump(w);
  ASSERT_NE(raw, nullptr);
  // The row leaves the list as its row number, whatever the sorting.
  raw->sortByColumn(1);
  raw->sortByColumn(1);
  const int shownFirst = raw->rowAt(0)->number;
  std::unique_ptr<QMimeData> data(raw->model()->mimeData({raw->model()->index(0, 3)}));
  ASSERT_TRUE(data);
  EXPECT_EQ(data->data(kRawRowMimeType).toInt(), shownFirst);
  const QPoint onChart = w.chart()->rect().center();

  // Without a tour it is taken at once; a drop beside the chart or from elsewhere does nothing.
  EXPECT_FALSE(w.dropRawRow(*data, raw->list(), QPoint(-5, -5)));
  EXPECT_FALSE(w.dropRawRow(*data, w.chart(), onChart));
  EXPECT_FALSE(ws.options.Loaded);
  ASSERT_TRUE(w.dropRawRow(*data, raw->list()->viewport(), onChart));
  ASSERT_TRUE(ws.options.Loaded);
  const int taken = ws.profile.LastIndex;

  // With a tour: Cancel keeps it, Yes appends, No takes the row's tour instead.
  prompter.answers = {BtnCancel};
  EXPECT_FALSE(w.dropRawRow(*data, raw->list(), onChart));
  EXPECT_EQ(ws.profile.LastIndex, taken);
  EXPECT_EQ(prompter.lastText(), "Möchten Sie die selektierte Tour an die aktuelle Tour anhängen?");
  prompter.answers = {BtnYes};
  EXPECT_TRUE(w.dropRawRow(*data, raw->list(), onChart));
  EXPECT_GT(ws.profile.LastIndex, taken);
  prompter.answers = {BtnNo};
  EXPECT_TRUE(w.dropRawRow(*data, raw->list(), onChart));
  // No replaces the joined tour with the row's tour alone, so the point count drops back to the
  // single tour's count.
  EXPECT_EQ(ws.profile.LastIndex, taken);
}

}  // namespace
}  // namespace alt::testing
