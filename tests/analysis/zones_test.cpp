/*
 * Tests the zone arithmetic behind the intensity page: counting pulse points into five zones from
 * six bounds, the recount gated by an option, labels, percent rounding, the 418 px bar split and
 * the page figures. Each point adds the profile's interval to the counter of its zone; percents
 * come from the counters and the tour duration, and the bar segments come from the percents.
 */
#include "analysis/zones.h"

#include <gtest/gtest.h>

#include <memory>

namespace alt {
namespace {

// Fills Pulse from the list and sets LastIndex to the last filled index and Interval to the
// seconds each point counts.
std::unique_ptr<TProfile> profileWithPulses(std::initializer_list<int> pulses, int interval) {
  auto p = std::make_unique<TProfile>();
  int i = 0;
  for (int hr : pulses) p->series.Pulse[i++] = static_cast<std::uint16_t>(hr);
  p->LastIndex = i - 1;
  p->header.Interval = static_cast<std::uint16_t>(interval);
  return p;
}

TEST(ZoneTimes, PointsLandInTheirZonesWithTheUsersLimits) {
  auto p = profileWithPulses({155, 156, 187, 0, 153}, 10);
  TOptions o;
  o.personal.HFZones = {133, 150, 156, 175, 176, 186};
  // 0 counts below the first bound, 156 in zone 3 and 187 above the last bound, 10 s each.
  ComputeZoneTimes(*p, o);
  // 155 and 153 lie in the gap above 150.
  const std::int32_t gapped[] = {10, 0, 10, 0, 10};
  for (int zone = 1; zone <= 5; ++zone) EXPECT_EQ(ZoneSecondsOf(*p, zone), gapped[zone - 1]) << zone;

  // Closing the gap with 155 puts both points into zone 2 for 20 s.
  o.personal.HFZones = {133, 155, 156, 175, 176, 186};
  RecomputeZoneSeconds(*p, o);
  const std::int32_t defaults[] = {10, 20, 10, 0, 10};
  for (int zone = 1; zone <= 5; ++zone) EXPECT_EQ(ZoneSecondsOf(*p, zone), defaults[zone - 1]) << zone;
}

TEST(ZoneTimes, RecomputedOnlyWhenTheSettingSaysSo) {
  auto p = profileWithPulses({140}, 5);
  p->ZoneSeconds = {7, 7, 7, 7, 7};
  TOptions o;
  o.PN = 0;
  // With PN 0 the counters of 7 are kept; with PN 1 they are rebuilt from the single 140 point of
  // 5 s.
  EXPECT_FALSE(RecomputeZoneSecondsIfSet(*p, o));
  EXPECT_EQ(p->ZoneSeconds[kInZone1], 7);
  o.PN = 1;
  EXPECT_TRUE(RecomputeZoneSecondsIfSet(*p, o));
  EXPECT_EQ(p->ZoneSeconds, (std::array<std::int32_t, 5>{5, 0, 0, 0, 0}));
}

TEST(ZoneLabel, FromTheSixBounds) {
  const HeartZoneBounds b{133, 155, 156, 175, 176, 186};
  const char* labels[] = {"< 133", "133-155", "156-175", "176-186", "> 186"};
  for (int zone = 1; zone <= 5; ++zone) EXPECT_EQ(ZoneLabel(zone, b), labels[zone - 1]);
}

TEST(ZonePercent, RoundedShareOfTheDurationAndZeroWithoutDuration) {
  struct Case {
    long long seconds, total;
    int percent;
  } cases[] = {{360, 3600, 10}, {18, 3600, 0}, {90, 3600, 2}, {54, 3600, 2}, {126, 3600, 4}, {3600, 0, 0},
               {7200, 3600, 200}, {0, 3600, 0}};
  for (const auto& c : cases) EXPECT_EQ(ZonePercent(c.seconds, c.total), c.percent) << c.seconds << "/" << c.total;
}

TEST(ZoneBarSegments, SideBySideAndCutAtTheEndOfTheBar) {
  using S = BarSegment;
  struct Case {
    std::array<int, 5> percents;
    std::array<BarSegment, 5> segments;
  } cases[] = {
      {{10, 20, 30, 40, 0}, {S{0, 41}, S{41, 125}, S{125, 250}, S{250, 418}, S{418, 418}}},
      {{0, 0, 0, 0, 0}, {S{0, 0}, S{0, 0}, S{0, 0}, S{0, 0}, S{0, 0}}},
      {{50, 50, 30, 0, 20}, {S{0, 209}, S{209, 418}, S{418, 418}, S{418, 418}, S{418, 418}}},
      {{0, 95, 0, 0, 0}, {S{0, 0}, S{0, 397}, S{397, 397}, S{397, 397}, S{397, 397}}},
  };
  for (const auto& c : cases) EXPECT_EQ(ZoneBarSegments(c.percents), c.segments);
}

TEST(IntensityZones, PageFiguresFromTheDurationAndTheCounters) {
  auto p = std::make_unique<TProfile>();
  p->header.TotalTime = "1:00:00";
  p->ZoneSeconds[kBelowZone1] = 360;
  p->ZoneSeconds[kInZone1] = 720;
  p->ZoneSeconds[kInZone2] = 1080;
  // 1260 s is 35 %, so the sum comes to 95 %.
  p->ZoneSeconds[kInZone3] = 1260;
  p->ZoneSeconds[kAboveZone3] = 0;
  TOptions o;
  const IntensityZones z = IntensityZonesOf(*p, o);
  EXPECT_EQ(z.duration, "01:00:00");
  EXPECT_EQ(z.rows[0].label, "< 133");
  EXPECT_EQ(z.rows[0].name, "Kompensation");
  EXPECT_EQ(z.rows[0].time, "00:06:00");
  EXPECT_EQ(z.rows[1].time, "00:12:00");
  EXPECT_EQ(z.rows[3].name, "Entwicklung");
  EXPECT_EQ(z.percents, (std::array<int, 5>{10, 20, 30, 35, 0}));
  EXPECT_EQ(z.percentSumText, "95%");
}

TEST(IntensityZones, TourWithoutDurationShowsZeroEverywhere) {
  auto p = std::make_unique<TProfile>();
  p->header.TotalTime = "";
  p->ZoneSeconds = {100, 200, 300, 400, 500};
  const IntensityZones z = IntensityZonesOf(*p, TOptions{});
  EXPECT_EQ(z.percents, (std::array<int, 5>{}));
  EXPECT_EQ(z.percentSumText, "0%");
  // With no duration every percent is zero, but the times still come from the counters: 500 s is
  // 00:08:20.
  EXPECT_EQ(z.rows[4].time, "00:08:20");
}

}  // namespace
}  // namespace alt
