/*
 * Each test hands start a scenario. start sets the scenario's key and time scale and launches
 * SimPtyServer. It then stores a network key and a fresh profile folder in the in-memory store,
 * and builds an AntLink whose openPort opens the server's terminal path. Link events from the init
 * callback go into a vector guarded by mutex and cv, which waitFor watches with a timeout. Results
 * come back through the 264-byte exchange buffer and the files written under the profile folder.
 */
#include <gtest/gtest.h>

#include <condition_variable>

#include "../ant_test_support.h"
#include "sim/ant/sim_serial_bridge.h"
#include "sim/ant/xt_tour_maker.h"
#include "standins/ant/serial_ant_port.h"
#include "standins/ant/tty_transport.h"

namespace alt::ant::test {
namespace {

// The link library on the real interface layer, over a pseudo-terminal to the simulated stick.
class OverPty : public ::testing::Test {
 protected:
  void start(sim::SimScenario scenario) {
    scenario.key = std::array<std::uint8_t, 8>{0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};
    scenario.timeScale = 40;
    // Keeps the scenario's files so that downloads can be compared byte for byte.
    expected = scenario.files;
    server = std::make_unique<sim::SimPtyServer>(scenario);
    std::string error;
    ASSERT_TRUE(server->start(&error)) << error;
    dir = std::filesystem::temp_directory_path() / ("altimara-antpty-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    store.writeText("", "network_key", kTestKey);
    store.writeText("", "profile_dir", (dir / "profile").string() + "/");
    LinkEnvironment env;
    env.clock = &clock;
    env.store = &store;
    env.openPort = [this](std::string*) -> std::unique_ptr<AntPort> {
      auto p = std::make_unique<SerialAntPort>(std::make_unique<TtyTransport>(server->path(), kBaud));
      // The link owns the port, so this raw pointer is only valid while link lives.
      port = p.get();
      return p;
    };
    link = std::make_unique<AntLink>(std::move(env));
    exchange.fill(0);
    ASSERT_EQ(link->init([this](std::uint32_t, int event) {
      std::lock_guard lock(mutex);
      events.push_back(event);
      cv.notify_all();
    }, exchange.data(), exchange.size()), kAccepted) << link->lastError();
  }
  void TearDown() override {
    // Resetting link first ends the port before the server stops and before dir is removed.
    link.reset();
    if (server) server->stop();
    std::filesystem::remove_all(dir);
  }
  // Returns true once event has been seen at any time since start, not only as the latest event.
  bool waitFor(int event, int seconds = 20) {
    std::unique_lock lock(mutex);
    return cv.wait_for(lock, std::chrono::seconds(seconds),
                       [&] { return std::find(events.begin(), events.end(), event) != events.end(); });
  }

  std::unique_ptr<sim::SimPtyServer> server;
  std::filesystem::path dir;
  MemoryStore store;
  SystemClock clock;
  SerialAntPort* port = nullptr;
  std::unique_ptr<AntLink> link;
  std::array<std::uint8_t, 264> exchange{};
  std::mutex mutex;
  std::condition_variable cv;
  std::vector<int> events;
  std::vector<std::vector<std::uint8_t>> expected;
};

TEST_F(OverPty, PairsAndDownloadsThroughTheSerialMessages) {
  sim::SimScenario scenario;
  scenario.deviceId = 515;
  sim::TourSpec spec;
  spec.records = 150;
  scenario.files = {sim::makeXtTour(spec)};
  scenario.faults = {{sim::SimFault::Kind::BurstFail, 0, 40, -1}};
  start(scenario);
  EXPECT_EQ(server->stick().keyCheck(), sim::SimStick::KeyCheck::Matches);
  ASSERT_EQ(link->pairingRequest(), kAccepted);
  ASSERT_TRUE(waitFor(kEvLinked));
  // After linking, the exchange buffer starts with the device id as a 32-bit little-endian value.
  EXPECT_EQ(le32(exchange.data()), 515u);
  ASSERT_EQ(link->requestFile(515, 0), kAccepted);
  // requestFile leaves the file name, NUL-terminated, in the exchange buffer; it is read here,
  // before the transfer finishes.
  const std::string name(reinterpret_cast<const char*>(exchange.data()));
  ASSERT_TRUE(waitFor(kEvFileReceived, 60));
  EXPECT_EQ(readBytes(dir / "profile" / "515" / name), expected[0]);
  // The burst failure in the scenario must not show up as dropped serial bytes.
  EXPECT_EQ(port->droppedBytes(), 0u);
  ASSERT_EQ(link->endComm(515), kAccepted);
  EXPECT_TRUE(waitFor(kEvReleased));
}

TEST_F(OverPty, AStickPulledMidTransferEndsTheLinkWithEvent6) {
  sim::SimScenario scenario;
  scenario.deviceId = 516;
  sim::TourSpec spec;
  // 3000 records make the transfer long enough to stop the server part way through.
  spec.records = 3000;
  scenario.files = {sim::makeXtTour(spec)};
  start(scenario);
  ASSERT_EQ(link->pairingRequest(), kAccepted);
  ASSERT_TRUE(waitFor(kEvLinked));
  ASSERT_EQ(link->requestFile(516, 0), kAccepted);
  while (link->filePercentage(516) < 5) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  server->stop();  // the terminal goes away like a pulled USB serial device
  ASSERT_TRUE(waitFor(kEvLinkLost));
  EXPECT_FALSE(link->channelView(0).linked);
  EXPECT_NE(port->lastError().find(server->path()), std::string::npos) << port->lastError();
  // A transfer cut short leaves no file under this download name.
  EXPECT_FALSE(std::filesystem::exists(dir / "profile" / "516" / "XT2007_150624_000.dat"));
}

TEST(TtyTransport, MissingDeviceAndNonTerminalAreToldApart) {
  TtyTransport missing("/dev/altimara-no-such-stick", kBaud);
  // A path that does not exist gives NoDevice, and the message names it. /dev/null opens but is
  // not a terminal, which gives Protocol.
  EXPECT_EQ(missing.open(), TransportStatus::NoDevice);
  EXPECT_NE(missing.message().find("/dev/altimara-no-such-stick"), std::string::npos);
  TtyTransport file("/dev/null", kBaud);
  EXPECT_EQ(file.open(), TransportStatus::Protocol);
}

}  // namespace
}  // namespace alt::ant::test
