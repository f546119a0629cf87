/*
 * Checks sequence playback. PlaybackRangeOf maps a zoom window onto a first and last point, and
 * FrameOf turns one point into texts, trace values and gauge values. SequencePlayer ticks through
 * the range in a loop, reporting comment, highest-point and restart events.
 */
#include "analysis/sequence_playback.h"

#include <gtest/gtest.h>

#include "model/profile_fixture.h"

namespace alt {
namespace {

using testing::MakeProfile;

std::unique_ptr<TProfile> Tour() {
  // Each point gives distance, altitude, clock time, pulse and speed; point 2 is the highest and
  // carries a comment.
  auto p = MakeProfile({{0, 400, "10:00:00", 120, 20.04},
                        {1, 500, "10:03:00", 140, 25},
                        {2, 800, "10:06:00", 160, 12.5},
                        {3, 600, "10:09:00", 130, 40},
                        {4, 420, "10:12:00", 110, 150}});
  p->series.PointLabel[2] = ";Gipfel";
  p->header.MaxAltitude = 800;
  return p;
}

TEST(SequencePlayback, RangeOfTheWindow) {
  auto p = Tour();
  // Each end takes the first point at or beyond its distance: 0,5 km gives point 1 and 2,5 km
  // gives point 3. With the flag set, the window is read in seconds after 36000: 300 s is first
  // reached at 10:06:00, which is point 2.
  struct Case {
    ZoomWindow zoom;
    PlaybackRange range;
  } cases[] = {
      {{0, 4}, {0, 4}},
      {{0.5, 2.5}, {1, 3}},
      {{1, 2}, {1, 2}},
      {{3.5, 9}, {4, 4}},          // no point reaches the end: the last
      {{0, 0, 300, 600, 36000, true}, {2, 4}},
      {{0, 0, 0, 360, 36000, true}, {0, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(PlaybackRangeOf(*p, c.zoom), c.range) << c.zoom.startKm << " " << c.zoom.endKm;
  // A tour without distances plays to its last point.
  auto still = MakeProfile({{0}, {0}, {0}});
  EXPECT_EQ(PlaybackRangeOf(*still, {0, 0}), (PlaybackRange{0, 2}));
}

TEST(SequencePlayback, FrameTextsTracesAndGauges) {
  auto p = Tour();
  const SequenceFrame f = FrameOf(*p, 0);
  EXPECT_EQ(f.distance, "0,0 km");
  EXPECT_EQ(f.pulse, "120 P/min");
  EXPECT_EQ(f.speed, "20,0 km/h");
  EXPECT_EQ(f.altitude, "400 hm");
  EXPECT_DOUBLE_EQ(f.pulseTrace, 20);
  // 400 m out of a highest altitude of 800 m gives a trace of 50, while the speed trace keeps the
  // unrounded 20,04.
  EXPECT_DOUBLE_EQ(f.altitudeTrace, 50);
  EXPECT_DOUBLE_EQ(f.speedTrace, 20.04);
  EXPECT_DOUBLE_EQ(FrameOf(*p, 4).speedGauge, 100);  // the gauge ends at 100
  EXPECT_DOUBLE_EQ(AltiMax(*p), 800);

  p->header.MaxAltitude = 0;  // no highest altitude: the altitude itself, and the gauge to 500
  EXPECT_DOUBLE_EQ(FrameOf(*p, 2).altitudeTrace, 800);
  EXPECT_DOUBLE_EQ(FrameOf(*p, 2).altitudeGauge, 500);
  EXPECT_DOUBLE_EQ(AltiMax(*p), 500);
}

TEST(SequencePlayback, TicksThroughTheRangeWithItsEvents) {
  auto p = Tour();
  SequencePlayer player(*p, {1, 3});
  EXPECT_EQ(player.Tick().point, 1);
  EXPECT_FALSE(player.events().comment);
  EXPECT_EQ(player.Tick().point, 2);
  EXPECT_TRUE(player.events().comment);
  EXPECT_TRUE(player.events().highestPoint);
  EXPECT_EQ(player.lastComment(), ";Gipfel");
  EXPECT_EQ(player.Tick().point, 3);
  EXPECT_FALSE(player.events().comment);
  // The last comment is kept until another point carries one.
  EXPECT_EQ(player.lastComment(), ";Gipfel");
  // After the last point of the range the player wraps back to its first point and flags the
  // restart.
  EXPECT_EQ(player.Tick().point, 1);
  EXPECT_TRUE(player.events().restarted);
  player.Tick();
  EXPECT_FALSE(player.events().highestPoint);  // once
}

TEST(SequencePlayback, SpeedSliderAndOnePoint) {
  // The slider value is held to 0..50 and then one is added.
  EXPECT_EQ(TraceInterval(0), 1);
  EXPECT_EQ(TraceInterval(50), 51);
  EXPECT_EQ(TraceInterval(99), 51);
  EXPECT_EQ(TraceInterval(-3), 1);
  auto one = MakeProfile({{0, 100}});
  // A single point plays over and over, and the second tick already counts as a restart.
  SequencePlayer player(*one, PlaybackRangeOf(*one, {}));
  EXPECT_EQ(player.Tick().point, 0);
  EXPECT_EQ(player.Tick().point, 0);
  EXPECT_TRUE(player.events().restarted);
}

}  // namespace
}  // namespace alt
