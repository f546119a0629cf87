/*
 * Checks three refusals: requests for an unknown id, requests while another request is in
 * progress, and requests after the link has ended, none of which may change anything. It also
 * checks that a download whose file cannot be created is refused, and that restart pages, end
 * packets and file lengths from the computer that do not fit are rejected. Refusals are compared
 * through a Snapshot taken before and after each call. The Hostile fixture pairs once, then
 * hand-feeds burst packets on channel 0 while the computer's own answer is held back.
 */
#include <gtest/gtest.h>

#include "ant_test_support.h"
#include "sim/ant/xt_tour_maker.h"

namespace alt::ant::test {
namespace {

// A 200-record tour with every other TourSpec field left at its default.
std::vector<std::uint8_t> smallTour() {
  sim::TourSpec spec;
  spec.records = 200;
  return sim::makeXtTour(spec);
}

// Everything a refused call could have changed.
struct Snapshot {
  // Mirrors the harness's 264-byte exchange buffer, so a write by a refused call shows up in the
  // comparison.
  std::array<std::uint8_t, 264> exchange;
  std::vector<std::string> files;
  int linkState, commandState;
  bool pending;
  std::vector<std::uint8_t> heard;
  std::size_t storeSize;
  // The defaulted comparison makes two snapshots equal only when every field matches.
  bool operator==(const Snapshot&) const = default;
};

// Reads channel 0, the only channel these tests pair on.
Snapshot snapshot(LinkHarness& h, std::uint32_t id) {
  const auto v = h.link->channelView(0);
  return {h.exchange, h.filesIn(h.deviceFolder(id)), v.linkState, v.commandState, v.pending,
          h.stick->commandsHeard(), h.store.size()};
}

TEST(AntLinkRefusals, LeaveNoFileAndNoChangedState) {
  sim::SimScenario scenario;
  scenario.deviceId = 41;
  scenario.files = {smallTour()};
  LinkHarness h(scenario);
  const std::uint32_t id = h.pair();
  ASSERT_EQ(id, 41u);
  std::array<std::uint8_t, 10> header{};
  std::array<std::uint8_t, kSettingsRecordSize> settings{};
  const std::vector<std::pair<const char*, std::function<int(std::uint32_t)>>> calls = {
      {"request_record_number", [&](std::uint32_t d) { return h.link->requestRecordNumber(d); }},
      {"request_file_header", [&](std::uint32_t d) { return h.link->requestFileHeader(d, 0, header.data(), header.size()); }},
      {"request_file", [&](std::uint32_t d) { return h.link->requestFile(d, 0); }},
      {"delete_all_file", [&](std::uint32_t d) { return h.link->deleteAllFiles(d); }},
      {"transfer_setting", [&](std::uint32_t d) { return h.link->transferSetting(d, settings.data(), settings.size()); }},
  };

  // Unknown id.
  h.exchange.fill(0xEE);
  // Both the next id and 0 must get kUnknownId, and 2 s of stepping must not let anything queued
  // go out.
  for (const auto& [name, call] : calls) {
    const Snapshot before = snapshot(h, id);
    EXPECT_EQ(call(id + 1), kUnknownId) << name;
    EXPECT_EQ(call(0), kUnknownId) << name;
    h.stick->advance(2000);
    EXPECT_TRUE(snapshot(h, id) == before) << name;
  }
  // filePercentage reports a refusal as 0x10000 combined with the refusal code, which keeps it
  // apart from any percentage from 0 to 100.
  EXPECT_EQ(h.link->filePercentage(id + 1), 0x10000 | kUnknownId);
  EXPECT_EQ(h.link->endComm(id + 1), kUnknownId);

  // Busy: a header request is in progress.
  ASSERT_EQ(h.link->requestRecordNumber(id), kAccepted);
  // Refilled so each snapshot starts from a known buffer after the accepted request.
  h.exchange.fill(0xEE);
  for (const auto& [name, call] : calls) {
    const Snapshot before = snapshot(h, id);
    // No time is stepped in this loop, so the record-number request stays in progress for every
    // call.
    EXPECT_EQ(call(id), kBusy) << name;
    EXPECT_TRUE(snapshot(h, id) == before) << name;
  }
  // Lets the pending request finish before the link is ended.
  ASSERT_TRUE(h.runUntil([&] { return h.sawEvent(kEvRecordNumber); }));

  // Not linked any more.
  ASSERT_EQ(h.link->endComm(id), kAccepted);
  h.stick->advance(1000);  // the stick reports the channel closed
  h.exchange.fill(0xEE);
  for (const auto& [name, call] : calls) {
    const Snapshot before = snapshot(h, id);
    EXPECT_EQ(call(id), kNotLinked) << name;
    h.stick->advance(2000);
    EXPECT_TRUE(snapshot(h, id) == before) << name;
  }
  EXPECT_EQ(h.link->filePercentage(id), 0x10000 | kNotLinked);
  EXPECT_TRUE(h.filesIn(h.deviceFolder(id)).empty());
}

// A plain file with the device folder's name makes creating that folder fail.
TEST(AntLinkRefusals, AFileThatCannotBeCreatedIsRefusedWith23AndNothingIsSent) {
  sim::SimScenario scenario;
  scenario.deviceId = 42;
  scenario.files = {smallTour()};
  LinkHarness h(scenario);
  const std::uint32_t id = h.pair();
  // A file where the device's folder should be.
  std::filesystem::create_directories(h.dir / "profile");
  FILE* blocker = std::fopen((h.dir / "profile" / std::to_string(id)).c_str(), "w");
  ASSERT_NE(blocker, nullptr);
  std::fclose(blocker);
  const auto heard = h.stick->commandsHeard();
  h.exchange.fill(0xEE);
  EXPECT_EQ(h.link->requestFile(id, 0), kFileFailed);
  // The refusal leaves the exchange buffer untouched.
  EXPECT_EQ(h.exchange[0], 0xEE);
  h.stick->advance(2000);
  // Even after 2 s nothing has been sent to the computer, no command is left in progress, and
  // lastError describes the failure.
  EXPECT_EQ(h.stick->commandsHeard(), heard);
  EXPECT_EQ(h.link->channelView(0).commandState, command::kNone);
  EXPECT_FALSE(h.link->lastError().empty());
}

// Packets a computer could send that lie about positions and lengths.
class Hostile : public ::testing::Test {
 protected:
  // Pairs device 50 for each test and remembers where the .part file of download 0 would be.
  void SetUp() override {
    scenario.deviceId = 50;
    scenario.files = {smallTour()};
    h = std::make_unique<LinkHarness>(scenario);
    id = h->pair();
    ASSERT_EQ(id, 50u);
    partial = h->deviceFolder(id) / "XT2007_150624_000.dat.part";
  }
  // Copies the listed bytes into a zeroed Packet, so the bytes not listed stay 0, and delivers it
  // as a channel-0 burst packet.
  void inject(std::initializer_list<std::uint8_t> bytes) {
    Packet p{};
    std::copy(bytes.begin(), bytes.end(), p.begin());
    h->link->antChannelEvent(0, event::kBurstPacket, p.data());
  }
  // Requests file 0 and lets the computer's answer begin without delivering it.
  void requestAndSilence() {
    ASSERT_EQ(h->link->requestFile(id, 0), kAccepted);
    // Slot 1 sends the request (event 5 → waiting for data).
    h->stick->advance(125);
    // Nothing further is stepped, so the computer's answer never comes and the test supplies
    // packets itself with inject.
    ASSERT_EQ(h->link->channelView(0).linkState, link::kWaiting);
  }
  sim::SimScenario scenario;
  std::unique_ptr<LinkHarness> h;
  std::uint32_t id = 0;
  std::filesystem::path partial;
};

TEST_F(Hostile, RestartPageBeyondThePagesReceivedIsRefused) {
  requestAndSilence();
  inject({0xA0, 0, 0, 50, 0});  // page 50 before a single byte arrived
  // The refused restart writes nothing into the .part file.
  EXPECT_EQ(std::filesystem::file_size(partial), 0u);
  const auto v = h->link->channelView(0);
  EXPECT_TRUE(v.pending);  // asks again from page 0
  EXPECT_EQ(v.commandState, command::kNone);
}

TEST_F(Hostile, EndPacketNeedingMoreThanSevenBytesIsNoEnd) {
  requestAndSilence();
  // A restart answer for page 0, followed by data packets 0xA1, 0xA2 and 0xA3 carrying the tour's
  // first 21 bytes.
  inject({0xA0, 0, 0, 0, 0});
  // Three packets: 21 bytes, the length is known (bytes 13, 14 of the tour).
  const auto& file = scenario.files[0];
  for (int i = 0; i < 3; ++i) {
    Packet p{};
    p[0] = static_cast<std::uint8_t>(0xA1 + i);
    std::copy(file.begin() + i * 7, file.begin() + i * 7 + 7, p.begin() + 1);
    h->link->antChannelEvent(0, event::kBurstPacket, p.data());
  }
  inject({0xE0, 1, 2, 3, 4, 5, 6, 7});  // would need 43 bytes to fill the page
  EXPECT_FALSE(h->sawEvent(kEvFileReceived));
  EXPECT_EQ(std::filesystem::file_size(partial), 0u);  // back to the last full page
  EXPECT_TRUE(h->link->channelView(0).pending);
  // The computer then sends the whole file.
  ASSERT_TRUE(h->runUntil([&] { return h->sawEvent(kEvFileReceived); }, 600000));
  EXPECT_EQ(readBytes(h->deviceFolder(id) / "XT2007_150624_000.dat"), file);
}

TEST_F(Hostile, EndlessRestartsGiveUpWithEvent10) {
  requestAndSilence();
  // Runs kMaxRestartsWithoutProgress + 1 rounds, one more than the number of restarts allowed
  // without progress.
  for (int i = 0; i <= FileTransfer::kMaxRestartsWithoutProgress; ++i) {
    // Each time: the restart answer, then an end that completes nothing.
    inject({0xA0, 0, 0, 0, 0});
    inject({0xE0});
    // The new request goes out at the next opportunity; bring the channel back to waiting.
    h->link->antChannelEvent(0, event::kTransmit, nullptr);
    h->link->antChannelEvent(0, event::kTransferDone, nullptr);
  }
  // Giving up reports not-available, removes the .part file and clears the command.
  EXPECT_TRUE(h->sawEvent(kEvFileNotAvailable));
  EXPECT_FALSE(std::filesystem::exists(partial));
  EXPECT_EQ(h->link->channelView(0).commandState, command::kNone);
}

// Bytes 13 and 14 announce the page count less one. 640 bytes are 10 pages against 2 announced,
// and 128 bytes are 2 pages against 10 announced. 2000 announces 2001 pages, more than the device
// holds.
TEST(AntLinkHostileFiles, LengthsBeyondTheAnnouncedOrTheDeviceMemoryAreRefused) {
  struct Case {
    const char* what;
    std::size_t size;
    std::uint16_t pagesLessOne;  // what bytes 13, 14 announce
  };
  const Case cases[] = {
      {"more data than announced", 640, 1},
      {"less data than announced", 128, 9},
      {"more than the device holds", 256, 2000},
  };
  for (const Case& c : cases) {
    sim::SimScenario scenario;
    scenario.deviceId = 60;
    std::vector<std::uint8_t> file = smallTour();
    // Pads the tour with 0xFF, or cuts it, to the case's size.
    file.resize(c.size, 0xFF);
    file[13] = static_cast<std::uint8_t>(c.pagesLessOne);
    file[14] = static_cast<std::uint8_t>(c.pagesLessOne >> 8);
    scenario.files = {file};
    LinkHarness h(scenario);
    const std::uint32_t id = h.pair();
    ASSERT_EQ(h.link->requestFile(id, 0), kAccepted) << c.what;
    // Allows up to 15 minutes of virtual time for either outcome.
    ASSERT_TRUE(h.runUntil([&] { return h.sawEvent(kEvFileNotAvailable) || h.sawEvent(kEvFileReceived); }, 900000))
        << c.what;
    EXPECT_FALSE(h.sawEvent(kEvFileReceived)) << c.what;
    EXPECT_TRUE(h.filesIn(h.deviceFolder(id)).empty()) << c.what;
  }
}

}  // namespace
}  // namespace alt::ant::test
