/*
 * Downloads tours from a simulated computer through AntLink and checks the stored files byte for
 * byte, along with file names, the percentage, header records, deletion, settings and ending the
 * link. Each test builds a scenario, pairs through LinkHarness, makes one request and steps
 * virtual time with runUntil until the matching host event appears. The next request is made only
 * after that event. The Download fixture's helper also checks that the name put into the exchange
 * buffer at request time is the one the finished-file event carries.
 */
#include <gtest/gtest.h>

#include "ant_test_support.h"
#include "sim/ant/xt_tour_maker.h"

namespace alt::ant::test {
namespace {

// Builds a tour that starts on the given day of May 2024, seeded with its record count;
// minimumSize is passed straight to makeXtTour.
std::vector<std::uint8_t> tour(int records, std::size_t minimumSize = 0, int day = 5) {
  sim::TourSpec spec;
  spec.start = {2024, 5, day};
  spec.records = records;
  spec.minimumSize = minimumSize;
  spec.seed = static_cast<std::uint32_t>(records);
  return sim::makeXtTour(spec);
}

class Download : public ::testing::Test {
 protected:
  // Downloads file `number`; the path of the finished file, or empty.
  std::filesystem::path download(LinkHarness& h, std::uint32_t id, std::uint16_t number) {
    // Cleared so that an event from an earlier download cannot end this wait.
    h.clearEvents();
    if (h.link->requestFile(id, number) != kAccepted) return {};
    // requestFile has written the zero-terminated target name into the exchange buffer by now; it
    // is copied at once so it can be compared with the name the finished-file event carries.
    const std::string name(reinterpret_cast<const char*>(h.exchange.data()));
    // Waits up to four hours of virtual time (14,400,000 ms, or 115,200 slots of 125 ms) for
    // either outcome; a not-available event ends the wait and yields an empty path.
    if (!h.runUntil([&] { return h.sawEvent(kEvFileReceived) || h.sawEvent(kEvFileNotAvailable); }, 4 * 3600 * 1000)) {
      return {};
    }
    if (!h.sawEvent(kEvFileReceived)) return {};
    const auto done = h.lastEvent(kEvFileReceived);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(done.exchange.data())), name);
    // The finished file sits in the device's folder under that name, without the .part suffix it
    // has while downloading.
    return h.deviceFolder(id) / name;
  }
};

TEST_F(Download, SeveralToursArriveByteExact) {
  sim::SimScenario scenario;
  scenario.deviceId = 300;
  // Sizes chosen for the last packet: 4096 = 585 × 7 + 1 (one byte in the end packet),
  // 448 = 64 × 7 (nothing left for it), and one over many sequence wraps.
  scenario.files = {tour(20, 4096), tour(10, 448), tour(900)};
  // These asserts confirm that the generated sizes really have the intended remainders before
  // anything is downloaded.
  ASSERT_EQ(scenario.files[0].size() % 7, 1u);
  ASSERT_EQ(scenario.files[1].size() % 7, 0u);
  LinkHarness h(scenario);
  const std::uint32_t id = h.pair();
  ASSERT_EQ(id, 300u);

  ASSERT_EQ(h.link->requestRecordNumber(id), kAccepted);
  ASSERT_TRUE(h.runUntil([&] { return h.sawEvent(kEvRecordNumber); }));
  // The record number, 3, is the count of files in the scenario.
  EXPECT_EQ(le16(h.lastEvent(kEvRecordNumber).exchange.data()), 3);

  // Files are numbered from 0 and fetched one after another over the same link.
  for (std::uint16_t n = 0; n < 3; ++n) {
    const auto file = download(h, id, n);
    ASSERT_FALSE(file.empty()) << n;
    EXPECT_EQ(readBytes(file), scenario.files[n]) << n;
  }
  // The names carry the day, month and two-digit year of the harness clock (15 June 2024) and the
  // file number in three digits; the tours' own May start date does not appear.
  EXPECT_EQ(h.filesIn(h.deviceFolder(id)),
            (std::vector<std::string>{"XT2007_150624_000.dat", "XT2007_150624_001.dat", "XT2007_150624_002.dat"}));
  // After the last complete download the percentage reads 100.
  EXPECT_EQ(h.link->filePercentage(id), 100);
}

