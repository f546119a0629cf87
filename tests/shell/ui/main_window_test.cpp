/*
 * Builds TFormMain directly, with its own workspace, settings store and scripted prompter. Each
 * test gets a fresh temporary root with HOME and XDG_DATA_HOME pointing inside it and a seeded
 * settings file. The first test checks the start-up state and what closing writes back to the
 * store. The second loads a tour named on the command line, checks that it is drawn, and drives
 * the question asked when closing with unsaved changes.
 */
#include "shell/ui/main_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QStatusBar>
#include <filesystem>
#include <fstream>

#include "model/workspace.h"
#include "platform/qsettings_store.h"
#include "platform/scripted_prompter.h"
#include "demo_tour.h"
#include "model/profile_file.h"
#include "platform/atomic_file.h"
#include "shell/ui/chart_view.h"

namespace alt {
namespace {

namespace fs = std::filesystem;

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the folder name keeps test processes running at the same time apart.
    root = fs::temp_directory_path() / ("altimara-mainwindow-" + std::to_string(::getpid()));
    // Removes leftovers of an earlier run with the same id before recreating the folder.
    fs::remove_all(root);
    fs::create_directories(root / "program");
    // Redirects home and data folders so that nothing is read from or written to the real user's
    // folders.
    setenv("HOME", root.c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    storeFile = (root / "Altimara.conf").string();
    // The seeded width and height of 900 and 600 are what the picture size and pixel status checks
    // below expect.
    std::ofstream(storeFile) << "[General]\nFStart=420\nPbreite=900\nPhoehe=600\nUVW=\"0,1\"\nABM2=1\nTip=0\n";
  }
  void TearDown() override { fs::remove_all(root); }

  fs::path root;
  std::string storeFile;
};

TEST_F(MainWindowTest, OpensWithItsChartAreaAndStatusFieldsAndClosesWritingItsState) {
  Workspace ws;
  QSettingsStore store(storeFile);
  ScriptedPrompter prompter;
  {
    // The inner block ends the window's life before the store is re-read, so everything written on
    // close is on disk by then.
    TFormMain window(ws, store, prompter, root / "program", {});
    window.show();
    // Two event passes let events queued after show() run before anything is inspected.
    QApplication::processEvents();
    QApplication::processEvents();

    EXPECT_EQ(window.windowTitle(), "Altimara");
    EXPECT_EQ(window.chart()->picture().size(), QSize(900, 600));
    EXPECT_EQ(window.chart()->picture().pixelColor(10, 10), QColor(Qt::white));
    EXPECT_EQ(window.statusText(0), " Punkte: ");
    EXPECT_EQ(window.statusText(1), " HRM-Intervall: ");
    EXPECT_EQ(window.statusText(2), "Pixel: 900*600");
    EXPECT_EQ(window.statusText(3), "Profildaten unverändert");
    // A users file made just now leaves the caption as it was.
    EXPECT_EQ(window.userCommand()->text().toStdString(), "&User");
    EXPECT_TRUE(window.userCommand()->isVisible());

    QStringList menus;
    for (QAction* a : window.menuBar()->actions()) menus << a->text();
    EXPECT_TRUE(menus.contains("&Datei"));
    EXPECT_TRUE(menus.contains("Date&nbank"));
    EXPECT_TRUE(prompter.messages.empty()) << prompter.lastText();

    window.resize(1000, 700);
    window.close();
  }
  QSettingsStore reread(storeFile);
  // Pos records the size as height then width: the resize to 1000 × 700 appears as "700,1000".
  EXPECT_EQ(reread.read("", "STA"), "0");
  ASSERT_TRUE(reread.read("", "Pos").has_value());
  EXPECT_NE(reread.read("", "Pos")->find("700,1000"), std::string::npos) << *reread.read("", "Pos");
  EXPECT_TRUE(fs::exists(ws.options.folders.base / "Altimara.dat"));
}

TEST_F(MainWindowTest, LoadsATourDrawsItAndAsksBeforeClosingWithChanges) {
  // The demo tour as a profile file, given on the command line.
  const fs::path file = root / "Demo.alp";
  {
    TProfile tour;
    TOptions defaults;
    BuildDemoTour(tour, defaults);
    // The demo tour is written atomically as a profile file and then passed to the window as a
    // command-line argument.
    ASSERT_TRUE(writeFileAtomic(file, BuildProfileFile(tour, ProfileChart{600, 900, 10, 200, 0.1, 0, {}}, 5)));
  }
  Workspace ws;
  QSettingsStore store(storeFile);
  ScriptedPrompter prompter;
  TFormMain window(ws, store, prompter, root / "program", {file.string()});
  window.show();
  QApplication::processEvents();

  ASSERT_TRUE(ws.options.Loaded) << prompter.lastText();
  EXPECT_EQ(window.windowTitle(), "Demo.alp - Altimara");
  // The points field counts points, which is LastIndex + 1.
  EXPECT_EQ(window.statusText(0).toStdString(), " Punkte: " + std::to_string(ws.profile.LastIndex + 1));
  const QStringList values = window.valueBarTexts();
  ASSERT_EQ(values.size(), 9);
  EXPECT_EQ(values[0], "81,42 km");
  EXPECT_TRUE(values[1].endsWith(" m")) << values[1].toStdString();
  // The chart is drawn: the picture is no longer plain white.
  const QImage& picture = window.chart()->picture();
  int coloured = 0;
  // Samples every seventh pixel in both directions; more than 200 non-white samples means a chart
  // was drawn.
  for (int x = 0; x < picture.width(); x += 7)
    for (int y = 0; y < picture.height(); y += 7) coloured += picture.pixelColor(x, y) != QColor(Qt::white);
  EXPECT_GT(coloured, 200);

  // A changed tour: Cancel keeps the window open, No closes it without saving.
  ws.options.Changed = true;
  // Each answer is used by one question. Cancel makes close() return false and keeps the window;
  // No closes it without saving.
  prompter.answers = {BtnCancel};
  EXPECT_FALSE(window.close());
  // The question is built with '\r' separators and names the loaded file.
  EXPECT_EQ(prompter.lastText(), "\rProfildaten wurden verändert!\rSpeichern unter Demo.alp?");
  prompter.answers = {BtnNo};
  EXPECT_TRUE(window.close());
}

}  // namespace
}  // namespace alt
