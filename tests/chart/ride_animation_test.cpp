// The ride animation's rules (frame timing, stand interval, speed keys) and a whole run over a
// long tour: every frame repaints only the riders' small areas, and the end leaves the chart as
// it was.
#include <gtest/gtest.h>

#include <QPainter>

#include "chart/ride_animation.h"
#include "profile_chart_fixtures.h"

namespace alt {
namespace {

// A positive factor f gives {f, 1}, and a negative one gives {1, −5f}: −10 → 50, −200 → 1000. Zero
// gives {1, 3}.
TEST(FrameTiming, FromTheFactor) {
  struct Case {
    int factor;
    FrameTiming timing;
  };
  for (const Case& c : {Case{1, {1, 1}}, Case{5, {5, 1}}, Case{-10, {1, 50}}, Case{0, {1, 3}}, Case{-40, {1, 200}},
                        Case{-200, {1, 1000}}, Case{100, {100, 1}}}) {
    EXPECT_EQ(FrameTimingFor(c.factor), c.timing) << c.factor;
  }
}

// Frames between looks, by recording interval in seconds: 1–5 give 20, 6–14 give 2, 15–20 give 7,
// and 21 gives 2 again. The cases sit on each boundary.
TEST(StandInterval, ByRecordingInterval) {
  struct Case {
    int interval, frames;
  };
  for (const Case& c : {Case{1, 20}, Case{5, 20}, Case{6, 2}, Case{14, 2}, Case{15, 7}, Case{20, 7}, Case{21, 2}}) {
    EXPECT_EQ(StandInterval(c.interval), c.frames) << c.interval;
  }
}

// PageUp adds 10 up to 100. PageDown takes −99 to −109 but leaves −100 and −195 as they are. Right
// and Left step by one within ±100, and Up returns the third argument, here −5.
TEST(FactorAfterKey, StepsAndLimits) {
  struct Case {
    int factor;
    SpeedKey key;
    int after;
  };
  for (const Case& c : {Case{1, SpeedKey::PageUp, 11}, Case{95, SpeedKey::PageUp, 100}, Case{100, SpeedKey::PageUp, 100},
                        Case{-99, SpeedKey::PageDown, -109}, Case{-100, SpeedKey::PageDown, -100},
                        Case{-195, SpeedKey::PageDown, -195}, Case{99, SpeedKey::Right, 100},
                        Case{-99, SpeedKey::Left, -100}, Case{-100, SpeedKey::Left, -100},
                        Case{40, SpeedKey::Up, -5}}) {
    EXPECT_EQ(FactorAfterKey(c.factor, c.key, -5), c.after) << c.factor;
  }
}

TEST(FactorMenuEntries, FourteenFrom25DownToMinus40) {
  const auto entries = FactorMenuEntries();
  ASSERT_EQ(entries.size(), 14u);
  EXPECT_EQ(entries.front(), 25);
  EXPECT_EQ(entries.back(), -40);
  EXPECT_EQ(FrameRateStatus(-15), "Framerate: -15");
}

ChartLayout LayoutFor(const TProfile& p, const TOptions& o, const ChartViewState& v) {
  return computeLayout(o, FiguresFor(p, v), v);
}

TEST(RideAnimation, ZoomedWindowSkipsTheStartAndEndsPastTheWindow) {
  auto p = testing::LongProfile(100);  // 10 m apart
  const TOptions o = testing::ChartOptions();
  // The window 0.195..0.505 km contains points 20 (0.20 km) through 50 (0.50 km).
  const ChartViewState v = testing::DistanceView(0.195, 0.505);
  RideAnimation run(*p, LayoutFor(*p, o, v), {true, true, false});
  std::vector<int> shown;
  while (const auto f = run.next(5)) shown.push_back(f->index);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), 20);
  EXPECT_EQ(shown.back(), 50);
  // Starting at 20 in steps of five, every frame index is a multiple of five.
  for (int i : shown) EXPECT_EQ(i % 5, 0);
  EXPECT_TRUE(run.ended());
  EXPECT_FALSE(run.next(5));
}

TEST(RideAnimation, RiderFifteenPixelsAboveTheLineWithItsTexts) {
  auto p = testing::HillProfile();
  p->series.Speed[2] = 12.5;
  p->series.Pulse[2] = 140;
  const TOptions o = testing::ChartOptions();
  const ChartViewState v = testing::WholeTour(*p);
  RideAnimation run(*p, LayoutFor(*p, o, v), {true, true, false});
  // Frames 0 and 1 are skipped, so the third call of next(1) reaches point 2 at (250, 260).
  run.next(1);
  run.next(1);
  const auto f = run.next(1);
  ASSERT_TRUE(f && f->rider);
  EXPECT_EQ(f->rider->at, QPoint(250, 260 - 15));
  // The picture's corner sits 5 pixels left of the rider's point, on the same row.
  EXPECT_EQ(f->rider->picture, QPoint(245, 245));
  // Speed has a decimal comma and two places; pulse is a whole number.
  EXPECT_EQ(f->rider->speed, "12,50 km/h");
  EXPECT_EQ(f->rider->pulse, "140 P/min");
}