// Each case injects one fault into a single 400-record download; the file must still arrive
// intact, and the count of out::kFileRequest commands shows whether a restart request went out.
TEST_F(Download, FaultsMidFileRestartFromTheLastFullPageAndKeepThePages) {
  struct Case {
    const char* what;
    sim::SimFault fault;
    int fileRequests;  // 0x20 packets the computer hears
  };
  // A burst failure, a lost data packet and a lost restart packet each cost one extra file request
  // (2 in all); a duplicated packet is absorbed without a restart (1).
  const Case cases[] = {
      {"burst failure", {sim::SimFault::Kind::BurstFail, 0, 300, -1}, 2},
      {"lost packet", {sim::SimFault::Kind::Drop, 0, 123, -1}, 2},
      {"packet twice", {sim::SimFault::Kind::Duplicate, 0, 77, -1}, 1},
      {"lost restart packet", {sim::SimFault::Kind::Drop, 0, 0, -1}, 2},
  };
  for (const Case& c : cases) {
    sim::SimScenario scenario;
    scenario.deviceId = 12;
    scenario.files = {tour(400)};
    scenario.faults = {c.fault};
    LinkHarness h(scenario);
    const std::uint32_t id = h.pair();
    ASSERT_EQ(id, 12u);
    const auto file = download(h, id, 0);
    ASSERT_FALSE(file.empty()) << c.what;
    EXPECT_EQ(readBytes(file), scenario.files[0]) << c.what;
    // commandsHeard covers the whole scenario, pairing included, so only the file-request code is
    // counted.
    const auto heard = h.stick->commandsHeard();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), out::kFileRequest), c.fileRequests) << c.what;
  }
}

// 40 packets of 7 bytes are 280 bytes, four 64-byte pages plus 24 bytes, so the burst failure must
// cut the .part file back to 256 bytes, leave a restart pending and return the channel to idle.
TEST_F(Download, RestartAsksForThePageReachedAndTheFileKeepsEarlierPages) {
  sim::SimScenario scenario;
  scenario.deviceId = 12;
  scenario.files = {tour(400)};
  LinkHarness h(scenario);
  const std::uint32_t id = h.pair();
  ASSERT_EQ(h.link->requestFile(id, 0), kAccepted);
  // 40 data packets: 280 bytes, four full pages.
  ASSERT_TRUE(h.runUntil([&] { return h.stick->dataPacketsSent() >= 40; }));
  const std::string partial = (h.deviceFolder(id) / "XT2007_150624_000.dat.part").string();
  // Delivered directly as a channel-0 event, outside the simulated stick's own fault handling.
  h.link->antChannelEvent(0, event::kBurstReceiveFailed, nullptr);
  EXPECT_EQ(std::filesystem::file_size(partial), 256u);
  const auto view = h.link->channelView(0);
  EXPECT_TRUE(view.pending);
  EXPECT_EQ(view.linkState, link::kIdle);
  // 600,000 ms of virtual time give the restarted download room to finish.
  ASSERT_TRUE(h.runUntil([&] { return h.sawEvent(kEvFileReceived); }, 600000));
  EXPECT_EQ(readBytes(h.deviceFolder(id) / "XT2007_150624_000.dat"), scenario.files[0]);
}

// The stick is stepped one 125 ms slot at a time, and the percentage is sampled whenever the
// data-packet count passes the number of samples taken so far.
TEST_F(Download, PercentageIsZeroForTheFirstThreePackets) {
  sim::SimScenario scenario;
  scenario.deviceId = 9;
  scenario.files = {tour(100)};
  LinkHarness h(scenario);
  const std::uint32_t id = h.pair();
  ASSERT_EQ(h.link->requestFile(id, 0), kAccepted);
  std::vector<int> seen;
  while (seen.size() < 5) {
    h.stick->advance(125);
    const std::size_t packets = h.stick->dataPacketsSent();
    if (packets > seen.size()) seen.push_back(h.link->filePercentage(id));
  }
  const int total = static_cast<int>(scenario.files[0].size());
  // Four packets have delivered 28 bytes and five have delivered 35; with integer division a
  // 700-byte file would give 4 and 5. The first three samples must read 0.
  EXPECT_EQ(seen, (std::vector<int>{0, 0, 0, 28 * 100 / total, 35 * 100 / total}));
}

TEST_F(Download, AFileDownloadedOnTheFifthHasASpaceInItsDayField) {
  sim::SimScenario scenario;
  scenario.deviceId = 77;
  scenario.files = {tour(10)};
  LinkHarness h(scenario);
  // Files are named from today's clock date, so a single-digit day is padded with a space rather
  // than a zero.
  h.clock.setToday({{2024, 6, 5}, 9, 0, 0});
  const std::uint32_t id = h.pair();
  const auto file = download(h, id, 0);
  EXPECT_EQ(file.filename(), "XT2007_ 50624_000.dat");
}

