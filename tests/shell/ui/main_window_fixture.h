#pragma once
// The main window on the offscreen platform with a temporary home, settings file and profile
// folder, and small tours written by code.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QKeyEvent>
#include <QMenuBar>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "demo_tour.h"
#include "model/profile_file.h"
#include "model/profile_fixtures.h"
#include "model/workspace.h"
#include "platform/atomic_file.h"
#include "platform/qsettings_store.h"
#include "platform/scripted_prompter.h"
#include "shell/ui/main_window.h"

namespace alt::testing {

namespace fs = std::filesystem;

// A key press and release as the keyboard sends them (the test library is not linked here).
inline void KeyClick(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(target, &release);
}

class MainWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("altimara-window-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "program");
    setenv("HOME", root.c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    storeFile = (root / "Altimara.conf").string();
    // Fixed picture size: the automatic fit to the chart area would follow the offscreen window.
    std::ofstream(storeFile) << "[General]\nFStart=420\nPbreite=900\nPhoehe=600\nUVW=\"0,1\"\nABM2=1\nTip=0\nAPA=0\nDKPData="
                             << (root / "profile").string() << "\n";
    store = std::make_unique<QSettingsStore>(storeFile);
  }
  void TearDown() override {
    window.reset();
    fs::remove_all(root);
  }

  // Builds and shows the window; the profile folder exists afterwards.
  TFormMain& open(std::vector<std::string> args = {}) {
    window = std::make_unique<TFormMain>(ws, *store, prompter, root / "program", std::move(args));
    window->resize(1400, 900);
    window->show();
    QApplication::processEvents();
    QApplication::processEvents();
    fs::create_directories(ws.options.folders.profile);
    return *window;
  }

  // A tour of `points` points (about 0.37 km apart) written as a profile file, after `change`.
  fs::path writeTour(const std::string& name, int points, const std::function<void(TProfile&)>& change = {},
                     const fs::path& folder = {}) {
    auto p = std::make_unique<TProfile>();
    FillTour(*p, points);
    if (change) change(*p);
    const fs::path file = (folder.empty() ? ws.options.folders.profile : folder) / name;
    EXPECT_TRUE(writeFileAtomic(file, BuildProfileFile(*p, ProfileChart{600, 900, 1, 200, 0.1, 0, {}}, 5)));
    return file;
  }

  fs::path writeDemo(const std::string& name = "Demo.alp") {
    auto tour = std::make_unique<TProfile>();
    TOptions defaults;
    BuildDemoTour(*tour, defaults);
    const fs::path file = ws.options.folders.profile / name;
    EXPECT_TRUE(writeFileAtomic(file, BuildProfileFile(*tour, ProfileChart{600, 900, 10, 200, 0.1, 0, {}}, 5)));
    return file;
  }

  // Every caption of the menu bar and its menus, depth first; separators left out.
  static void collect(const QList<QAction*>& actions, QStringList& out) {
    for (QAction* a : actions) {
      if (a->isSeparator() || !a->isVisible()) continue;
      out << a->text();
      if (a->menu()) collect(a->menu()->actions(), out);
    }
  }
  QStringList captions() const {
    QStringList out;
    collect(window->menuBar()->actions(), out);
    return out;
  }

  QAction* action(const char* name) const { return window->findChild<QAction*>(name); }

  fs::path root;
  std::string storeFile;
  std::unique_ptr<QSettingsStore> store;
  Workspace ws;
  ScriptedPrompter prompter;
  std::unique_ptr<TFormMain> window;
};

}  // namespace alt::testing
