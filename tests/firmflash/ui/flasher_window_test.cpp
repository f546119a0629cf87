// The flasher window driven through its buttons against the simulated ZEL5 on a pseudo-terminal
// (virtual time), and the library's exports loaded by file name as the program loads them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLibrary>
#include <QPushButton>
#include <QEventLoop>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "firmflash/exports/velmo_firm_flash.h"
#include "firmflash/ui/flasher_window.h"
#include "firmware_text_builder.h"
#include "platform/scripted_prompter.h"
#include "sim/zel5/zel5_pty.h"

namespace alt::firm {
namespace {

namespace fs = std::filesystem;

// Each test gets its own directory, named after the test, holding a two-section firmware file that
// TearDown removes.
class FlasherWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name keeps tests from sharing files when they run in one process.
    dir = fs::temp_directory_path() /
          ("altimara_flasher_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(dir);
    file = (dir / "fw.TiHex").string();
    // Written in binary mode so the file keeps exactly the bytes TwoSectionFirmware built.
    std::ofstream(file, std::ios::binary) << tools::TwoSectionFirmware(0xFE00, 0xFC00);
  }
  void TearDown() override { fs::remove_all(dir); }

  // A window on a simulated ZEL5 with the given faults.
  std::unique_ptr<FlasherWindow> window(sim::Zel5Faults faults = {}, int language = 0) {
    // A new server for each window, reading the fixture's virtual time, so the device and the
    // window share one clock.
    server = std::make_unique<sim::Zel5PtyServer>(faults, [this] { return time.millis(); });
    // EXPECT rather than ASSERT, because this helper returns a value; a failed start shows as a
    // failure and the test goes on.
    EXPECT_TRUE(server->start());
    FlashPort port;
    // The window talks to the server's pseudo-terminal; "COM3" is only the label shown in status
    // panel 1.
    port.serialDevice = server->portName();
    port.baud = 9600;
    // Language 0 gives the German captions and 1 the English ones, as the tests below check.
    return std::make_unique<FlasherWindow>(FlasherTextsFor(language), port, "COM3", prompter, time, clock);
  }
  // The results of workDone, in order.
  struct Done {
    explicit Done(FlasherWindow& w) : window(w) {
      // Using the window as context ends the connection when the window is destroyed; build Done
      // before the click so no result is missed.
      QObject::connect(&w, &FlasherWindow::workDone, &w, [this](bool ok) {
        results.push_back(ok);
        loop.quit();
      });
    }
    // Waits up to `ms` for the next result; false when none came.
    bool wait(int ms = 60000) {
      // A result that already came returns at once without running the loop.
      if (results.empty()) {
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
      }
      // Results are never cleared, so after the first result every later call returns true at
      // once.
      return !results.empty();
    }
    FlasherWindow& window;
    QEventLoop loop;
    std::vector<bool> results;
  };
  // workDone can arrive while busy() is still true, so this polls up to 100 times 10 ms, about one
  // second, for the window to settle.
  static bool waitDone(FlasherWindow& w, Done& done) {
    if (!done.wait()) return false;
    for (int i = 0; i < 100 && w.busy(); ++i) QThread::msleep(10);
    return !w.busy();
  }

  fs::path dir;
  std::string file;
  // Virtual time for the server and the window.
  VirtualTimebase time{1500};
  // Supplies the wall time shown in the history lines, which reads 12:00:00 in these tests.
  FakeClock clock;
  // Records the messages shown and hands out the scripted answers for file dialogs.
  ScriptedPrompter prompter;
  std::unique_ptr<sim::Zel5PtyServer> server;
};

TEST_F(FlasherWindowTest, StartWritesBothProcessorsAndShowsTheHistory) {
  auto w = window();
  EXPECT_EQ(w->windowTitle(), "ZEL5 Firmware Flasher");
  EXPECT_EQ(w->startButton()->text(), ">> &Starte Aktualisierung <<");
  EXPECT_EQ(w->testButton()->text(), "Verbindung &testen");
  // Start stays off until firmware is loaded.
  EXPECT_FALSE(w->startButton()->isEnabled());
  w->loadFirmware(file);
  const FirmwareLoad load = LoadFirmwareFile(file);
  // The window's history holds exactly the loader's log lines for the same file.
  EXPECT_EQ(w->history().size(), static_cast<int>(load.log.size()));
  EXPECT_EQ(w->history().front(), "--- Start Loading Firmware ---");
  EXPECT_TRUE(w->startButton()->isEnabled());
  EXPECT_EQ(w->statusPanel(1), "COM3");
  // Panel 3 shows the page count of the loaded file, matching the page gauge.
  EXPECT_EQ(w->statusPanel(3), "P:12");
  EXPECT_EQ(w->pagesShown(), 12);

  Done done(*w);
  w->startButton()->click();
  // During a run both buttons are off, so no second run can start.
  EXPECT_FALSE(w->startButton()->isEnabled());
  EXPECT_FALSE(w->testButton()->isEnabled());
  ASSERT_TRUE(waitDone(*w, done));
  EXPECT_TRUE(done.results.front());
  // One OK line for each processor.
  EXPECT_EQ(w->history().count("UpdateFlash:  [OK]"), 2);
  EXPECT_TRUE(w->startButton()->isEnabled());
  EXPECT_TRUE(w->testButton()->isEnabled());
  EXPECT_EQ(w->pagesShown(), 12) << "the page gauge is reset";
  // The server's device is examined on the server side: no protocol violations, and each
  // processor's image matches its section in the file.
  server->inspect([&](const sim::Zel5Device& d) {
    EXPECT_EQ(d.violations(), std::vector<std::string>{});
    ASSERT_TRUE(d.flashed(0) && d.flashed(1));
    EXPECT_EQ(d.flashed(0)->image, load.section(kMainProcessor)->image);
    EXPECT_EQ(d.flashed(1)->image, load.section(kDataProcessor)->image);
  });
}

TEST_F(FlasherWindowTest, CancelledFileDialogLeavesStartDisabled) {
  auto w = window({}, 1);
  // An empty path is what a cancelled file dialog delivers; only the version line is logged.
  w->loadFirmware("");
  EXPECT_FALSE(w->startButton()->isEnabled());
  EXPECT_EQ(w->history(), QStringList{"Version: (1.01)"});
  EXPECT_EQ(w->exitButton()->text(), "&Exit");
}

TEST_F(FlasherWindowTest, ConnectionTestLogsPingAndPong) {
  auto w = window();
  Done done(*w);
  w->testButton()->click();
  ASSERT_TRUE(waitDone(*w, done));
  EXPECT_TRUE(done.results.front());
  EXPECT_EQ(w->history(), (QStringList{"--> CMD_ACK_ping   (12:00:00)", "<-- CMD_ACK_pong   (12:00:00)"}));
  // After a successful test the status panel goes back to waiting.
  EXPECT_EQ(w->statusPanel(0), "Wait");
}

TEST_F(FlasherWindowTest, LowBatteryShowsTheWarningInTheWindowsLanguage) {
  sim::Zel5Faults faults;
  // The device reports low battery at the given frame, which ends the update with exactly one
  // warning in the window's language.
  faults.lowBatteryFrame = 3;
  auto w = window(faults, 0);
  w->loadFirmware(file);
  Done done(*w);
  w->startButton()->click();
  ASSERT_TRUE(waitDone(*w, done));
  EXPECT_FALSE(done.results.front());
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].kind, MsgKind::Warning);
  EXPECT_EQ(prompter.messages[0].text, "Batteriespannung zu niedrig!");
}

