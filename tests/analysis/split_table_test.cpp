/*
 * Checks the split table of a tour. SplitPoints picks the labelled points, and BuildSplitTable
 * turns each into thirteen text cells beside the start, end and total figures. CommentsOfRow pairs
 * the comment of a split with the one before it. StepRecovery and RecoveryText handle the recovery
 * span in seconds, which decides which later heart rate the pulse change column uses.
 */
#include "analysis/split_table.h"

#include <gtest/gtest.h>

#include "model/profile_fixture.h"

namespace alt {
namespace {

using testing::MakeProfile;

// Start at 100 m, a summit split after 5 km, a hidden-label split in the valley after 10 km.
std::unique_ptr<TProfile> Tour() {
  auto p = MakeProfile({{0, 100, "10:00:00", 120},
                        {5, 200, "10:15:00", 160},
                        {5.5, 210, "10:16:00", 140},
                        {10, 150, "10:30:00", 150}});
  p->series.PointLabel[0] = "Startplatz";  // point 0 is never a split
  p->series.PointLabel[1] = "Gipfel";
  p->series.PointLabel[3] = ";Tal";
  p->series.Temperature[1] = 15;
  // A temperature of −40 shows as "nv" in the table.
  p->series.Temperature[3] = -40;
  p->header.StartTime = "10:00:00";
  p->header.TotalTime = "0:30:00";
  return p;
}

using Cells = std::array<std::string, kSplitColumns>;

TEST(SplitTable, RowsAndFieldsOfATour) {
  auto p = Tour();
  const SplitTable t = BuildSplitTable(*p);
  EXPECT_EQ(t.startTime, "10:00:00");
  EXPECT_EQ(t.endTime, "10:30:00");
  EXPECT_EQ(t.totalTime, "0:30:00");
  EXPECT_EQ(t.startAltitude, "100 m");
  EXPECT_EQ(t.splitCount, 2);
  // Without a span argument the recovery span is 60 s.
  EXPECT_EQ(t.recovery, "1:00");
  ASSERT_EQ(t.rows.size(), 2u);
  // In the second row, −50 m in 15 minutes is −200 m/h and −50 m over 5 km is −1 %.
  EXPECT_EQ(t.rows[0].point, 1);
  // The cells are: number, time since start, split time, pulse, pulse change after the span (140 −
  // 160), split speed, overall speed, split km, total km, altitude, climb rate, gradient and
  // temperature. The climb rate is 100 m in 15 minutes = 400 m/h, and the gradient is 100 m over 5
  // km = 2 %.
  EXPECT_EQ(t.rows[0].cells, (Cells{"1", "00:15:00", "00:15:00", "160", "-20", "20,00", "20,00", "5,00", "5,00",
                                    "200", "400,0", "2,0", "15,0"}));
  // the last split: no later point for the recovery, no temperature recorded
  EXPECT_EQ(t.rows[1].cells, (Cells{"2", "00:30:00", "00:15:00", "150", "+-", "20,00", "20,00", "5,00", "10,00",
                                    "150", "-200,0", "-1,0", "nv"}));
}

TEST(SplitTable, HeadersAsStored) {
  EXPECT_EQ(kSplitHeaders[1], "       Zeit");
  EXPECT_EQ(kSplitHeaders[9], "Höhe");
  EXPECT_EQ(kSplitHeaders[11], "      %");
  EXPECT_EQ(kSplitHeaders[12], "°C");
}

// Labels of one character are skipped, ";x" counts, and the list stops at 200 entries: points 2
// and 3, then 10 to 207.
TEST(SplitTable, SplitsAreLabelsLongerThanOneCharacterUpTo200) {
  auto p = std::make_unique<TProfile>();
  p->LastIndex = 400;
  p->series.PointLabel[1] = "x";
  p->series.PointLabel[2] = ";x";
  p->series.PointLabel[3] = "Hütte";
  for (int i = 10; i <= 400; ++i) p->series.PointLabel[i] = "km " + std::to_string(i);
  const std::vector<int> points = SplitPoints(*p);
  ASSERT_EQ(points.size(), 200u);
  EXPECT_EQ(points[0], 2);
  EXPECT_EQ(points[1], 3);
  EXPECT_EQ(points[2], 10);
  EXPECT_EQ(points.back(), 207);
}

TEST(SplitTable, NothingIsDividedByZero) {
  // A split at the start time, then two at the same time and place.
  auto p = MakeProfile({{0, 100, "10:00:00"}, {0, 100, "10:00:00"}, {2, 150, "10:10:00"}, {2, 160, "10:10:00"}});
  for (int i = 1; i <= 3; ++i) p->series.PointLabel[i] = "S" + std::to_string(i);
  p->header.StartTime = "10:00:00";
  const SplitTable t = BuildSplitTable(*p);
  ASSERT_EQ(t.rows.size(), 3u);
  const Cells& first = t.rows[0].cells;   // at the start: no time, no distance
  EXPECT_EQ(first[5], "nv");
  EXPECT_EQ(first[6], "nv");
  EXPECT_EQ(first[10], "nv");
  EXPECT_EQ(first[11], "");                // within the first 100 m: no gradient
  const Cells& same = t.rows[2].cells;    // same time and place as the split before
  EXPECT_EQ(same[2], "00:00:00");
  EXPECT_EQ(same[5], "nv");
  // The overall speed still has 2 km in the 10 minutes since the start: 12 km/h.
  EXPECT_EQ(same[6], "12,00");
  EXPECT_EQ(same[7], "0,00");
  EXPECT_EQ(same[10], "nv");
  // With no split distance the gradient is "nv".
  EXPECT_EQ(same[11], "nv");
}

TEST(SplitTable, WithoutClockTimesSpeedsRatesAndTemperatureAreNotShown) {
  auto p = MakeProfile({{0, 100, ""}, {3, 130, ""}, {6, 100, ""}});
  p->series.PointLabel[1] = "Mitte";
  p->series.Temperature[1] = 20;
  const SplitTable t = BuildSplitTable(*p);
  ASSERT_EQ(t.rows.size(), 1u);
  const Cells& c = t.rows[0].cells;
  EXPECT_EQ(c[2], "00:00:00");
  EXPECT_EQ(c[5], "nv");
  EXPECT_EQ(c[6], "nv");
  // Without clock times the split time reads 00:00:00, yet the gradient of 30 m over 3 km still
  // shows as 1,0 %.
  EXPECT_EQ(c[10], "");
  EXPECT_EQ(c[11], "1,0");
  EXPECT_EQ(c[12], "nv");
  EXPECT_EQ(c[4], "+-");
}

TEST(SplitTable, TimeSinceTheStartPassesMidnight) {
  auto p = MakeProfile({{0, 0, "23:50:00"}, {1, 0, "00:10:00"}});
  p->series.PointLabel[1] = "Nacht";
  p->header.StartTime = "23:50:00";
  p->header.TotalTime = "00:20:00";
  const SplitTable t = BuildSplitTable(*p);
  ASSERT_EQ(t.rows.size(), 1u);
  // the rule every duration follows: up to 23:59:59, then on
  EXPECT_EQ(t.rows[0].cells[1], "00:19:59");
  // The end time is the start plus the total time, which here passes midnight.
  EXPECT_EQ(t.endTime, "00:10:00");
}

TEST(SplitTable, RecoveryAfterTheSpan) {
  // A span of 60 s after 10:01:00 reaches point 3 at 10:02:00, so 140 − 160 = −20. A span of 0
  // takes the next point, at 10:01:30. A span of 121 s passes the last point at 10:03:00 and gives
  // "+-". No change shows as "0", and a rise gets a plus sign.
  struct Case {
    int span;
    int later;        // heart rate at the points after the split
    const char* ehp;
  } cases[] = {{60, 140, "-20"}, {60, 165, "+5"}, {60, 160, "0"}, {0, 150, "-10"}, {121, 140, "+-"}, {120, 140, "-20"}};
  for (const Case& c : cases) {
    auto p = MakeProfile({{0, 0, "10:00:00", 100},
                          {1, 0, "10:01:00", 160},
                          {2, 0, "10:01:30", c.span == 0 ? c.later : 170},
                          {3, 0, "10:02:00", c.later},
                          {4, 0, "10:03:00", c.later}});
    p->series.PointLabel[1] = "Anstieg";
    EXPECT_EQ(BuildSplitTable(*p, c.span).rows[0].cells[4], c.ehp) << c.span << " " << c.later;
  }
}

TEST(SplitTable, RecoverySpanSteps) {
  struct Case {
    int from, delta, to;
    const char* text;
  } cases[] = {{60, 1, 61, "1:01"},   {59, 1, 60, "1:00"},  {60, -1, 59, "0:59"},
               {0, -1, 359, "5:59"},  {359, 1, 0, "0:00"},  {5, 0, 5, "0:05"}};
  // Steps wrap within 0 to 359 seconds, and the text is minutes:seconds.
  for (const Case& c : cases) {
    EXPECT_EQ(StepRecovery(c.from, c.delta), c.to) << c.from << " " << c.delta;
    EXPECT_EQ(RecoveryText(c.to), c.text);
  }
}

TEST(SplitTable, CommentsOfARow) {
  auto p = Tour();
  const SplitTable t = BuildSplitTable(*p);
  // The left box shows the split before, or for the first row a start heading with the clock time
  // and no text. The right box shows this split's label, with a leading ';' removed and the text
  // set in italic.
  const SplitComments first = CommentsOfRow(*p, t, 0);
  EXPECT_EQ(first.left.heading, "Startort: (10:00:00)");
  EXPECT_EQ(first.left.text, "");
  EXPECT_EQ(first.right.heading, "Nr.: 1");
  EXPECT_EQ(first.right.text, "Gipfel");
  EXPECT_FALSE(first.right.italic);
  const SplitComments second = CommentsOfRow(*p, t, 1);
  EXPECT_EQ(second.left.heading, "Kommentar Nr.: 1");
  EXPECT_EQ(second.left.text, "Gipfel");
  EXPECT_EQ(second.right.heading, "Nr.: 2");
  EXPECT_EQ(second.right.text, "Tal");
  EXPECT_TRUE(second.right.italic);
  // Past the last row the right box has no heading.
  EXPECT_EQ(CommentsOfRow(*p, t, 2).right.heading, "");
}

TEST(SplitTable, OnePointAndACleared) {
  auto one = MakeProfile({{0, 420, "10:00:00"}});
  one->series.PointLabel[0] = "Start";
  const SplitTable t = BuildSplitTable(*one);
  EXPECT_EQ(t.splitCount, 0);
  EXPECT_EQ(t.startAltitude, "420 m");
  EXPECT_EQ(t.endTime, "");  // no start or total time
  auto cleared = std::make_unique<TProfile>();
  // A cleared profile gives no rows.
  EXPECT_TRUE(BuildSplitTable(*cleared).rows.empty());
}

}  // namespace
}  // namespace alt
