// The service window's work on the simulated computer: the tour list, duplicate answers, the
// memory share, downloading marked rows and clearing the computer.
#include <gtest/gtest.h>

#include "xtimport/session/xt_session_support.h"
#include "xtimport/xt_service_session.h"

namespace alt::testing {
namespace {

namespace fs = std::filesystem;

// One minute of virtual time in milliseconds.
constexpr long long kMinute = 60000;

// Lays out a ten-byte header: the year little-endian in bytes 0 and 1, then month, day, hour,
// minute and second, a zero byte 7, and the page count little-endian in bytes 8 and 9.
std::array<std::uint8_t, 10> Header(int year, int month, int day, int hour, int minute, int second, int pages) {
  return {std::uint8_t(year), std::uint8_t(year >> 8), std::uint8_t(month), std::uint8_t(day), std::uint8_t(hour),
          std::uint8_t(minute), std::uint8_t(second), 0, std::uint8_t(pages), std::uint8_t(pages >> 8)};
}

TEST(XTServiceRow, ColumnsFromTheHeaderRecord) {
  struct Case {
    std::array<std::uint8_t, 10> header;
    const char *date, *time, *recording;
    int blocks;
  } cases[] = {
      // (64 - 25) / 6 * 20 = 130 s
      {Header(2024, 6, 5, 8, 3, 9, 1), "05.06.2024", "08:03:09", "00:02:10", 1},
      // 343.33 s rounds down, 556.67 s up
      {Header(2007, 12, 31, 23, 59, 59, 2), "31.12.2007", "23:59:59", "00:05:43", 2},
      {Header(9999, 1, 1, 0, 0, 0, 3), "01.01.9999", "00:00:00", "00:09:17", 3},
      // a full memory: 1918 pages are 122752 bytes, 409090 s
      {Header(2024, 1, 2, 3, 4, 5, 1918), "02.01.2024", "03:04:05", "113:38:10", 1918},
      // no page at all gives no negative time
      {Header(2024, 1, 2, 3, 4, 5, 0), "02.01.2024", "03:04:05", "00:00:00", 0},
  };
  for (const Case& c : cases) {
    // Index 4 becomes id 5: ids count from 1.
    const auto row = XTServiceRowFromHeader(4, c.header);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->id, 5);
    EXPECT_EQ(row->date, c.date);
    EXPECT_EQ(row->time, c.time);
    EXPECT_EQ(row->recordingTime, c.recording) << c.blocks;
    EXPECT_EQ(row->blocks, c.blocks);
    // Each block is a page of 64 bytes.
    EXPECT_EQ(row->bytes, c.blocks * 64LL);
  }
  // Years above 9999 give no row, however the other fields look.
  EXPECT_FALSE(XTServiceRowFromHeader(0, Header(10000, 1, 1, 0, 0, 0, 1)));
  EXPECT_FALSE(XTServiceRowFromHeader(0, Header(65535, 1, 1, 0, 0, 0, 1)));
}

// The rig is declared before the session, so it is built first; the session's constructor needs
// the rig's link, clock, view and base folder.
struct ServiceRun {
  explicit ServiceRun(sim::SimScenario scenario, int language = 1)
      : rig(std::move(scenario)), session(rig.link, rig.harness.clock, rig.view, language, rig.base()) {}
  // Opens the session and runs until the header list is complete, at most five minutes of virtual
  // time.
  bool list() { return session.open() && rig.run(session, [&] { return session.listReady(); }, 5 * kMinute); }
  SessionRig rig;
  XTServiceSession session;
};

TEST(XTServiceSession, ListsEveryTourWithItsHeader) {
  ServiceRun run(Computer({Tour(3, 40), Tour(4, 100)}));
  ASSERT_TRUE(run.list());
  ASSERT_EQ(run.session.rows().size(), 2u);
  EXPECT_EQ(run.session.rows()[0].id, 1);
  // Tour day 3 of the scenario's May 2024 start gives 03.05.2024.
  EXPECT_EQ(run.session.rows()[0].date, "03.05.2024");
  EXPECT_EQ(run.session.rows()[1].date, "04.05.2024");
  EXPECT_EQ(run.session.counterText(), "2");
  EXPECT_EQ(run.session.markedRow(), 1);
  EXPECT_TRUE(run.session.deleteEnabled());
  const long long bytes = run.session.rows()[0].bytes + run.session.rows()[1].bytes;
  // The memory share is the integer part of bytes × 100 / device memory.
  EXPECT_EQ(run.session.memoryText(), "Gerätespeicher: " + std::to_string(bytes * 100 / kXTDeviceMemory) + " %");
}

TEST(XTServiceSession, AnAnswerPassedTwiceAddsNoRow) {
  ServiceRun run(Computer({Tour(3, 40), Tour(4, 100), Tour(5, 10)}));
  // CoreLink passes each file header answer to the session twice.
  run.rig.link.repeatEvent = kXTEvFileHeader;
  ASSERT_TRUE(run.list());
  ASSERT_EQ(run.session.rows().size(), 3u);
  // The repeated answers leave three rows with ids 1 to 3 in order.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(run.session.rows()[i].id, i + 1);
  EXPECT_EQ(run.session.rows()[2].date, "05.05.2024");
}

TEST(XTServiceSession, ComputerWithoutToursSaysNoData) {
  // Language 2 gives the English "No Datas" suffix on a count of 0.
  ServiceRun run(Computer({}), 2);
  ASSERT_TRUE(run.list());
  EXPECT_TRUE(run.session.rows().empty());
  EXPECT_EQ(run.session.counterText(), "0 -> No Datas");
  // -1 when there is no row to mark.
  EXPECT_EQ(run.session.markedRow(), -1);
}

TEST(XTServiceSession, ListedToursAboveNinetyPercentRaiseTheWarning) {
  ServiceRun run(Computer({Tour(7, 30, 880 * 64), Tour(8, 30, 880 * 64)}));
  ASSERT_TRUE(run.list());
  EXPECT_EQ(run.session.memoryPercent(), 91);
  // Language 1 shows the German warning text.
  EXPECT_TRUE(run.rig.view.saw("Achtung: Gerätespeicher ist (fast) aufgebraucht!"));
}

TEST(XTServiceSession, DoubleClickDownloadsTheMarkedRows) {
  ServiceRun run(Computer({Tour(3, 40), Tour(4, 50), Tour(5, 60)}));
  ASSERT_TRUE(run.list());
  // Row ids, row 3 first; file numbers count from 0, so row 3 downloads file 2.
  run.session.downloadRows({3, 1});
  // While a download runs, Exit and Delete are both disabled.
  EXPECT_FALSE(run.session.exitEnabled());
  EXPECT_FALSE(run.session.deleteEnabled());
  // Exit comes back once every marked row is downloaded.
  ASSERT_TRUE(run.rig.run(run.session, [&] { return run.session.exitEnabled(); }, 5 * kMinute));
  ASSERT_TRUE(run.session.succeeded());
  // The first file downloaded is that of row 3 (file number 2).
  EXPECT_EQ(run.session.firstDownload().filename().string(), "XT2007_150624_002.dat");
  EXPECT_TRUE(fs::exists(run.session.firstDownload()));
  EXPECT_EQ(run.rig.harness.filesIn(run.rig.base() / "4711").size(), 2u);
  EXPECT_EQ(run.rig.view.status[2], "1");
  run.session.requestClose();
  ASSERT_TRUE(run.rig.run(run.session, [&] { return run.session.closed(); }, kMinute));
  // A completed download keeps the session successful after closing.
  EXPECT_TRUE(run.session.succeeded());
}

TEST(XTServiceSession, DeleteAllAsksFirstAndClearsTheList) {
  ServiceRun run(Computer({Tour(3, 40), Tour(4, 50)}));
  ASSERT_TRUE(run.list());
  // The view answers the first question No and the second Yes.
  run.rig.view.answers = {false, true};
  run.session.deleteAll();  // No: nothing happens
  ASSERT_EQ(run.rig.view.questions.size(), 1u);
  EXPECT_EQ(run.rig.view.questions[0],
            "Wollen Sie wirklich den Gerätespeicher (Tourenrekorder) ihres XT Gerätes löschen?");
  auto heard = run.rig.harness.stick->commandsHeard();
  // After the No the stick heard no 0x04 command at all.
  EXPECT_EQ(std::count(heard.begin(), heard.end(), 0x04), 0);

  run.session.deleteAll();  // Yes
  ASSERT_TRUE(run.rig.run(run.session, [&] { return run.session.rows().empty(); }, kMinute));
  heard = run.rig.harness.stick->commandsHeard();
  // After the Yes it heard exactly one.
  EXPECT_EQ(std::count(heard.begin(), heard.end(), 0x04), 1);
  EXPECT_TRUE(run.rig.view.saw("Note: Files deleted"));
  EXPECT_EQ(run.rig.view.beeps, 1);
  EXPECT_EQ(run.session.counterText(), "0");
  EXPECT_EQ(run.session.memoryText(), "Gerätespeicher: 0 %");
  // Clearing the computer alone downloads nothing, so it is no success.
  EXPECT_FALSE(run.session.succeeded());
}

TEST(XTServiceSession, ClosingWithoutDownloadEndsTheLinkAndFails) {
  ServiceRun run(Computer({Tour(3, 40)}));
  ASSERT_TRUE(run.list());
  run.session.requestClose();
  ASSERT_TRUE(run.rig.run(run.session, [&] { return run.session.closed(); }, kMinute));
  // A linked session sends endComm once on closing.
  EXPECT_EQ(run.rig.link.endCommCalls.size(), 1u);
  EXPECT_FALSE(run.session.succeeded());
}

TEST(XTServiceSession, NoComputerInRangeEndsWithUnpaired) {
  sim::SimScenario scenario = Computer({Tour(3, 40)});
  // The computer never answers, so pairing runs into its timeout.
  scenario.absent = true;
  ServiceRun run(scenario);
  ASSERT_TRUE(run.session.open());
  // Waits until status panel 0 reads "Timeout", at most ten minutes of virtual time.
  ASSERT_TRUE(run.rig.run(run.session, [&] { return run.rig.view.status[0] == "Timeout"; }, 10 * kMinute));
  EXPECT_FALSE(run.session.linked());
  EXPECT_EQ(run.rig.view.bigLabels.back(), "UnPaired");
  run.session.requestClose();
  // Without a link the session closes at once, with no close wait.
  EXPECT_TRUE(run.session.closed());
  // No endComm is sent for a link that never formed.
  EXPECT_TRUE(run.rig.link.endCommCalls.empty());
}

}  // namespace
}  // namespace alt::testing
