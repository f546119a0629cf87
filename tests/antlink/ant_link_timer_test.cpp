/*
 * Checks the link's timers on virtual time. A lost reply or a burst the stick failed to send is
 * retried after 5 s, a keep-link goes out after 30 s, and five minutes of silence end a link or a
 * pairing. A search that finds nothing times out on its own. Each test steps the stick by exact
 * numbers of milliseconds, so the moment a command is heard can be bracketed from both sides.
 */
#include <gtest/gtest.h>

#include "ant_test_support.h"
#include "sim/ant/xt_tour_maker.h"

namespace alt::ant::test {
namespace {

// Counts how often one command code appears in a list of heard commands.
long long count(const std::vector<std::uint8_t>& v, std::uint8_t code) { return std::count(v.begin(), v.end(), code); }

TEST(AntLinkTimers, ALostReplyIsAskedForAgainAfterFiveSeconds) {
  sim::SimScenario scenario;
  scenario.deviceId = 70;
  // Drops a record-number reply from the computer, so only the repeated request gets an answer.
  scenario.faults = {{sim::SimFault::Kind::Drop, -1, -1, in::kRecordNumber}};
  LinkHarness h(scenario);
  const std::uint32_t id = h.pair();
  ASSERT_EQ(h.link->requestRecordNumber(id), kAccepted);
  // At 4.9 s the request has been heard once; within the next second it is sent again.
  h.stick->advance(4900);
  EXPECT_EQ(count(h.stick->commandsHeard(), out::kRecordNumber), 1);
  EXPECT_FALSE(h.sawEvent(kEvRecordNumber));
  ASSERT_TRUE(h.runUntil([&] { return h.sawEvent(kEvRecordNumber); }, 1000));
  EXPECT_EQ(count(h.stick->commandsHeard(), out::kRecordNumber), 2);
}

TEST(AntLinkTimers, BurstsTheStickFailsToSendGoOutAgainAfterFiveSeconds) {
  sim::SimScenario scenario;
  scenario.deviceId = 73;
  scenario.txFailures = 2;  // the first two pair requests fail at the stick (event 6)
  LinkHarness h(scenario);
  ASSERT_EQ(h.init(), kAccepted);
  ASSERT_EQ(h.link->pairingRequest(), kAccepted);
  // Two failed sends 5 s apart fill the first 10 s, so the computer has heard nothing yet and the
  // state is still sent.
  h.stick->advance(10000);
  EXPECT_FALSE(h.sawEvent(kEvLinked));
  EXPECT_EQ(h.link->channelView(0).linkState, link::kSent);
  EXPECT_TRUE(h.stick->commandsHeard().empty());
  ASSERT_TRUE(h.runUntil([&] { return h.sawEvent(kEvLinked); }, 6000));
  EXPECT_EQ(h.stick->commandsHeard(), std::vector<std::uint8_t>{out::kPair});
  // The third, successful send cannot happen before 10 s of virtual time.
  EXPECT_GE(h.clock.millis(), 10000);
}

TEST(AntLinkTimers, KeepLinkAfterThirtySecondsUntilTheComputerAnswers) {
  sim::SimScenario scenario;
  scenario.deviceId = 74;
  LinkHarness h(scenario);
  h.pair();
  // There is no keep-link at 29 s, and at least one by 31 s.
  h.stick->advance(29000);
  EXPECT_EQ(count(h.stick->commandsHeard(), out::kKeepLink), 0);
  h.stick->advance(2000);
  EXPECT_GE(count(h.stick->commandsHeard(), out::kKeepLink), 1);
  // An answering computer: the next keep-link only 30 s after its answer.
  const long long afterFirst = count(h.stick->commandsHeard(), out::kKeepLink);
  h.stick->advance(20000);
  // Over the next 20 s, a computer that answers draws at most one more keep-link.
  EXPECT_LE(count(h.stick->commandsHeard(), out::kKeepLink), afterFirst + 1);
}

TEST(AntLinkTimers, KeepLinkGoesOutAtEveryOpportunityWhileTheComputerIsSilent) {
  sim::SimScenario scenario;
  scenario.deviceId = 75;
  scenario.silentAfter = 1;  // answers the pairing, then nothing
  LinkHarness h(scenario);
  h.pair();
  h.stick->advance(31000);
  const long long first = count(h.stick->commandsHeard(), out::kKeepLink);
  h.stick->advance(2000);  // 16 slots: one keep-link per slot
  // 16 slots in 2 s, of which at least 15 must carry a keep-link.
  EXPECT_GE(count(h.stick->commandsHeard(), out::kKeepLink) - first, 15);
}

TEST(AntLinkTimers, FiveMinutesOfSilenceEndALinkWithEvent6AndCloseTheFile) {
  sim::SimScenario scenario;
  scenario.deviceId = 76;
  scenario.silentAfter = 1;
  sim::TourSpec spec;
  scenario.files = {sim::makeXtTour(spec)};
  LinkHarness h(scenario);
  const std::uint32_t id = h.pair();
  ASSERT_EQ(h.link->requestFile(id, 0), kAccepted);
  // 299 s is just short of five minutes; at one request every 5 s that allows about 59 file
  // requests, and at least 55 are expected.
  h.stick->advance(299000);
  EXPECT_FALSE(h.sawEvent(kEvLinkLost));
  // Resent every 5 s without an answer.
  EXPECT_GE(count(h.stick->commandsHeard(), out::kFileRequest), 55);
  ASSERT_TRUE(h.runUntil([&] { return h.sawEvent(kEvLinkLost); }, 2000));
  EXPECT_TRUE(h.sawEvent(kEvReleased));
  EXPECT_FALSE(h.link->channelView(0).linked);
  // Losing the link also releases the channel, so new requests get kNotLinked.
  EXPECT_EQ(h.link->requestFile(id, 0), kNotLinked);
  // The partial file is closed and kept; no finished file.
  EXPECT_EQ(h.filesIn(h.deviceFolder(id)), std::vector<std::string>{"XT2007_150624_000.dat.part"});
  EXPECT_EQ(count(h.stick->commandsHeard(), out::kEnd), 0);  // closed right after sending
}

TEST(AntLinkTimers, NoLinkAfterFiveMinutesOrASearchTimeOutGivesEvent2) {
  {
    sim::SimScenario scenario;
    scenario.silentAfter = 0;  // found, but never answers the pair request
    LinkHarness h(scenario);
    ASSERT_EQ(h.init(), kAccepted);
    ASSERT_EQ(h.link->pairingRequest(), kAccepted);
    // Five minutes after the pairing request, but not earlier, the link reports no-link; a failed
    // pairing never counts as a lost link.
    h.stick->advance(299000);
    EXPECT_FALSE(h.sawEvent(kEvNoLink));
    ASSERT_TRUE(h.runUntil([&] { return h.sawEvent(kEvNoLink); }, 2000));
    EXPECT_FALSE(h.sawEvent(kEvLinkLost));
    EXPECT_FALSE(h.link->channelView(0).pairing);
  }
  {
    sim::SimScenario scenario;
    // An absent computer makes the search itself time out near 30 s, reported only once, after
    // which the channel can pair again.
    scenario.absent = true;
    LinkHarness h(scenario);
    ASSERT_EQ(h.init(), kAccepted);
    ASSERT_EQ(h.link->pairingRequest(), kAccepted);
    h.stick->advance(29000);
    EXPECT_FALSE(h.sawEvent(kEvNoLink));
    ASSERT_TRUE(h.runUntil([&] { return h.sawEvent(kEvNoLink); }, 2000));
    EXPECT_EQ(h.countEvents(kEvNoLink), 1);
    h.stick->advance(10000);
    EXPECT_EQ(h.countEvents(kEvNoLink), 1);
    EXPECT_EQ(h.link->pairingRequest(), kAccepted);  // the channel is free again
  }
}

}  // namespace
}  // namespace alt::ant::test
