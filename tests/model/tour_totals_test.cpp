/*
 * Tests RecomputeTourTotals, which rebuilds a profile's figures from its points after an append.
 * It overwrites stale climb, descent, altitude range and zone seconds, classifies the tour from
 * the new climb and the header's average percent, and stores the axis step in the options.
 */
#include "model/tour_totals.h"

#include <gtest/gtest.h>

#include "profile_fixture.h"

namespace alt {
namespace {

TEST(RecomputeTourTotals, ClimbRangeZonesClassAndAxisStepFromThePoints) {
  auto p = testing::MakeProfile({{0, 100, "10:00:00", 0},
                                 {5, 103, "10:00:10", 140},
                                 {10, 104, "10:00:20", 160},
                                 {20, 99, "10:00:30", 180},
                                 {25, 95, "10:00:40", 200}});
  THRMGenType& h = p->header;
  h.Interval = 10;
  h.TotalDistance = 25;
  h.AvgPulsePercent = 70;
  h.Climb = 5000;  // stale figures of the profile before the append
  h.MinAltitude = 5000;
  h.MaxAltitude = -1000;
  p->ZoneSeconds = {1, 1, 1, 1, 1};
  TOptions o;
  o.SourceCode = 5;
  o.StoredSourceCode = 2;  // a ZEL4 tour read from its profile file
  o.HKF = 1;

  RecomputeTourTotals(*p, o);
  // Altitudes 100, 103, 104, 99 and 95 give a climb of 3 + 1 = 4 and a descent of 5 + 4 = 9.
  // Category 1 follows from a climb of at most 300, difficulty 3 from 70 %, and step 2 from 25 km.
  EXPECT_EQ(h.Climb, 4);
  EXPECT_EQ(h.Descent, 9);
  EXPECT_EQ(h.MinAltitude, 95);
  EXPECT_EQ(h.MaxAltitude, 104);
  EXPECT_EQ(p->ZoneSeconds, (std::array<std::int32_t, 5>{10, 10, 10, 10, 10}));
  EXPECT_EQ(h.Category, 1);
  EXPECT_EQ(h.Difficulty, 3);
  EXPECT_EQ(o.XSkala, 2);
}

TEST(RecomputeTourTotals, AltitudeRangeComesFromThePointsEvenAboveTheClearedBounds) {
  // The bounds 5000 and -1000 are only cleared values, so points above 5000 must still set the
  // range. A climb of 400 falls in category 2.
  auto p = testing::MakeAltitudes({5200, 5600, 5400});
  p->header.MinAltitude = 5000;
  p->header.MaxAltitude = -1000;
  p->header.TotalDistance = 2;
  TOptions o;
  RecomputeTourTotals(*p, o);
  EXPECT_EQ(p->header.MinAltitude, 5200);
  EXPECT_EQ(p->header.MaxAltitude, 5600);
  EXPECT_EQ(p->header.Climb, 400);
  EXPECT_EQ(p->header.Descent, 200);
  EXPECT_EQ(p->header.Category, 2);
}

}  // namespace
}  // namespace alt
