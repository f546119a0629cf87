// The update protocol against the simulated ZEL5 in the same process, on virtual time: the log
// lines, the retries, the stops, and the pauses the device needs (the simulator notes every
// pause that was too short and every frame sent out of turn).
#include <gtest/gtest.h>

#include "firmflash/flash_runner.h"
#include "flash_test_support.h"

namespace alt::firm {
namespace {

using testing::LoadSections;
using testing::RecordingObserver;
using testing::SimStream;

// Members are built in declaration order, so device, time and abort must stay above stream, which
// keeps references to all three. Time starts at zero, so the totals asserted below are the pauses
// and waits of one run.
struct Flash {
  sim::Zel5Device device;
  VirtualTimebase time{0};
  AbortFlag abort;
  SimStream stream{device, time, abort};
  FakeClock clock;
  RecordingObserver observer;
  MachineOptions options;

  // The faults choose how the simulated device misbehaves. With the defaults it answers every
  // frame correctly.
  explicit Flash(sim::Zel5Faults faults = {}) : device(faults) {}

  // Each call builds a new machine and runner. Device, time, observer and stream outlive the call,
  // so a second update continues the same device history, virtual clock and log.
  UpdateMachine update(const FirmwareLoad& load) {
    UpdateMachine machine(observer, clock, options);
    FlashRunner runner(stream, time, abort);
    runner.drive(machine, machine.startUpdate(ImagesToWrite(load)));
    EXPECT_FALSE(stream.isOpen()) << "the port is closed after every update";
    return machine;
  }
  // Runs only the connection test. It does not check that the port is closed afterwards.
  UpdateMachine test() {
    UpdateMachine machine(observer, clock, options);
    FlashRunner runner(stream, time, abort);
    runner.drive(machine, machine.startTest());
    return machine;
  }
  // Frames the device received, by code.
  int frames(std::uint8_t code) const {
    // Each comparison adds 1 or 0, counting matching frames.
    int n = 0;
    for (const auto& f : device.frames()) n += f.code == code;
    return n;
  }
};

// Built once and shared by every test. The page counts follow from 0x10000 minus each start,
// divided by 128.
const FirmwareLoad& smallTwoSections() {
  // 4 data-processor pages, 8 main-processor pages.
  static const FirmwareLoad load = LoadSections(0xFE00, 0xFC00);
  return load;
}

TEST(FlashMachine, TwoSectionsAreWrittenDataProcessorFirstWithTheHistoryOfTheWindow) {
  Flash run;
  const UpdateMachine m = run.update(smallTwoSections());
  EXPECT_TRUE(m.succeeded());
  EXPECT_EQ(run.device.violations(), std::vector<std::string>{});
  // Slot 1 holds the data processor and slot 0 the main processor, as the image comparisons below
  // show.
  ASSERT_TRUE(run.device.flashed(1));
  ASSERT_TRUE(run.device.flashed(0));
  EXPECT_EQ(run.device.flashed(1)->image, smallTwoSections().section(kDataProcessor)->image);
  EXPECT_EQ(run.device.flashed(1)->start, 0xFE00);
  EXPECT_EQ(run.device.flashed(0)->image, smallTwoSections().section(kMainProcessor)->image);
  // The first frame the device receives is the ping.
  EXPECT_EQ(run.device.frames().front().code, 0xD2);
  // Only the pauses the device needs pass: per processor 200 + 500 ms closing after the test,
  // 500 ms before reopening, 200 + 500 ms closing at the end; 500 ms between the processors.
  EXPECT_EQ(run.time.millis(), 2 * (700 + 500 + 700) + 500);
  // Each processor opens the port twice: once for its connection test and once when it is reopened
  // for writing.
  EXPECT_EQ(run.stream.opens, 4);

  // Page lines give offsets from the section start, while the UpdateWriteBuffer line gives the
  // absolute range, here 0xFE00 up to 0x10000.
  const std::vector<std::string> dataHistory = {
      "--- Start Update Process [DP Test V1] ---   (12:00:00)",
      "--> CMD_UPDT_init_buffer   (12:00:00)",
      "<-- CMD_ACK_success   (12:00:00)",
      "UpdateIniBuffer: 0xFE00  [OK]",
      "",
      "--> CMD_UPDT_write_buffer: (P: 0x0000 -> 0x0080)   (12:00:00)",
      "<-- CMD_ACK_success   (12:00:00)",
      "--> CMD_UPDT_write_buffer: (P: 0x0080 -> 0x0100)   (12:00:00)",
      "<-- CMD_ACK_success   (12:00:00)",
      "--> CMD_UPDT_write_buffer: (P: 0x0100 -> 0x0180)   (12:00:00)",
      "<-- CMD_ACK_success   (12:00:00)",
      "--> CMD_UPDT_write_buffer: (P: 0x0180 -> 0x0200)   (12:00:00)",
      "<-- CMD_ACK_success   (12:00:00)",
      "UpdateWriteBuffer: 0xFE00 -> 0x10000   [OK]",
      "",
      "--> CMD_UPDT_flash   (12:00:00)",
      "<-- CMD_ACK_success   (12:00:00)",
      "UpdateFlash:  [OK]",
      "--- End Update Process [DP Test V1] ---   (12:00:00)",
      "",
  };
  ASSERT_GE(run.observer.lines.size(), dataHistory.size());
  EXPECT_EQ(std::vector<std::string>(run.observer.lines.begin(), run.observer.lines.begin() + dataHistory.size()),
            dataHistory);
  // The main processor's header is pinned exactly, with no space before the closing dashes.
  EXPECT_EQ(run.observer.lines[dataHistory.size()], "--- Start Update Process [MP Test V1]---   (12:00:00)");
  EXPECT_EQ(run.observer.count("UpdateFlash:  [OK]"), 2);
  // 4 data-processor pages plus 8 main-processor pages.
  EXPECT_EQ(run.observer.countPrefix("--> CMD_UPDT_write_buffer"), 12);
  // Once the last page is accepted, the page counter ends at 0 and progress at 100.
  EXPECT_EQ(run.observer.lastPagesLeft, 0);
  EXPECT_EQ(run.observer.lastProgress, 100);
}

TEST(FlashMachine, UsbTransportLogsAbsolutePageAddresses) {
  Flash run;
  // With absolute addresses the page lines show device addresses instead of section offsets.
  run.options.absolutePageAddresses = true;
  EXPECT_TRUE(run.update(LoadSections(0xFE00, 0)).succeeded());
  EXPECT_EQ(run.observer.count("--> CMD_UPDT_write_buffer: (P: 0xFE00 -> 0xFE80)   (12:00:00)"), 1);
  // The last of the four pages ends at 0x10000.
  EXPECT_EQ(run.observer.count("--> CMD_UPDT_write_buffer: (P: 0xFF80 -> 0x10000)   (12:00:00)"), 1);
}

TEST(FlashMachine, OneSectionFilesWriteOnlyThatProcessor) {
  // Runs once with only a data section and once with only a main section.
  for (bool dataOnly : {true, false}) {
    Flash run;
    const UpdateMachine m = run.update(dataOnly ? LoadSections(0xFE00, 0) : LoadSections(0, 0xFE00));
    EXPECT_TRUE(m.succeeded());
    EXPECT_EQ(run.device.flashed(1).has_value(), dataOnly);
    EXPECT_EQ(run.device.flashed(0).has_value(), !dataOnly);
    // A single processor means a single init frame.
    EXPECT_EQ(run.frames(0x10), 1);
    // 700 + 500 + 700 for the one processor, without the 500 ms between processors.
    EXPECT_EQ(run.time.millis(), 1900);
  }
}

TEST(FlashMachine, TenFailedAnswersForAPageAreOvercomeTheEleventhStops) {
  // A page gets one send and up to ten retries. With 10 refusals the eleventh send is accepted.
  // With 11, every send is refused and the update stops.
  for (int refusals : {10, 11}) {
    sim::Zel5Faults faults;
    // The fault hits the data processor's third page, offset 0x0100. Answer 204 is
    // CMD_ACK_error_chksum.
    faults.pageProcessor = 1;
    faults.page = 2;
    faults.pageRefusals = refusals;
    faults.pageAnswer = 204;
    Flash run(faults);
    const UpdateMachine m = run.update(smallTwoSections());
    EXPECT_EQ(run.device.violations(), std::vector<std::string>{});
    // Error answer lines carry two spaces before the time, success lines three. The match is
    // exact.
    EXPECT_EQ(run.observer.count("<-- CMD_ACK_error_chksum  (12:00:00)"), std::min(refusals, 11));
    if (refusals == 10) {
      EXPECT_TRUE(m.succeeded());
      EXPECT_EQ(run.device.flashed(1)->image, smallTwoSections().section(kDataProcessor)->image);
      // Eleven times for the data processor, once for the main processor's page at that offset.
      EXPECT_EQ(run.observer.count("--> CMD_UPDT_write_buffer: (P: 0x0100 -> 0x0180)   (12:00:00)"), 11 + 1);
    } else {
      EXPECT_FALSE(m.succeeded());
      EXPECT_EQ(m.failure(), FlashFailure::PageRefused);
      EXPECT_EQ(m.failedProcessor(), "Data Processor");
      EXPECT_EQ(run.observer.count("UpdateFlash:  [ERROR]"), 1);
      // No flash frame, and the main processor is skipped after the failed data processor.
      EXPECT_EQ(run.frames(0x12), 0);
      EXPECT_FALSE(run.device.flashed(1));
      EXPECT_FALSE(run.device.flashed(0));
      // Only one start header is logged, because the main processor never begins.
      EXPECT_EQ(run.observer.countPrefix("--- Start Update Process"), 1);
    }
  }
}

TEST(FlashMachine, LowBatteryShowsTheWarningAndStopsAtOnce) {
  // The frame number counts frames received from the first, so 7 is ping, init, four pages and
  // flash.
  for (int frame : {1, 2, 4, 7}) {  // ping, init, a page, the flash of the data processor
    sim::Zel5Faults faults;
    faults.lowBatteryFrame = frame;
    Flash run(faults);
    const UpdateMachine m = run.update(smallTwoSections());
    EXPECT_FALSE(m.succeeded()) << frame;
    EXPECT_EQ(m.failure(), FlashFailure::LowBattery) << frame;
    // The warning box appears exactly once, however early the low battery is reported.
    EXPECT_EQ(run.observer.lowBatteryBoxes, 1) << frame;
    EXPECT_EQ(run.device.frames().size(), static_cast<std::size_t>(frame)) << "nothing is sent after 207";
    EXPECT_EQ(run.device.violations(), std::vector<std::string>{});
  }
}

TEST(FlashMachine, RefusedInitEndsTheProcessor) {
  sim::Zel5Faults faults;
  // Answer 203 is CMD_ACK_error_format.
  faults.refuseFrame = 2;  // the data processor's init
  faults.refuseAnswer = 203;
  Flash run(faults);
  const UpdateMachine m = run.update(smallTwoSections());
  EXPECT_EQ(m.failure(), FlashFailure::InitRefused);
  EXPECT_EQ(run.observer.count("<-- CMD_ACK_error_format  (12:00:00)"), 1);
  // The init request line is absent when the init is refused.
  EXPECT_EQ(run.observer.count("--> CMD_UPDT_init_buffer   (12:00:00)"), 0);
  EXPECT_EQ(run.observer.count("UpdateFlash:  [ERROR]"), 1);
  // No page is sent after the refusal.
  EXPECT_EQ(run.frames(0x11), 0);
  EXPECT_FALSE(run.device.flashed(1));
  EXPECT_FALSE(run.device.flashed(0));
}

TEST(FlashMachine, RefusedFlashIsRetriedThreeTimesAfterHalfASecond) {
  for (int refusals : {3, 4}) {
    sim::Zel5Faults faults;
    faults.flashRefusals = refusals;
    // Answer 205 is CMD_ACK_error_internal.
    faults.flashAnswer = 205;
    Flash run(faults);
    const UpdateMachine m = run.update(smallTwoSections());
    EXPECT_EQ(run.device.violations(), std::vector<std::string>{});
    EXPECT_EQ(run.observer.count("<-- CMD_ACK_error_internal  (12:00:00)"), refusals);
    if (refusals == 3) {
      EXPECT_TRUE(m.succeeded());
      // Four flash frames for the data processor, the first plus three retries, and one for the
      // main processor.
      EXPECT_EQ(run.frames(0x12), 4 + 1);
      // Two processors at 1900 ms, 500 ms between them, and a 500 ms pause before each of the
      // three retries.
      EXPECT_EQ(run.time.millis(), 2 * 1900 + 500 + 3 * 500);
    } else {
      EXPECT_EQ(m.failure(), FlashFailure::FlashRefused);
      EXPECT_EQ(run.frames(0x12), 4) << "at most four flash frames";
      EXPECT_FALSE(run.device.flashed(1));
      EXPECT_FALSE(run.device.flashed(0)) << "the main processor is skipped";
      EXPECT_EQ(run.observer.count("UpdateFlash:  [ERROR]"), 1);
    }
  }
}

TEST(FlashMachine, UnansweredPingFailsQuietlyAfterThreeSeconds) {
  sim::Zel5Faults faults;
  // Only the first ping goes unanswered.
  faults.unansweredPings = 1;
  Flash run(faults);
  const UpdateMachine m = run.update(smallTwoSections());
  EXPECT_EQ(m.failure(), FlashFailure::NoReaction);
  // 3000 ms waiting for the pong, then the 200 + 500 ms closing pause.
  EXPECT_EQ(run.time.millis(), 3000 + 700);
  const std::vector<std::string> expected = {
      "--- Start Update Process [DP Test V1] ---   (12:00:00)",
      "UpdateFlash:  [ERROR]",
      "--- End Update Process [DP Test V1] ---   (12:00:00)",
      "",
  };
  // In an update the ping and its missing answer leave no lines, only header, error and footer.
  EXPECT_EQ(run.observer.lines, expected);
  // The device answers the next attempt, which keeps its distance from the unanswered ping.
  EXPECT_TRUE(run.update(smallTwoSections()).succeeded());
  EXPECT_EQ(run.device.violations(), std::vector<std::string>{});
}

TEST(FlashMachine, PingAnsweredWithAnErrorCountsAsNoConnection) {
  sim::Zel5Faults faults;
  // The ping gets an error answer. An error answer counts as NoConnection, whereas silence counts
  // as NoReaction.
  faults.refuseFrame = 1;
  faults.refuseAnswer = 205;
  Flash run(faults);
  const UpdateMachine m = run.update(smallTwoSections());
  EXPECT_EQ(m.failure(), FlashFailure::NoConnection);
  EXPECT_EQ(run.frames(0x10), 0);
  EXPECT_EQ(run.observer.count("UpdateFlash:  [ERROR]"), 1);
}

TEST(FlashMachine, UnansweredFlashIsGivenUpAfterSixtySeconds) {
  sim::Zel5Faults faults;
  faults.silentAfterFrames = 6;  // ping, init, four pages; the flash is not answered
  Flash run(faults);
  const UpdateMachine m = run.update(smallTwoSections());
  EXPECT_EQ(m.failure(), FlashFailure::FlashNoReaction);
  EXPECT_EQ(run.frames(0x12), 1);
  EXPECT_EQ(run.observer.count("[Abort] -> No Reaction   (12:00:00)"), 1);
  EXPECT_EQ(run.observer.count("UpdateFlash:  [ERROR]"), 1);
  // 1200 ms for the closing and reopening pauses after the test, the 60 s flash wait, then 700 ms
  // closing.
  EXPECT_EQ(run.time.millis(), 1200 + 60000 + 700);
  EXPECT_EQ(run.device.violations(), std::vector<std::string>{});
}

TEST(FlashMachine, DeviceFallingSilentDuringThePagesIsGivenUpAtTheCallersLimit) {
  sim::Zel5Faults faults;
  faults.silentAfterFrames = 4;  // ping, init, two pages
  Flash run(faults);
  // Raising the answer limit to the flash limit makes a silent page wait as long as a silent
  // flash, hence the same total time below.
  run.options.answerLimitMs = kFlashAnswerMs;
  const UpdateMachine m = run.update(smallTwoSections());
  EXPECT_FALSE(m.succeeded());
  EXPECT_EQ(m.failure(), FlashFailure::DeviceSilent);
  // Two answered pages and a third sent but never answered.
  EXPECT_EQ(run.frames(0x11), 3) << "one request, one answer: nothing after the unanswered page";
  EXPECT_EQ(run.observer.count("[Abort] -> No Reaction   (12:00:00)"), 1);
  EXPECT_EQ(run.time.millis(), 1200 + 60000 + 700);
  EXPECT_FALSE(run.device.flashed(1));
}

TEST(FlashMachine, AbortEndsEveryWaitAndSendsNothingMore) {
  Flash run;
  int pagesSeen = 0;
  // The abort is raised while the second page's line is logged. The count below shows that this
  // page's bytes are then never written.
  run.observer.onLine = [&](const std::string& line) {
    if (line.rfind("--> CMD_UPDT_write_buffer", 0) == 0 && ++pagesSeen == 2) run.abort.raise();
  };
  const UpdateMachine m = run.update(smallTwoSections());
  EXPECT_EQ(m.failure(), FlashFailure::Aborted);
  EXPECT_EQ(run.observer.count("[Abort]   (12:00:00)"), 1);
  EXPECT_EQ(run.frames(0x11), 1) << "the aborted page is not sent";
  EXPECT_EQ(run.frames(0x12), 0);
  // The last status on panel 0 is "Abort".
  EXPECT_EQ(run.observer.states.back(), "Abort");
  EXPECT_EQ(run.observer.countPrefix("--- Start Update Process"), 1);
}

TEST(FlashMachine, PortThatCannotBeOpenedEndsTheUpdateWithItsMessage) {
  Flash run;
  // SimStream then returns NoDevice with the message checked below.
  run.stream.refuseOpen = true;
  const UpdateMachine m = run.update(smallTwoSections());
  EXPECT_EQ(m.failure(), FlashFailure::Transport);
  EXPECT_EQ(m.transportMessage(), "Cannot open sim: no such device");
  EXPECT_EQ(run.observer.count("Cannot open sim: no such device"), 1);
  EXPECT_EQ(run.observer.count("UpdateFlash:  [ERROR]"), 1);
  // No time passes, since no pause is taken when the port never opened.
  EXPECT_EQ(run.time.millis(), 0);
}

TEST(FlashMachine, ConnectionTestLogsPingAndPong) {
  Flash run;
  EXPECT_TRUE(run.test().succeeded());
  // Unlike an update, the connection test logs both the ping and the pong.
  EXPECT_EQ(run.observer.lines,
            (std::vector<std::string>{"--> CMD_ACK_ping   (12:00:00)", "<-- CMD_ACK_pong   (12:00:00)"}));
  EXPECT_EQ(run.observer.states.front(), "Wait");
  // Only the 200 + 500 ms closing pause.
  EXPECT_EQ(run.time.millis(), 700);
}

TEST(FlashMachine, ConnectionTestFailsOnAWrongAnswerOrNoneWithinThreeSeconds) {
  {
    // First a wrong answer, then no answer at all.
    sim::Zel5Faults faults;
    faults.refuseFrame = 1;
    faults.refuseAnswer = 205;
    Flash run(faults);
    const UpdateMachine m = run.test();
    EXPECT_FALSE(m.succeeded());
    EXPECT_EQ(m.failure(), FlashFailure::NoConnection);
    EXPECT_EQ(run.observer.count("<-- CMD_ACK_error_internal  (12:00:00)"), 1);
  }
  {
    sim::Zel5Faults faults;
    faults.unansweredPings = 1;
    Flash run(faults);
    const UpdateMachine m = run.test();
    EXPECT_EQ(m.failure(), FlashFailure::NoReaction);
    EXPECT_EQ(run.observer.count("[Abort] -> No Reaction   (12:00:00)"), 1);
    EXPECT_EQ(run.observer.states.back(), "Abort");
    // The 3000 ms wait for the pong and the 700 ms closing pause.
    EXPECT_EQ(run.time.millis(), 3000 + 700);
  }
}

}  // namespace
}  // namespace alt::firm
