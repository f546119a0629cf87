// The update end to end over a pseudo-terminal: the flasher's serial stream (Qt SerialPort) talks
// to the simulated ZEL5 served on the other side at the pace of the line speed, on virtual time.
#include <gtest/gtest.h>

#include "firmflash/flash_runner.h"
#include "firmflash/serial_stream.h"
#include "flash_test_support.h"
#include "sim/zel5/zel5_pty.h"

namespace alt::firm {
namespace {

// Real time the device may take to answer before it counts as silent: generous, so that a busy
// machine running the sanitizers does not turn a late answer into a missing one.
constexpr long long kGraceMs = 1500;

// Time is handed kGraceMs, the real time the device may take to answer. The server reads the same
// virtual clock through the callback, so its pause checks use the flasher's time.
struct PtyRun {
  VirtualTimebase time{kGraceMs};
  sim::Zel5PtyServer server;
  AbortFlag abort;
  FakeClock clock;
  testing::RecordingObserver observer;

  // The server is started here. A failure is reported with its error text, but construction still
  // completes.
  explicit PtyRun(sim::Zel5Faults faults) : server(faults, [this] { return time.millis(); }) {
    std::string error;
    EXPECT_TRUE(server.start(&error)) << error;
  }

  UpdateMachine update(const FirmwareLoad& load) {
    // Every update opens a new serial stream on the server's port at 115200 baud.
    SerialStream stream(server.portName(), 115200, time, abort);
    MachineOptions options;
    options.answerLimitMs = kFlashAnswerMs;
    UpdateMachine machine(observer, clock, options);
    FlashRunner(stream, time, abort).drive(machine, machine.startUpdate(ImagesToWrite(load)));
    EXPECT_FALSE(stream.isOpen());
    return machine;
  }
  std::vector<std::string> violations() {
    // Device state is read through server.inspect, which returns what the given function returns.
    return server.inspect([](const sim::Zel5Device& d) { return d.violations(); });
  }
  std::optional<sim::Zel5Flashed> flashed(int processor) {
    return server.inspect([&](const sim::Zel5Device& d) { return d.flashed(processor); });
  }
};

const FirmwareLoad& image() {
  // 0x400 bytes from 0xFC00 and 0x800 bytes from 0xF800, at 128 bytes a page.
  static const FirmwareLoad load = testing::LoadSections(0xFC00, 0xF800);  // 8 and 16 pages
  return load;
}

TEST(FlashOverPty, RetriedPageAndRefusedFlashStillWriteTheLoadedImage) {
  sim::Zel5Faults faults;
  // The main processor's sixth page is refused three times with 204, and the first flash once with
  // 203. Both stay within their retry limits, so the update must still succeed.
  faults.pageProcessor = 0;
  faults.page = 5;
  faults.pageRefusals = 3;
  faults.pageAnswer = 204;
  faults.flashRefusals = 1;
  faults.flashAnswer = 203;
  PtyRun run(faults);
  const UpdateMachine m = run.update(image());
  // On failure the last answer's name is printed.
  EXPECT_TRUE(m.succeeded()) << AnswerName(m.lastAnswer());
  EXPECT_EQ(run.violations(), std::vector<std::string>{});
  const auto dp = run.flashed(1), mp = run.flashed(0);
  ASSERT_TRUE(dp && mp);
  EXPECT_EQ(dp->start, image().section(kDataProcessor)->start);
  EXPECT_EQ(dp->image, image().section(kDataProcessor)->image);
  EXPECT_EQ(mp->image, image().section(kMainProcessor)->image);
  EXPECT_EQ(run.observer.count("<-- CMD_ACK_error_chksum  (12:00:00)"), 3);
  EXPECT_EQ(run.observer.count("<-- CMD_ACK_error_format  (12:00:00)"), 1);
  EXPECT_EQ(run.observer.count("UpdateFlash:  [OK]"), 2);
}

TEST(FlashOverPty, RefusedInitIsReportedAsAFailure) {
  sim::Zel5Faults faults;
  faults.refuseFrame = 2;
  PtyRun run(faults);
  const UpdateMachine m = run.update(image());
  EXPECT_FALSE(m.succeeded());
  EXPECT_EQ(m.failure(), FlashFailure::InitRefused);
  EXPECT_FALSE(run.flashed(1));
  EXPECT_FALSE(run.flashed(0));
  EXPECT_EQ(run.violations(), std::vector<std::string>{});
}

TEST(FlashOverPty, UnansweredPingIsNoReactionAndTheNextAttemptWaitsItOut) {
  sim::Zel5Faults faults;
  faults.unansweredPings = 1;
  PtyRun run(faults);
  const UpdateMachine first = run.update(image());
  EXPECT_EQ(first.failure(), FlashFailure::NoReaction);
  // At least 3000 ms, since the pace of the line can add time.
  EXPECT_GE(run.time.millis(), 3000);
  EXPECT_FALSE(run.flashed(1));
  const UpdateMachine second = run.update(image());
  EXPECT_TRUE(second.succeeded());
  EXPECT_EQ(run.violations(), std::vector<std::string>{});
  ASSERT_TRUE(run.flashed(0));
  EXPECT_EQ(run.flashed(0)->image, image().section(kMainProcessor)->image);
}

TEST(FlashOverPty, DeviceFallingSilentIsGivenUpAndNeverReportedAsSuccess) {
  // 17 is ping, init, 8 pages and the flash for the data processor, then ping, init and 4 main
  // pages. 10 is ping, init and 8 pages, leaving the data processor's flash unanswered.
  for (int after : {1 + 1 + 8 + 1 + 1 + 1 + 4, 1 + 1 + 8}) {  // in the main processor's pages; at the DP flash
    sim::Zel5Faults faults;
    faults.silentAfterFrames = after;
    PtyRun run(faults);
    const UpdateMachine m = run.update(image());
    EXPECT_FALSE(m.succeeded()) << after;
    // Above 10 the silence falls in the main processor's pages, after the data processor was
    // already flashed.
    EXPECT_EQ(m.failure(), after > 10 ? FlashFailure::DeviceSilent : FlashFailure::FlashNoReaction) << after;
    EXPECT_EQ(run.observer.count("[Abort] -> No Reaction   (12:00:00)"), 1) << after;
    EXPECT_FALSE(run.flashed(0)) << after;
    EXPECT_EQ(run.flashed(1).has_value(), after > 10) << after;
    EXPECT_EQ(run.violations(), std::vector<std::string>{}) << after;
  }
}

TEST(FlashOverPty, LowBatteryStopsTheUpdate) {
  sim::Zel5Faults faults;
  faults.lowBatteryFrame = 5;
  PtyRun run(faults);
  const UpdateMachine m = run.update(image());
  EXPECT_EQ(m.failure(), FlashFailure::LowBattery);
  EXPECT_EQ(run.observer.lowBatteryBoxes, 1);
  // Exactly five frames reached the device before the low-battery answer stopped sending.
  EXPECT_EQ(run.server.inspect([](const sim::Zel5Device& d) { return d.frames().size(); }), 5u);
}

TEST(FlashOverPty, MissingPortIsATransportFailure) {
  VirtualTimebase time{0};
  AbortFlag abort;
  FakeClock clock;
  testing::RecordingObserver observer;
  // The port path does not exist. The transport message has to name it.
  SerialStream stream("/dev/altimara-no-such-port", 9600, time, abort);
  UpdateMachine machine(observer, clock, {});
  FlashRunner(stream, time, abort).drive(machine, machine.startUpdate(ImagesToWrite(image())));
  EXPECT_EQ(machine.failure(), FlashFailure::Transport);
  EXPECT_NE(machine.transportMessage().find("/dev/altimara-no-such-port"), std::string::npos);
}

}  // namespace
}  // namespace alt::firm
