/*
 * Tests the profile records. ClearProfile must empty a filled profile and reset the options'
 * Changed flag, yet leave the interval, the user's maximal pulse and the altitude and pulse
 * channels. The records must keep fixed capacities of 25001 points and 101 markers. The import and
 * concatenation checks must accept up to 25000 points and reject more, with exactly one error
 * message and an error sound through a ScriptedPrompter.
 */
#include <gtest/gtest.h>

#include "model/clear_profile.h"
#include "platform/scripted_prompter.h"

namespace alt {
namespace {

// Sets a non-default value in each field the clear test checks, including the ones ClearProfile
// keeps, so both the cleared and the kept fields show.
void fillSomething(TProfile& p, TOptions& o) {
  p.LastIndex = 2;
  p.MarkerCount = 1;
  for (int i = 0; i <= 2; ++i) {
    p.series.Distance[i] = i * 0.5;
    p.series.Altitude[i] = 400 + i;
    p.series.TimeText[i] = "10:00:0" + std::to_string(i);
    p.series.DaySeconds[i] = 36000 + i;
    p.series.Pulse[i] = 120;
    p.series.Symbol[i] = 42;
    p.series.PointLabel[i] = ";hidden";
    p.import.Cadence[i] = 80;
  }
  p.series.MarkerPos[1] = 0.7;
  p.series.MarkerText[1] = "5.0 %";
  p.header.TourName = "Runde";
  p.header.Interval = 5;
  p.header.UserMaxPulse = 190;
  p.header.MinAltitude = 400;
  p.header.MaxAltitude = 402;
  p.header.RidingTime = "00:10:00";
  p.header.Category = 3;
  p.Notes = {"schön"};
  p.ZoneSeconds = {1, 2, 3, 4, 5};
  o.Changed = true;
}

TEST(ClearProfile, EmptiesTheProfileButKeepsWhatTheNextLoadOverwrites) {
  TProfile p;
  TOptions o;
  fillSomething(p, o);
  ClearProfile(p, o);

  EXPECT_EQ(p.LastIndex, 0);
  EXPECT_EQ(p.MarkerCount, 0);
  // Cleared extremes are inverted start values (5000 above -1000), not zero.
  EXPECT_EQ(p.header.MinAltitude, 5000);
  EXPECT_EQ(p.header.MaxAltitude, -1000);
  EXPECT_EQ(p.header.RidingTime, "00:00:00");
  EXPECT_EQ(p.header.AvgTemperature, -40);
  EXPECT_TRUE(p.header.TourName.empty());
  EXPECT_EQ(p.header.Category, 0);
  EXPECT_TRUE(p.Notes.empty());
  // All five zone times return to zero.
  EXPECT_EQ(p.ZoneSeconds, (std::array<std::int32_t, 5>{}));
  EXPECT_TRUE(p.series.MarkerText[1].empty());
  EXPECT_EQ(p.series.MarkerPos[1], 0);
  EXPECT_EQ(p.series.Distance[2], 0);
  EXPECT_TRUE(p.series.TimeText[1].empty());
  EXPECT_EQ(p.series.Symbol[0], 0);
  EXPECT_TRUE(p.series.PointLabel[2].empty());
  EXPECT_EQ(p.import.Cadence[1], 0);
  EXPECT_FALSE(o.Changed);

  // Interval, the user's maximal pulse and the altitude and pulse channels stay until overwritten.
  EXPECT_EQ(p.header.Interval, 5);
  EXPECT_EQ(p.header.UserMaxPulse, 190);
  EXPECT_EQ(p.series.Altitude[2], 402);
  EXPECT_EQ(p.series.Pulse[1], 120);
}

TEST(ProfileRecords, HaveTheFixedCapacity) {
  TProfile p;
  // Each point channel has 25001 slots, in the series and in the import copy alike.
  EXPECT_EQ(p.series.Distance.size(), 25001u);
  EXPECT_EQ(p.series.Power.size(), 25001u);
  EXPECT_EQ(p.import.TimeText.size(), 25001u);
  EXPECT_EQ(p.series.MarkerPos.size(), 101u);
  EXPECT_EQ(p.header.Category, 0);
  EXPECT_EQ(p.header.AvgTemperature, -40);
}

TEST(PointLimits, ImportAndConcatenation) {
  struct Case {
    long long count;
    bool accepted;
  } imports[] = {{0, true}, {25000, true}, {25001, false}, {1000000, false}};
  for (const auto& c : imports) {
    ScriptedPrompter prompter;
    EXPECT_EQ(CheckImportLimit(c.count, prompter), c.accepted) << c.count;
    // An accepted count gives no message, a refused one exactly one.
    EXPECT_EQ(prompter.messages.size(), c.accepted ? 0u : 1u);
    if (!c.accepted) {
      EXPECT_EQ(prompter.lastText(), "\rImportdatensatz übersteigt das Limit von 25000 Datenpunkten!");
      EXPECT_EQ(prompter.messages[0].kind, MsgKind::Error);
      EXPECT_EQ(prompter.sounds, std::vector<SoundEvent>{SoundEvent::Error});
    }
  }

  struct Concat {
    long long lastIndex, appended;
    bool accepted;
  } concats[] = {{0, 25000, true}, {10000, 15000, true}, {10000, 15001, false}, {25000, 1, false}};
  for (const auto& c : concats) {
    ScriptedPrompter prompter;
    EXPECT_EQ(CheckConcatenationLimit(c.lastIndex, c.appended, prompter), c.accepted) << c.lastIndex;
    if (!c.accepted) {
      EXPECT_EQ(prompter.lastText(),
                "Limit von 25000 Datenpunkten erreicht!\rDie beiden ALP-Dateien können nicht miteinander "
                "verkettet werden.");
    }
  }
}

}  // namespace
}  // namespace alt
