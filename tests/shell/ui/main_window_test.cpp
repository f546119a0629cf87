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
#include "shell/ui/chart_view.h"

namespace alt {
namespace {

namespace fs = std::filesystem;

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("altimara-mainwindow-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "program");
    setenv("HOME", root.c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    storeFile = (root / "Altimara.conf").string();
    std::ofstream(storeFile) << "[General]\nFStart=420\nPbreite=900\nPhoehe=600\nUVW=\"0,1\"\nABM2=1\n";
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
    TFormMain window(ws, store, prompter, root / "program", {});
    window.show();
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
  EXPECT_EQ(reread.read("", "STA"), "0");
  ASSERT_TRUE(reread.read("", "Pos").has_value());
  EXPECT_NE(reread.read("", "Pos")->find("700,1000"), std::string::npos) << *reread.read("", "Pos");
  EXPECT_TRUE(fs::exists(ws.options.folders.base / "Altimara.dat"));
}

}  // namespace
}  // namespace alt