TEST_F(FlasherWindowTest, AbortEndsTheWaitForASilentDevice) {
  sim::Zel5Faults faults;
  faults.silentAfterFrames = 3;  // ping, init, one page; the window waits for the person
  auto w = window(faults);
  w->loadFirmware(file);
  Done done(*w);
  w->startButton()->click();
  // The window has no limit of its own on a page answer: it is still waiting after a while.
  EXPECT_FALSE(done.wait(2500));
  EXPECT_TRUE(w->busy());
  // Abort is the only way out here; it ends the run with false, logs one abort line and leaves
  // both processors unflashed.
  w->abortButton()->click();
  ASSERT_TRUE(waitDone(*w, done));
  EXPECT_FALSE(done.results.front());
  EXPECT_EQ(w->history().count("[Abort]   (12:00:00)"), 1);
  EXPECT_EQ(w->statusPanel(0), "Abort");
  server->inspect([](const sim::Zel5Device& d) { EXPECT_FALSE(d.flashed(1) || d.flashed(0)); });
}

TEST_F(FlasherWindowTest, HistoryIsSavedAsAFile) {
  auto w = window();
  w->loadFirmware(file);
  const fs::path target = dir / "Flashprotokoll.txt";
  // The prompter answers the save dialog with this path.
  prompter.fileAnswers.push_back(target.string());
  w->saveHistory();
  std::ifstream in(target, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Each history line is followed by CR LF, the last one included.
  EXPECT_EQ(text, w->history().join("\r\n").toStdString() + "\r\n");
}

TEST(FlasherLibrary, ExportsAreBoundByName) {
  // The built flasher library is loaded from its path and its entry points are found by export
  // name.
  QLibrary library(ALTIMARA_FIRMFLASH_LIBRARY);
  ASSERT_TRUE(library.load()) << library.errorString().toStdString();
  auto getVers = reinterpret_cast<GetVers_t>(library.resolve("GetVers"));
  auto update = reinterpret_cast<UpdateZel5_t>(library.resolve("UpdateZel5"));
  ASSERT_TRUE(getVers && update && library.resolve("UpdateZel5ViaUSB"));
  EXPECT_EQ(getVers(), 101);

  // Cancel the file dialog, then leave the flasher window with Exit.
  QStringList seen;
  // UpdateZel5 runs its own modal loops, so a timer polling every 50 ms works the dialogs: it
  // rejects the file dialog, then checks that Start is off in the flasher window and clicks Exit.
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
      seen << "dialog";
      dialog->reject();
    } else if (modal && modal->windowTitle() == "ZEL5 Firmware Flasher") {
      seen << "flasher";
      for (auto* b : modal->findChildren<QPushButton*>()) {
        // English captions are expected for the window opened through the export.
        if (b->text() == ">> &Start Update Process <<") EXPECT_FALSE(b->isEnabled());
        if (b->text() == "&Exit") b->click();
      }
    }
  });
  driver.start(50);
  char name[16] = "unchanged";
  const std::int32_t rect[4] = {0, 0, 800, 600};
  // The call returns 1 here, and the name buffer stays as it was because no file was chosen.
  EXPECT_EQ(update(nullptr, name, sizeof name, 97, rect, 1, 9600), 1);
  driver.stop();
  EXPECT_STREQ(name, "unchanged");
  EXPECT_TRUE(seen.contains("dialog"));
  EXPECT_TRUE(seen.contains("flasher"));
}

}  // namespace
}  // namespace alt::firm
