// altimara-cli firmware check / flash: the JSON report, and updates against the simulated ZEL5
// on a pseudo-terminal (one through the whole command line on real time, the failures on
// virtual time).
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "firmflash/firmware_image.h"
#include "firmflash/timebase.h"
#include "firmware_text_builder.h"
#include "shell/cli_firmware_commands.h"
#include "shell/cli_run_support.h"
#include "shell/settings_test_support.h"
#include "sim/zel5/zel5_pty.h"

namespace alt {
namespace {

namespace fs = std::filesystem;

// Each test gets an empty temporary folder named after the test, which is wiped before and after
// the test. It also gets an in-memory store for the command-line runs.
class FirmwareCli : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("altimara_fw_cli_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Writes the bytes in binary mode and returns the full path, ready to use as a command-line
  // argument.
  std::string write(const std::string& name, const std::string& bytes) {
    const fs::path p = dir / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }
  // A parse error fails the test, and the object returned in that case is empty.
  static QJsonObject json(const std::string& text) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return doc.object();
  }

  fs::path dir;
  testing::MemoryStore store;
};

// The file lists the main processor first, yet the report lists the data processor first.
TEST_F(FirmwareCli, CheckPrintsTheLoadAsOneJsonObject) {
  tools::FirmwareText f;
  f.header("[MP Hauptprozessor Ä]").block(0xFC00, tools::PatternBytes(0x400)).end();
  f.header("[DP Datenprozessor]").block(0xFE00, std::vector<std::uint8_t>(512, 0xFF)).end();
  const std::string file = write("fw.TiHex", f.text());
  const alt::testing::CliRun r = alt::testing::RunCliCaptured({"firmware", "check", file}, store);
  EXPECT_EQ(r.rc, 0) << r.err;
  ASSERT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << "one object on one line";
  const QJsonObject o = json(r.out);
  EXPECT_TRUE(o["ok"].toBool());
  EXPECT_TRUE(o["error"].isNull());
  const QJsonArray log = o["log"].toArray();
  ASSERT_GT(log.size(), 3);
  EXPECT_EQ(log[0].toString(), "--- Start Loading Firmware ---");
  EXPECT_EQ(log[1].toString().toStdString(), "Read File: " + file + "   [OK]");
  const QJsonArray sections = o["sections"].toArray();
  ASSERT_EQ(sections.size(), 2);
  const QJsonObject dp = sections[0].toObject(), mp = sections[1].toObject();
  EXPECT_EQ(dp["name"].toString(), "DP");
  EXPECT_EQ(dp["title"].toString(), "[DP Datenprozessor]");
  EXPECT_EQ(dp["blocks"].toInt(), 1);
  EXPECT_EQ(dp["start"].toInt(), 0xFE00);
  EXPECT_EQ(dp["length"].toInt(), 512);
  // 512 bytes make 4 pages, so a page is 128 bytes, and the 0x400 bytes of the main section make
  // 8.
  EXPECT_EQ(dp["pages"].toInt(), 4);
  // SHA-256 of 512 bytes 0xFF.
  EXPECT_EQ(dp["sha256"].toString(), "9f56cda75fefeab90f6fa5d5ddc9601544b121732c5ecccab32e631060453a5d");
  EXPECT_EQ(mp["name"].toString(), "MP");
  EXPECT_EQ(mp["title"].toString(), QString::fromUtf8("[MP Hauptprozessor Ä]"));
  EXPECT_EQ(mp["pages"].toInt(), 8);
  EXPECT_EQ(mp["sha256"].toString().size(), 64);
  EXPECT_NE(mp["sha256"], dp["sha256"]);
}

TEST_F(FirmwareCli, CheckOfARefusedFileNamesItsErrorLineAndFails) {
  // Cutting the gzip data to 40 bytes makes unpacking fail.
  const std::string file = write("fw.tihez", tools::GzipText(tools::TwoSectionFirmware(0xF000, 0xF000)).substr(0, 40));
  const alt::testing::CliRun r = alt::testing::RunCliCaptured({"firmware", "check", file}, store);
  EXPECT_EQ(r.rc, 1);
  const QJsonObject o = json(r.out);
  EXPECT_FALSE(o["ok"].toBool());
  EXPECT_EQ(o["error"].toString().toStdString(), "Read File: " + file + " (gzip data cut short)   [ERROR]");
  EXPECT_EQ(o["log"].toArray().last().toString(), o["error"].toString());
  EXPECT_TRUE(o["sections"].toArray().isEmpty());
  // A missing file argument is a usage error with exit code 2, unlike the load failure's code 1.
  EXPECT_EQ(alt::testing::RunCliCaptured({"firmware", "check"}, store).rc, 2);
}

TEST_F(FirmwareCli, FlashWritesTheImageOverAPseudoTerminal) {
  // Here the simulated device counts real elapsed milliseconds, so this flash takes real time.
  const auto start = std::chrono::steady_clock::now();
  sim::Zel5PtyServer server({}, [start] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  });
  ASSERT_TRUE(server.start());
  const std::string file = write("fw.TiHex", tools::TwoSectionFirmware(0xFE00, 0xFC00));
  const alt::testing::CliRun r = alt::testing::RunCliCaptured(
      {"firmware", "flash", file, "--port", server.portName(), "--baud", "115200"}, store);
  EXPECT_EQ(r.rc, 0) << r.err;
  // Progress goes to the error stream as a full bar of 30 marks at 100 %, while the result line
  // goes to standard output.
  EXPECT_NE(r.err.find("Data Processor [" + std::string(30, '#') + "] 100 %"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Main Processor ["), std::string::npos);
  EXPECT_NE(r.out.find("UpdateFlash:  [OK]"), std::string::npos) << r.out;
  const firm::FirmwareLoad load = firm::LoadFirmwareFile(file);
  // Device slot 1 holds the data processor image and slot 0 the main one, and each must equal the
  // loaded section.
  server.inspect([&](const sim::Zel5Device& d) {
    EXPECT_EQ(d.violations(), std::vector<std::string>{});
    ASSERT_TRUE(d.flashed(0) && d.flashed(1));
    EXPECT_EQ(d.flashed(1)->image, load.section(firm::kDataProcessor)->image);
    EXPECT_EQ(d.flashed(0)->image, load.section(firm::kMainProcessor)->image);
  });
}

// Runs the firmware command directly against a device whose clock is the virtual timebase, so
// waits of a minute cost no real time. The timebase is declared before the server, so it is
// already built when the server's clock callback reads it.
struct VirtualFlash {
  firm::VirtualTimebase time{1500};
  FakeClock clock;
  sim::Zel5PtyServer server;
  std::ostringstream out, err;

  explicit VirtualFlash(sim::Zel5Faults faults) : server(faults, [this] { return time.millis(); }) {
    EXPECT_TRUE(server.start());
  }
  // Each run builds a fresh context over the same timebase and clock, and the library folder stays
  // empty unless one is passed.
  int run(std::vector<std::string> args, std::string libraryFolder = {}) {
    FirmwareCommandContext context{time, clock, std::move(libraryFolder)};
    return RunFirmwareCommand(args, out, err, context);
  }
};

TEST_F(FirmwareCli, FlashGivesUpOnASilentDeviceAfterTheLongestWaitAndSaysSo) {
  sim::Zel5Faults faults;
  faults.silentAfterFrames = 1 + 1 + 4 + 1 + 3;  // the data processor, then three frames of the main one
  VirtualFlash v(faults);
  const std::string file = write("fw.TiHex", tools::TwoSectionFirmware(0xFE00, 0xFC00));
  EXPECT_EQ(v.run({"firmware", "flash", file, "--port", v.server.portName()}), 1);
  // The command gives up only after at least 60 s of virtual time have passed without an answer.
  EXPECT_GE(v.time.millis(), 60000);
  EXPECT_NE(v.err.str().find("Fehler: Firmware-Aktualisierung fehlgeschlagen (Main Processor): [Abort] -> No "
                             "Reaction: der ZEL5 antwortet seit 60 s nicht mehr"),
            std::string::npos)
      << v.err.str();
  EXPECT_NE(v.out.str().find("UpdateFlash:  [ERROR]"), std::string::npos);
}

TEST_F(FirmwareCli, FlashFailuresNameTheirCause) {
  struct Case {
    sim::Zel5Faults faults;
    std::string message;
  };
  sim::Zel5Faults silentPing, battery, pages;
  silentPing.unansweredPings = 1;
  battery.lowBatteryFrame = 3;
  pages.pageProcessor = 1;
  pages.page = 0;
  pages.pageRefusals = 11;
  pages.pageAnswer = 202;
  // Every fault must end the update with exit code 1 before either processor is flashed, and it
  // must name its cause on the error stream.
  const Case cases[] = {
      {silentPing, "(Data Processor): [Abort] -> No Reaction: keine Antwort auf CMD_ACK_ping innerhalb von 3 s."},
      {battery, "(Data Processor): Batteriespannung zu niedrig!"},
      {pages, "(Data Processor): eine Seite wurde elfmal nacheinander abgelehnt (CMD_ACK_spurious)."},
  };
  const std::string file = write("fw.TiHex", tools::TwoSectionFirmware(0xFE00, 0xFC00));
  for (const Case& c : cases) {
    VirtualFlash v(c.faults);
    EXPECT_EQ(v.run({"firmware", "flash", file, "--port", v.server.portName()}), 1);
    EXPECT_NE(v.err.str().find(c.message), std::string::npos) << v.err.str();
    v.server.inspect([](const sim::Zel5Device& d) {
      EXPECT_FALSE(d.flashed(0) || d.flashed(1));
      return 0;
    });
  }
  // The low-battery fault also prints a warning line alongside the failure.
  VirtualFlash v(battery);
  v.run({"firmware", "flash", file, "--port", v.server.portName()});
  EXPECT_NE(v.err.str().find("Warnung: Batteriespannung zu niedrig!"), std::string::npos) << v.err.str();
}

TEST_F(FirmwareCli, FlashRefusesBadLinesFilesAndPorts) {
  const std::string good = write("fw.TiHex", tools::TwoSectionFirmware(0xFE00, 0xFC00));
  const std::string bad = write("bad.TiHex", "[MP m\n@C000\nAA\nq\n");
  VirtualFlash v({});
  // A missing port, an unsupported baud rate and an extra argument are each refused as usage
  // errors with code 2.
  EXPECT_EQ(v.run({"firmware", "flash", good}), 2);
  EXPECT_EQ(v.run({"firmware", "flash", good, "--port", "x", "--baud", "12345"}), 2);
  EXPECT_EQ(v.run({"firmware", "flash", good, "--port", "x", "extra"}), 2);
  // A bad file fails with code 1, and the device receives no frame at all.
  EXPECT_EQ(v.run({"firmware", "flash", bad, "--port", v.server.portName()}), 1);
  EXPECT_NE(v.err.str().find("Fehler: Datas Range: 0xC200   [ERROR]"), std::string::npos) << v.err.str();
  EXPECT_EQ(v.server.inspect([](const sim::Zel5Device& d) { return d.frames().size(); }), 0u);
  EXPECT_EQ(v.run({"firmware", "flash", good, "--port", "COM99"}), 1);
  EXPECT_NE(v.err.str().find("Port COM99 nicht gefunden"), std::string::npos);
  // Port USB, with the empty test folder as the library folder, fails with a load message.
  EXPECT_EQ(v.run({"firmware", "flash", good, "--port", "USB"}, dir.string()), 1);
  EXPECT_NE(v.err.str().find("could not be loaded"), std::string::npos);
  // An unknown subcommand is a usage error.
  EXPECT_EQ(v.run({"firmware", "nothing"}), 2);
}

}  // namespace
}  // namespace alt
