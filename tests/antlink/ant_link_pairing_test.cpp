/*
 * Checks how AntLink starts up and pairs: assigning and storing a fresh id, linking a computer
 * that already has an id, a wrong network key, start refusals and the channel limit, a missing key
 * or stick, and the profile folder setting. Each test builds its own LinkHarness, so the store
 * starts with the harness defaults.
 */
#include <gtest/gtest.h>

#include "ant_test_support.h"
#include "sim/ant/xt_tour_maker.h"

namespace alt::ant::test {
namespace {

// A scenario deviceId of 0 is a computer without an id, so the pair command is followed by an
// assign-id command.
TEST(AntLinkPairing, ComputerWithoutIdGetsAFreshOneAndIsLinked) {
  sim::SimScenario scenario;
  scenario.deviceId = 0;
  LinkHarness h(scenario);
  ASSERT_EQ(h.init(), kAccepted);
  EXPECT_EQ(h.stick->keyCheck(), sim::SimStick::KeyCheck::Matches);
  ASSERT_EQ(h.link->pairingRequest(), kAccepted);
  EXPECT_EQ(h.link->channelView(0).linkState, link::kSearching);
  ASSERT_TRUE(h.runUntil([&] { return h.sawEvent(kEvLinked); }));

  const auto linked = h.lastEvent(kEvLinked);
  // The new id arrives as a little-endian 32-bit value at the start of the event's exchange copy
  // and must lie in 1 to 32768.
  const std::uint32_t id = le32(linked.exchange.data());
  EXPECT_GE(id, 1u);
  EXPECT_LE(id, 32768u);
  EXPECT_EQ(linked.id, id);
  EXPECT_EQ(h.stick->computerId(), id);
  EXPECT_EQ(h.stick->commandsHeard(), (std::vector<std::uint8_t>{out::kPair, out::kAssignId}));
  // The store keeps the last linked id under LastConnect, and a value from 0 to 255 under the id's
  // own name.
  EXPECT_EQ(h.store.read("", "LastConnect"), std::to_string(id));
  const auto pairByte = h.store.read("", std::to_string(id));
  ASSERT_TRUE(pairByte.has_value());
  EXPECT_GE(std::stoi(*pairByte), 0);
  EXPECT_LE(std::stoi(*pairByte), 255);
  const auto view = h.link->channelView(0);
  EXPECT_TRUE(view.linked);
  EXPECT_FALSE(view.pairing);
  EXPECT_EQ(view.linkState, link::kIdle);
}

// Every id from 1 to 32768 except 777 is marked as used in the store, so 777 is the only one the
// link can choose.
TEST(AntLinkPairing, FreshIdIsOneNoStoredComputerUses) {
  LinkHarness h(sim::SimScenario{});
  for (int id = 1; id <= 32768; ++id) {
    if (id != 777) h.store.writeInt("", std::to_string(id), 1);
  }
  EXPECT_EQ(h.pair(), 777u);
}

TEST(AntLinkPairing, ComputerWithAnIdLinksAtOnce) {
  sim::SimScenario scenario;
  scenario.deviceId = 4711;
  LinkHarness h(scenario);
  EXPECT_EQ(h.pair(), 4711u);
  // Only the pair command is heard, because no id needs to be assigned.
  EXPECT_EQ(h.stick->commandsHeard(), std::vector<std::uint8_t>{out::kPair});
  EXPECT_EQ(h.store.read("", "LastConnect"), "4711");
}

TEST(AntLinkPairing, AnotherNetworkKeyFindsNoComputerAndEndsWithEvent2) {
  sim::SimScenario scenario;
  scenario.key = std::array<std::uint8_t, 8>{9, 9, 9, 9, 9, 9, 9, 9};
  LinkHarness h(scenario);
  ASSERT_EQ(h.init(), kAccepted);
  EXPECT_EQ(h.stick->keyCheck(), sim::SimStick::KeyCheck::Differs);
  ASSERT_EQ(h.link->pairingRequest(), kAccepted);
  // Allows up to 40 s of virtual time for the search to give up.
  ASSERT_TRUE(h.runUntil([&] { return h.sawEvent(kEvNoLink); }, 40000));
  EXPECT_FALSE(h.sawEvent(kEvLinked));
  // With a different key the computer hears nothing at all.
  EXPECT_TRUE(h.stick->commandsHeard().empty());
  EXPECT_FALSE(h.link->channelView(0).pairing);
}

TEST(AntLinkPairing, StartRefusalsAndChannelLimit) {
  sim::SimScenario scenario;
  scenario.deviceId = 5;
  LinkHarness h(scenario);
  EXPECT_EQ(h.link->pairingRequest(), kNotInitialised);
  ASSERT_EQ(h.init(), kAccepted);
  EXPECT_EQ(h.init(), kAlreadyInitialised);
  // Each of the kChannels channels accepts one pairing request; the next request gets kNoChannel.
  for (int i = 0; i < kChannels; ++i) EXPECT_EQ(h.link->pairingRequest(), kAccepted) << i;
  EXPECT_EQ(h.link->pairingRequest(), kNoChannel);
  // One computer: one channel links, the others keep searching.
  ASSERT_TRUE(h.runUntil([&] { return h.sawEvent(kEvLinked); }));
  EXPECT_EQ(h.countEvents(kEvLinked), 1);
}

TEST(AntLinkPairing, MissingKeyOrStickFailsTheStart) {
  {
    LinkHarness h(sim::SimScenario{});
    h.store.remove("", "network_key");
    EXPECT_EQ(h.init(), kStartFailed);
    // lastError names what is missing.
    EXPECT_NE(h.link->lastError().find("network_key"), std::string::npos);
    EXPECT_FALSE(h.link->initialised());
  }
  {
    sim::SimScenario scenario;
    scenario.noStick = true;
    LinkHarness h(scenario);
    EXPECT_EQ(h.init(), kStartFailed);
    EXPECT_NE(h.link->lastError().find("Stick"), std::string::npos);
  }
}

TEST(AntLinkPairing, DefaultProfileFolderIsWrittenOnlyWhenMissing) {
  LinkHarness h(sim::SimScenario{});
  // The harness wrote profile_dir before init, and init must leave that value alone.
  const std::string given = *h.store.read("", "profile_dir");
  ASSERT_EQ(h.init(), kAccepted);
  EXPECT_EQ(h.store.read("", "profile_dir"), given);
  // close lets init run again on the same link.
  h.link->close();
  h.store.remove("", "profile_dir");
  ASSERT_EQ(h.init(), kAccepted);
  // With the entry removed, init writes the environment's default folder, trailing slash included.
  EXPECT_EQ(h.store.read("", "profile_dir"), (h.dir / "default").string() + "/");
}

TEST(AntLinkPairing, ProfilePathCopiesWithItsZeroOrNothing) {
  LinkHarness h(sim::SimScenario{});
  // The stored path gets a trailing slash.
  ASSERT_TRUE(h.link->changeProfilePath("/data/xt"));
  EXPECT_EQ(h.store.read("", "profile_dir"), "/data/xt/");
  EXPECT_FALSE(h.link->changeProfilePath(""));
  // "/data/xt/" has 9 characters, so 10 bytes hold it with its terminating zero and 9 bytes do
  // not; on failure the buffer receives only an empty string.
  char exact[10];
  EXPECT_TRUE(h.link->profilePath(exact, sizeof exact));
  EXPECT_STREQ(exact, "/data/xt/");
  char small[9];
  std::memset(small, 'x', sizeof small);
  EXPECT_FALSE(h.link->profilePath(small, sizeof small));
  EXPECT_EQ(small[0], '\0');
}

}  // namespace
}  // namespace alt::ant::test