TEST(RideAnimation, StandingMarkedAfterALookAtTheDistance) {
  // 5 s recording: a look every 20 frames; the rider stands from point 30 to 60
  auto p = std::make_unique<TProfile>();
  for (int i = 0; i <= 100; ++i) {
    const double km = i < 30 ? i * 0.01 : i <= 60 ? 0.3 : 0.3 + (i - 60) * 0.01;
    testing::SetPoint(*p, i, {km, 100});
  }
  testing::Finish(*p, 100);
  // An interval of 5 s gives StandInterval 20, the spacing of the looks at the distance.
  p->header.Interval = 5;
  const TOptions o = testing::ChartOptions();
  const ChartViewState v = testing::WholeTour(*p);
  RideAnimation run(*p, LayoutFor(*p, o, v), {false, false, false});
  std::vector<int> standing;
  while (const auto f = run.next(1)) {
    // Every frame of this run carries a rider.
    if (f->rider->standing) standing.push_back(f->index);
  }
  // frame 40 (point 39) looks at 0.3 km; points 40..60 stand there
  ASSERT_FALSE(standing.empty());
  EXPECT_EQ(standing.front(), 40);
  EXPECT_EQ(standing.back(), 60);
  // Points 40 through 60 inclusive.
  EXPECT_EQ(standing.size(), 21u);
}

TEST(RideAnimation, ClimbingSoundWhenTheRoadAheadRises) {
  auto p = std::make_unique<TProfile>();
  // Flat at 100 m up to point 40, then 5 m higher for each point after it.
  for (int i = 0; i <= 80; ++i) testing::SetPoint(*p, i, {i * 0.01, i < 40 ? 100 : 100 + (i - 40) * 5});
  testing::Finish(*p, 80);
  const TOptions o = testing::ChartOptions();
  const ChartViewState v = testing::WholeTour(*p);
  RideAnimation run(*p, LayoutFor(*p, o, v), {false, false, true});
  std::vector<std::pair<int, LoopSound>> changes;
  while (const auto f = run.next(1)) {
    // Only frames with a sound other than None are kept, and the run has exactly one.
    if (f->sound != LoopSound::None) changes.push_back({f->index, f->sound});
  }
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].first, 21);  // point 41 is the first above 100 m, 20 points ahead of 21
  EXPECT_EQ(changes[0].second, LoopSound::Climb);
}

TEST(AnimationCanvas, TheFirstRestoreAtTheCornerIsClipped) {
  QImage chart(200, 100, QImage::Format_RGB32);
  chart.fill(Qt::white);
  AnimationCanvas canvas(chart, ChartFont("Arial", 8, true));
  QImage display = chart.copy();
  // No rider has been drawn yet, and the restore region is clipped at the image's top-left corner
  // to 90 × 30.
  EXPECT_EQ(canvas.restore(display).boundingRect(), QRect(0, 0, 90, 30));
}

// A whole run over a 25000-point tour: the frames repaint small areas only, and after the end
// the picture is the chart again, pixel for pixel.
TEST(AnimationCanvas, RunsToTheEndOfALongTourAndLeavesTheChartClean) {
  auto p = testing::LongProfile(25000);
  TOptions o = testing::ChartOptions();
  o.Pbreite = 800;
  const ChartViewState v = testing::WholeTour(*p);
  const QImage chart = testing::RenderImage(*p, o, v);
  ASSERT_FALSE(chart.isNull());
  // The riders are placed by the same layout the chart was drawn with.
  RideAnimation run(*p, LayoutFor(*p, o, v), {true, true, true});
  AnimationCanvas canvas(chart, ChartFont("Arial", 8, true));
  const MarkerSprites sprites;
  // Frames are painted on a copy, so chart stays untouched as the reference for the final
  // comparison.
  QImage display = chart.copy();
  int frames = 0, lastIndex = -1;
  // The limit allows two areas of 95 × 65 pixels to change per frame.
  const int limit = 2 * (95 * 65);
  while (const auto f = run.next(10)) {
    const QRegion changed = canvas.paint(display, *f, sprites);
    int area = 0;
    // Sums the rectangles the frame changed.
    for (const QRect& r : changed) area += r.width() * r.height();
    ASSERT_LE(area, limit) << f->index;
    lastIndex = f->index;
    ++frames;
  }
  // next(10) visits points 0, 10, …, 24990, which makes 2500 frames.
  EXPECT_EQ(frames, 2500);
  EXPECT_EQ(lastIndex, 24990);
  EXPECT_NE(display, chart);  // the last rider is still there
  // restore removes the last rider, after which the copy equals the chart pixel for pixel.
  canvas.restore(display);
  EXPECT_EQ(display, chart);
}

}  // namespace
}  // namespace alt
