// The download window's work on the simulated computer: counting, downloading, the memory gauge,
// cancelling, a lost link and the archive at the end.
#include <gtest/gtest.h>

#include <fstream>

#include "xtimport/session/xt_session_support.h"
#include "xtimport/xt_download_session.h"
#include "xtimport/xt_texts.h"
#include "xtimport/xt_tour_list.h"

namespace alt::testing {
namespace {

namespace fs = std::filesystem;

// One minute of virtual time in milliseconds, the unit of the rig's run limits.
constexpr long long kMinute = 60000;

TEST(XTDownloadSession, ComputerWithoutToursShowsMessage101AndFails) {
  SessionRig rig(Computer({}));
  // Language 0 takes the German table, so the message is the German text 101.
  XTDownloadSession session(rig.link, rig.harness.clock, rig.view, 0, rig.base());
  ASSERT_TRUE(session.open());
  // The run loop moves the radio in 125 ms steps and gives up after one minute of virtual time.
  ASSERT_TRUE(rig.run(session, [&] { return session.closed(); }, kMinute));
  EXPECT_TRUE(rig.view.saw("Keine Tourendaten vorhanden!"));
  EXPECT_FALSE(session.succeeded());
  EXPECT_EQ(rig.view.finishedCount, 1);
  // Closing ended the link with the computer and freed the channel.
  EXPECT_EQ(rig.link.endCommCalls.size(), 1u);
  EXPECT_FALSE(rig.harness.link->channelView(0).linked);
  // ImportXT would answer 0: nothing to pack.
  EXPECT_FALSE(PackXTImport(session, rig.harness.dir, rig.harness.dir).ok);
  EXPECT_FALSE(fs::exists(rig.harness.dir / "Connect.daz"));
}

TEST(XTDownloadSession, FullRunBuildsAnArchiveListingEveryTour) {
  SessionRig rig(Computer({Tour(3, 40), Tour(4, 25), Tour(5, 60)}));
  // An archive of an earlier download is replaced by the new one.
  const fs::path target = rig.harness.dir / "target";
  fs::create_directories(target);
  std::ofstream(target / "Connect.daz") << "old";
  XTDownloadSession session(rig.link, rig.harness.clock, rig.view, 1, rig.base());
  ASSERT_TRUE(session.open());
  ASSERT_TRUE(rig.run(session, [&] { return session.closed(); }, 10 * kMinute));
  // On failure the first message the view received is printed to explain it.
  ASSERT_TRUE(session.succeeded()) << (rig.view.messages.empty() ? "" : rig.view.messages.front());
  EXPECT_EQ(session.records(), 3);
  ASSERT_EQ(session.downloaded().size(), 3u);
  // Status panel 2 holds the number of records counted on the computer.
  EXPECT_EQ(rig.view.status[2], "3");
  // Downloads go into a folder named after the device id the scenario gives the computer, below
  // the base folder.
  EXPECT_EQ(session.downloaded().front().parent_path(), rig.base() / "4711");

  // The first folder is the target; the second is the fallback used when the target is no folder.
  const XTImportResult packed = PackXTImport(session, target, rig.harness.dir);
  ASSERT_TRUE(packed.ok) << packed.message;
  EXPECT_EQ(packed.archive, target / "Connect.daz");
  const XTTourList list = ListXTTourFile(packed.archive);
  for (const fs::path& file : session.downloaded()) {
    EXPECT_NE(list.text.find(file.filename().string()), std::string::npos) << list.text;
  }
  // The listing has one line per tour and nothing else.
  EXPECT_EQ(std::count(list.text.begin(), list.text.end(), '\n'), 3);
  // The download folder is cleared once the archive is in place.
  EXPECT_FALSE(fs::exists(rig.base() / "4711"));
}

// The file name is built from the download date: day, month and two-digit year, with a day below
// 10 padded by a space, then the file number.
TEST(XTDownloadSession, FileDownloadedOnTheFifthWithASpaceInItsNameIsKept) {
  SessionRig rig(Computer({Tour(2, 10)}));
  // 5 June 2024, which puts " 50624" into the name.
  rig.harness.clock.setToday({{2024, 6, 5}, 9, 0, 0});
  XTDownloadSession session(rig.link, rig.harness.clock, rig.view, 1, rig.base());
  ASSERT_TRUE(session.open());
  ASSERT_TRUE(rig.run(session, [&] { return session.closed(); }, 5 * kMinute));
  ASSERT_TRUE(session.succeeded());
  ASSERT_EQ(session.downloaded().size(), 1u);
  EXPECT_EQ(session.downloaded()[0].filename().string(), "XT2007_ 50624_000.dat");
  const XTImportResult packed = PackXTImport(session, rig.harness.dir, rig.harness.dir);
  ASSERT_TRUE(packed.ok) << packed.message;
  // The name with its space is kept as an archive entry and listed unchanged.
  EXPECT_NE(ListXTTourFile(packed.archive).text.find("XT2007_ 50624_000.dat"), std::string::npos);
}

TEST(XTDownloadSession, TargetThatIsNoFolderPutsTheArchiveInTheDocumentsFolder) {
  SessionRig rig(Computer({Tour(6, 10)}));
  // Language 2 selects the English texts.
  XTDownloadSession session(rig.link, rig.harness.clock, rig.view, 2, rig.base());
  ASSERT_TRUE(session.open());
  ASSERT_TRUE(rig.run(session, [&] { return session.closed(); }, 5 * kMinute));
  ASSERT_TRUE(session.succeeded());
  const fs::path documents = rig.harness.dir / "documents";
  fs::create_directories(documents);
  // "missing" does not exist, so the archive lands in the documents folder.
  const XTImportResult packed = PackXTImport(session, rig.harness.dir / "missing", documents);
  ASSERT_TRUE(packed.ok) << packed.message;
  EXPECT_EQ(packed.archive, documents / "Connect.daz");
}

TEST(XTDownloadSession, ToursAboveNinetyPercentOfTheMemoryRaiseTheWarning) {
  // Two tours of 880 pages: 112640 of 122752 bytes, 91 %.
  SessionRig rig(Computer({Tour(7, 30, 880 * 64), Tour(8, 30, 880 * 64)}));
  XTDownloadSession session(rig.link, rig.harness.clock, rig.view, 2, rig.base());
  ASSERT_TRUE(session.open());
  ASSERT_TRUE(rig.run(session, [&] { return session.closed(); }, 60 * kMinute));
  EXPECT_TRUE(session.succeeded());
  EXPECT_EQ(session.memoryPercent(), 91);
  // The warning text comes from the English table because the session was made with language 2.
  EXPECT_TRUE(rig.view.saw("Attention: device memory is (nearly) full!"));
}

TEST(XTDownloadSession, NinetyPercentExactlyGivesNoWarning) {
  // 1727 pages are 110528 bytes: 90.04 %, shown as 90, which does not exceed 90.
  SessionRig rig(Computer({Tour(9, 30, 1727 * 64)}));
  XTDownloadSession session(rig.link, rig.harness.clock, rig.view, 1, rig.base());
  ASSERT_TRUE(session.open());
  ASSERT_TRUE(rig.run(session, [&] { return session.closed(); }, 60 * kMinute));
  EXPECT_TRUE(session.succeeded());
  EXPECT_EQ(session.memoryPercent(), 90);
  // Text 100 of the German table is the memory warning seen in the service test; a language 1
  // session would show exactly that text.
  EXPECT_FALSE(rig.view.saw(XTText(1, 100)));
}

TEST(XTDownloadSession, CancelDuringADownloadEndsTheWaitAndTheLink) {
  // Tours of 300 records keep the first download busy long enough to cancel it halfway.
  SessionRig rig(Computer({Tour(10, 300), Tour(11, 300)}));
  XTDownloadSession session(rig.link, rig.harness.clock, rig.view, 1, rig.base());
  ASSERT_TRUE(session.open());
  // Cancels only once the file bar is shown and past 10 %, so a download is truly in progress.
  ASSERT_TRUE(rig.run(session, [&] { return session.fileBarVisible() && session.filePercent() > 10; }, 5 * kMinute));
  const long long cancelledAt = rig.now();
  session.requestClose();
  EXPECT_TRUE(session.closing());
  ASSERT_TRUE(rig.run(session, [&] { return session.closed(); }, kMinute));
  // Closing never takes longer than the close wait.
  EXPECT_LE(rig.now() - cancelledAt, kXTCloseWaitMs);
  EXPECT_TRUE(session.cancelled());
  EXPECT_FALSE(session.succeeded());
  // endComm went out once, with the scenario's device id.
  EXPECT_EQ(rig.link.endCommCalls, std::vector<int>{4711});
  // The release of the channel ended the wait, long before the 30 s.
  EXPECT_LT(rig.now() - cancelledAt, 5000);
  EXPECT_FALSE(rig.harness.link->channelView(0).linked);
  // Nothing is packed after a cancel.
  EXPECT_FALSE(PackXTImport(session, rig.harness.dir, rig.harness.dir).ok);
}

// A link that accepts everything and never answers: closing must not wait longer than 30 s.
class SilentLink : public XTLink {
 public:
  // Stored but never called, so the session never hears an answer.
  XTLinkSink sink;
  // Counts endComm calls so the test can check closing asked the link to end once.
  int ends = 0;
  int start() override { return kLinkAccepted; }
  void setSink(XTLinkSink s) override { sink = std::move(s); }
  int pairingRequest() override { return kLinkAccepted; }
  int requestRecordNumber(std::uint32_t) override { return kLinkAccepted; }
  int requestFileHeader(std::uint32_t, std::uint16_t) override { return kLinkAccepted; }
  int requestFile(std::uint32_t, std::uint16_t) override { return kLinkAccepted; }
  int deleteAllFiles(std::uint32_t) override { return kLinkAccepted; }
  // The comma operator counts the call and then accepts it.
  int endComm(std::uint32_t) override { return ++ends, kLinkAccepted; }
  // Download progress stays at 0 %.
  int filePercentage(std::uint32_t) override { return 0; }
  std::string profilePath() override { return {}; }
  bool changeProfilePath(const std::string&) override { return true; }
};

TEST(XTDownloadSession, ClosingWaitsAtMostThirtySecondsForTheLinkToEnd) {
  SilentLink link;
  FakeClock clock;
  RecordingView view;
  // No harness here, so the base folder is a fixed folder below the system temp directory, removed
  // at the end.
  XTDownloadSession session(link, clock, view, 1, std::filesystem::temp_directory_path() / "altimara-xt-silent");
  ASSERT_TRUE(session.open());
  // With no radio to answer, the linked event is built and posted by hand.
  XTLinkEvent linked;
  linked.event = kXTEvLinked;
  linked.exchange[0] = 7;
  session.post(linked);
  // Posted events reach the session only when drained, so linked() is true only after this.
  session.drainEvents();
  ASSERT_TRUE(session.linked());
  session.requestClose();
  // requestClose asks the link to end at once, before any waiting.
  EXPECT_EQ(link.ends, 1);
  // One millisecond short of the close wait the session is still open.
  clock.advance(kXTCloseWaitMs - 1);
  session.tick();
  EXPECT_FALSE(session.closed());
  // Reaching the close wait exactly ends the session without an answer from the link.
  clock.advance(1);
  session.tick();
  EXPECT_TRUE(session.closed());
  EXPECT_EQ(view.finishedCount, 1);
  // The base folder lives outside any harness, so it is removed by hand.
  std::filesystem::remove_all(std::filesystem::temp_directory_path() / "altimara-xt-silent");
}

TEST(XTDownloadSession, LinkLostBeforeTheLastFileFailsAndKeepsFilesAndTheOldArchive) {
  sim::SimScenario scenario = Computer({Tour(12, 20), Tour(13, 20)});
  scenario.silentAfter = 3;  // pairing, count and the first file; then nothing
  SessionRig rig(scenario);
  const fs::path target = rig.harness.dir / "target";
  fs::create_directories(target);
  std::ofstream(target / "Connect.daz") << "previous archive";
  XTDownloadSession session(rig.link, rig.harness.clock, rig.view, 1, rig.base());
  ASSERT_TRUE(session.open());
  ASSERT_TRUE(rig.run(session, [&] { return session.closed(); }, 10 * kMinute));
  EXPECT_TRUE(session.linkLost());
  EXPECT_FALSE(session.succeeded());
  // Only the first file arrived before the link went silent, and it stays on disk.
  ASSERT_EQ(session.downloaded().size(), 1u);
  EXPECT_TRUE(fs::exists(session.downloaded().front()));
  // Packing is refused, so the earlier archive stays as it was.
  EXPECT_FALSE(PackXTImport(session, target, target).ok);
  std::ifstream old(target / "Connect.daz");
  std::string text((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "previous archive");
}

TEST(XTTexts, LanguagesPickTheirTableAndZeroMeansGerman) {
  struct Case {
    int language;
    int number;
    const char* text;
  } cases[] = {
      {0, 101, "Keine Tourendaten vorhanden!"},
      {1, 101, "Keine Tourendaten vorhanden!"},
      {2, 101, "No tourdatas available!"},
      {3, 101, "Aucuns tourdatas!"},
      {4, 101, "Keine Tourendaten vorhanden!"},
      {1, 8, "Blöcke"},
      {3, 7, "Temps d'entraînement"},
      {2, 103, "Do you really want to delete all files on your XT device?"},
      {1, 12, ""},
  };
  // Languages 0, 1 and 4 give German, 2 English and 3 French; a number without text gives an empty
  // string.
  for (const Case& c : cases) EXPECT_EQ(XTText(c.language, c.number), c.text) << c.language << "/" << c.number;
}

}  // namespace
}  // namespace alt::testing
