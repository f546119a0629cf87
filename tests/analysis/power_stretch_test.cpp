/*
 * Checks climb stretches and percent markers on a profile. ClimbStretchAt snaps two marked
 * distances to points, and ClimbStretchBetween reads the altitudes, clock texts and duration of
 * the points between them. The marker functions fill and clear numbered marker slots.
 */
#include <gtest/gtest.h>

#include <memory>

#include "analysis/climb_stretch.h"
#include "model/profile_records.h"
#include "platform/number_format.h"

namespace alt {
namespace {

// Points every km, climbing 50 m and 6 minutes per point from `start`.
std::unique_ptr<TProfile> tour(int lastIndex, int start) {
  auto p = std::make_unique<TProfile>();
  p->LastIndex = lastIndex;
  for (int k = 0; k <= lastIndex; ++k) {
    p->series.Distance[k] = k;
    p->series.Altitude[k] = 200 + 50 * k;
    // The clock seconds wrap at 86400, so the tour can run past midnight, as the midnight test
    // needs.
    p->series.DaySeconds[k] = (start + 360 * k) % 86400;
    p->series.TimeText[k] = formatTime(p->series.DaySeconds[k]);
  }
  return p;
}

TEST(ClimbStretch, TakesTheFirstPointsAtOrBeyondTheMarkedDistances) {
  auto p = tour(10, 10 * 3600);
  // 2,0 km snaps to point 2 and 7,2 km to point 8, the first points at or beyond them. Six points
  // of 6 minutes each give 36 minutes.
  const auto s = ClimbStretchAt(*p, 7.2, 2.0);  // marked right to left
  ASSERT_TRUE(s);
  EXPECT_EQ(s->startKm, 2);
  EXPECT_EQ(s->endKm, 8);
  EXPECT_EQ(s->startAltitude, 300);
  EXPECT_EQ(s->endAltitude, 600);
  EXPECT_EQ(s->startTime, "10:12:00");
  EXPECT_EQ(s->endTime, "10:48:00");
  EXPECT_EQ(s->duration, (TimeFields{0, 36, 0}));
}

TEST(ClimbStretch, BeyondTheLastPointThereIsNoStretch) {
  auto p = tour(10, 0);
  // 10,01 km lies past the last point at 10 km, while exactly 10 km still matches that point.
  EXPECT_FALSE(ClimbStretchAt(*p, 2, 10.01));
  EXPECT_TRUE(ClimbStretchAt(*p, 2, 10));
}

TEST(ClimbStretch, PassingMidnightCountsUpToTheLastSecondOfTheDay) {
  auto p = tour(10, 23 * 3600 + 50 * 60);  // point 2 at 00:02:00
  const ClimbStretch s = ClimbStretchBetween(*p, 0, 2);
  EXPECT_EQ(s.endTime, "00:02:00");
  EXPECT_EQ(s.duration, (TimeFields{0, 11, 59}));  // (23:59:59 − 23:50:00) + 00:02:00
}

TEST(ClimbStretch, NoTimeBetweenThePointsPresetsHalfAnHour) {
  auto p = tour(10, 3600);
  p->series.DaySeconds[3] = p->series.DaySeconds[1];
  // Equal clock times give no duration, so 30 minutes is preset instead.
  EXPECT_EQ(ClimbStretchBetween(*p, 1, 3).duration, (TimeFields{0, 30, 0}));
}

TEST(PercentMarkers, AddFillsTheNextSlotUpToOneHundred) {
  auto p = tour(10, 0);
  // Slots are counted from 1, and MarkerCount is the number of the last filled slot. A full list
  // refuses one more marker without changing the count.
  ASSERT_TRUE(AddPercentMarker(*p, 5.5, 480, "8,0 %"));
  EXPECT_EQ(p->MarkerCount, 1);
  EXPECT_EQ(p->series.MarkerPos[1], 5.5);
  EXPECT_EQ(p->series.MarkerHeight[1], 480);
  EXPECT_EQ(p->series.MarkerText[1], "8,0 %");
  EXPECT_EQ(p->series.MarkerText[0], "") << "slot 0 stays empty";

  while (p->MarkerCount < kMaxMarkers) ASSERT_TRUE(AddPercentMarker(*p, 1, 0, "x"));
  EXPECT_FALSE(AddPercentMarker(*p, 1, 0, "one too many"));
  EXPECT_EQ(p->MarkerCount, kMaxMarkers);
  EXPECT_EQ(p->series.MarkerText[kMaxMarkers], "x");
}

TEST(PercentMarkers, NothingIsAddedPastTheLastPoint) {
  auto p = tour(10, 0);
  EXPECT_FALSE(AddPercentMarker(*p, 10.5, 0, "1,0 %"));
  EXPECT_EQ(p->MarkerCount, 0);
}

TEST(PercentMarkers, ClearEmptiesTheList) {
  auto p = tour(10, 0);
  AddPercentMarker(*p, 3, 300, "5,0 %");
  AddPercentMarker(*p, 4, 350, "6,0 %");
  ClearPercentMarkers(*p);
  EXPECT_EQ(p->MarkerCount, 0);
  EXPECT_EQ(p->series.MarkerText[1], "");
  EXPECT_EQ(p->series.MarkerPos[2], 0);
}

}  // namespace
}  // namespace alt