// Reads the header of file 0 into a 12-byte record with kHostHeaderSize as its capacity, then asks
// for file 5 of a one-file scenario, first as a header and then as a download.
TEST_F(Download, FileHeaderFillsTheHostRecordAndUnknownFilesGiveEvent10) {
  sim::SimScenario scenario;
  scenario.deviceId = 8;
  sim::TourSpec spec;
  spec.start = {2023, 11, 28};
  spec.hour = 7, spec.minute = 45, spec.second = 9;
  spec.records = 50;
  scenario.files = {sim::makeXtTour(spec)};
  LinkHarness h(scenario);
  const std::uint32_t id = h.pair();
  std::array<std::uint8_t, 12> record;
  // 0xEE marks the bytes the link has not written.
  record.fill(0xEE);
  ASSERT_EQ(h.link->requestFileHeader(id, 0, record.data(), kHostHeaderSize), kAccepted);
  ASSERT_TRUE(h.runUntil([&] { return h.sawEvent(kEvFileHeader); }));
  EXPECT_EQ(le16(&record[0]), 2023);
  // Bytes 2 to 6 hold month, day, hour, minute and second as single bytes; byte 7 is not checked.
  EXPECT_EQ(std::vector<int>(record.begin() + 2, record.begin() + 7), (std::vector<int>{11, 28, 7, 45, 9}));
  // Bytes 8 and 9 hold the file size in 64-byte pages.
  EXPECT_EQ(le16(&record[8]), scenario.files[0].size() / 64);
  EXPECT_EQ(record[10], 0xEE);  // nothing beyond the capacity given
  const auto raw = h.lastEvent(kEvFileHeader).exchange;
  // The exchange copy taken at the header event starts with the file's first 7 bytes.
  EXPECT_TRUE(std::equal(scenario.files[0].begin(), scenario.files[0].begin() + 7, raw.begin()));

  ASSERT_EQ(h.link->requestFileHeader(id, 5, record.data(), record.size()), kAccepted);
  ASSERT_TRUE(h.runUntil([&] { return h.sawEvent(kEvFileNotAvailable); }));
  h.clearEvents();
  ASSERT_EQ(h.link->requestFile(id, 5), kAccepted);
  ASSERT_TRUE(h.runUntil([&] { return h.sawEvent(kEvFileNotAvailable); }));
  // A refused download leaves neither a finished file nor a .part file.
  EXPECT_TRUE(h.filesIn(h.deviceFolder(id)).empty());
}

TEST_F(Download, DeleteSettingsAndEndOfCommunication) {
  sim::SimScenario scenario;
  scenario.deviceId = 21;
  scenario.files = {tour(10), tour(12)};
  LinkHarness h(scenario);
  const std::uint32_t id = h.pair();

  ASSERT_EQ(h.link->deleteAllFiles(id), kAccepted);
  ASSERT_TRUE(h.runUntil([&] { return h.sawEvent(kEvAllDeleted); }));
  ASSERT_EQ(h.link->requestRecordNumber(id), kAccepted);
  ASSERT_TRUE(h.runUntil([&] { return h.sawEvent(kEvRecordNumber); }));
  // After deleting, the computer reports 0 records.
  EXPECT_EQ(le16(h.lastEvent(kEvRecordNumber).exchange.data()), 0);

  std::array<std::uint8_t, kSettingsRecordSize> record{};
  record[0] = 0x5A;
  record[1] = 42;
  // A record one byte shorter than kSettingsRecordSize is refused at once with kFileFailed.
  ASSERT_EQ(h.link->transferSetting(id, record.data(), record.size() - 1), kFileFailed);
  ASSERT_EQ(h.link->transferSetting(id, record.data(), record.size()), kAccepted);
  ASSERT_TRUE(h.runUntil([&] { return h.sawEvent(kEvSettingsSent); }));
  const auto heard = h.stick->commandsHeard();
  // The computer confirms the first settings burst; it is sent once more before event 8.
  EXPECT_EQ(std::count(heard.begin(), heard.end(), out::kSettings), 2);
  const auto settings = h.stick->settingsHeard();
  ASSERT_EQ(settings.size(), 42u);
  EXPECT_EQ(settings[0], 0x5A);
  EXPECT_EQ(settings[1], 0x42);

  // The released event has already been recorded when endComm returns, without any stepping of
  // time.
  ASSERT_EQ(h.link->endComm(id), kAccepted);
  EXPECT_TRUE(h.sawEvent(kEvReleased));
  EXPECT_FALSE(h.link->channelView(0).linked);
  EXPECT_EQ(h.link->requestRecordNumber(id), kNotLinked);
  EXPECT_EQ(h.link->endComm(id), kNotLinked);
}

TEST_F(Download, ComputerEndingTheCommunicationReleasesTheChannel) {
  sim::SimScenario scenario;
  scenario.deviceId = 22;
  LinkHarness h(scenario);
  const std::uint32_t id = h.pair();
  // A packet with in::kEnds as its first byte and zeros after it, delivered as if the computer had
  // sent it.
  const Packet ends{in::kEnds};
  h.link->antChannelEvent(0, event::kBurstPacket, ends.data());
  EXPECT_TRUE(h.sawEvent(kEvReleased));
  EXPECT_EQ(h.link->requestRecordNumber(id), kNotLinked);
  // The channel is free for a new pairing.
  EXPECT_EQ(h.link->pairingRequest(), kAccepted);
  EXPECT_EQ(h.link->channelView(0).linkState, link::kSearching);
}

}  // namespace
}  // namespace alt::ant::test
