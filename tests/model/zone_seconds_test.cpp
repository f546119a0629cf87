/*
 * Tests how heart rates fall into zones and how time is counted per zone. ZoneOf maps a rate to
 * zones 1 to 5 from three low/high bound pairs. It returns kNoZone for a rate in a gap between
 * pairs, and rate 0 is always zone 1. ComputeZoneSeconds overwrites a profile's counters, adding
 * the header Interval for each point. The zone-order helpers swap the first two counters to turn
 * counter order into file-line order and back.
 */
#include "model/zone_seconds.h"

#include <gtest/gtest.h>

#include "model/zone_order.h"
#include "profile_fixture.h"

namespace alt {
namespace {

const HeartZoneBounds kDefaults{133, 155, 156, 175, 176, 186};
// Zone 2 ends at 150 but zone 3 starts at 156, so 151 to 155 belong to no zone.
const HeartZoneBounds kGapped{133, 150, 156, 175, 176, 186};

TEST(ZoneOf, BoundsGapsAndNoSignal) {
  struct Case {
    int hr;
    const HeartZoneBounds& bounds;
    int zone;
  } cases[] = {
      {0, kDefaults, 1},   {132, kDefaults, 1}, {133, kDefaults, 2}, {155, kDefaults, 2},
      {156, kDefaults, 3}, {175, kDefaults, 3}, {176, kDefaults, 4}, {186, kDefaults, 4},
      {187, kDefaults, 5}, {153, kGapped, kNoZone}, {151, kGapped, kNoZone}, {150, kGapped, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(ZoneOf(c.hr, c.bounds), c.zone) << c.hr;
}

TEST(ZoneOf, NoSignalStaysInZoneOneWhateverTheBounds) {
  EXPECT_EQ(ZoneOf(0, HeartZoneBounds{0, 155, 156, 175, 176, 186}), 1);
}

// With 5 s per point: 0 goes below zone 1, 140 in zone 1, 153 nowhere, the two 160s in zone 2, 180
// in zone 3 and 200 above it. The 999s show that old counts are replaced, not added to.
TEST(ZoneSeconds, EachPointAddsTheIntervalToItsZoneAndGapsCountNowhere) {
  auto p = testing::MakeProfile({{.pulse = 0}, {.pulse = 140}, {.pulse = 153}, {.pulse = 160}, {.pulse = 160},
                                 {.pulse = 180}, {.pulse = 200}});
  p->header.Interval = 5;
  p->ZoneSeconds = {999, 999, 999, 999, 999};
  ComputeZoneSeconds(*p, kGapped);
  EXPECT_EQ(p->ZoneSeconds[kBelowZone1], 5);
  EXPECT_EQ(p->ZoneSeconds[kInZone1], 5);
  EXPECT_EQ(p->ZoneSeconds[kInZone2], 10);
  EXPECT_EQ(p->ZoneSeconds[kInZone3], 5);
  EXPECT_EQ(p->ZoneSeconds[kAboveZone3], 5);
}

TEST(ZoneOrder, FileLineAndCountersSwapTheFirstTwoZones) {
  const std::array<std::int32_t, 5> counters{10, 20, 30, 40, 50};  // in 1, below 1, in 2, in 3, above 3
  const ZoneLine line = ZoneLineFromCounters(counters);
  EXPECT_EQ(line, (ZoneLine{20, 10, 30, 40, 50}));
  EXPECT_EQ(CountersFromZoneLine(line), counters);
  EXPECT_EQ(ZoneLineFromCounters(CountersFromZoneLine(line)), line);
}

// Three points without heart rate at 10 s each put 30 s below zone 1, which is the first entry of
// the line.
TEST(ZoneOrder, TourWithoutHeartRateHasAllItsTimeFirstOnTheZoneLine) {
  auto p = testing::MakeProfile({{}, {}, {}});
  p->header.Interval = 10;
  ComputeZoneSeconds(*p, kDefaults);
  EXPECT_EQ(ZoneLineFromCounters(p->ZoneSeconds), (ZoneLine{30, 0, 0, 0, 0}));
  EXPECT_EQ(CountersFromZoneLine(ZoneLine{30, 0, 0, 0, 0})[kBelowZone1], 30);
}

}  // namespace
}  // namespace alt
