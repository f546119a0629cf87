/*
 * Tests ReverseTour, which mirrors a profile's points so that the tour runs from its end back to
 * its start. Distances become the tour length minus the old distance, taken in reverse order.
 * Markers move the same way. Per-point values such as altitude, pulse, speed, labels, temperature,
 * symbols and surfaces move to the mirrored index. Clock texts, day seconds, cadence and the
 * header totals stay where they are, and reversing twice restores the series.
 */
#include "model/reverse_tour.h"

#include <gtest/gtest.h>

#include "profile_fixture.h"

namespace alt {
namespace {

// Four points at 0, 2, 7.5 and 10 km, each with altitude, clock text, pulse and speed. Distinct
// temperatures, cadences and labels show which values move. A symbol on point 1, surfaces on
// points 0 and 2 and one marker at 2 km cover the index-based fields.
std::unique_ptr<TProfile> tenKilometres() {
  auto p = testing::MakeProfile({{0, 200, "09:00:00", 110, 12.5},
                                 {2, 260, "09:10:00", 140, 18.0},
                                 {7.5, 310, "09:30:00", 160, 9.5},
                                 {10, 240, "09:45:00", 150, 30.0}});
  TDKPType& s = p->series;
  for (int i = 0; i <= 3; ++i) {
    s.Temperature[i] = 10 + i;
    s.Cadence[i] = static_cast<std::uint16_t>(80 + i);
    s.PointLabel[i] = "P" + std::to_string(i);
  }
  s.Symbol[1] = 7;
  s.Surface[0] = 2;
  s.Surface[2] = 3;
  p->MarkerCount = 1;
  s.MarkerPos[1] = 2;
  s.MarkerText[1] = "6.0 %";
  p->header.Climb = 123;
  return p;
}

TEST(ReverseTour, PointsRunBackwardsFromTheEnd) {
  auto p = tenKilometres();
  ReverseTour(*p);
  const TDKPType& s = p->series;
  // The marker at 2 km ends at 10 - 2 = 8 km.
  EXPECT_DOUBLE_EQ(s.MarkerPos[1], 8);
  EXPECT_EQ(s.MarkerText[1], "6.0 %");
  // For example, point 2 at 7.5 km becomes index 1 at 10 - 7.5 = 2.5 km.
  const double km[] = {0, 2.5, 8, 10};
  const int altitude[] = {240, 310, 260, 200};
  for (int i = 0; i <= 3; ++i) {
    EXPECT_DOUBLE_EQ(s.Distance[i], km[i]) << i;
    EXPECT_EQ(s.Altitude[i], altitude[i]) << i;
    EXPECT_EQ(s.PointLabel[i], "P" + std::to_string(3 - i));
    EXPECT_EQ(s.Temperature[i], 13 - i);
  }
  EXPECT_EQ(s.Pulse[0], 150);
  EXPECT_EQ(s.Speed[0], 30.0);
  EXPECT_EQ(s.Symbol[2], 7);
  EXPECT_EQ(s.Surface[1], 3);
  EXPECT_EQ(s.Surface[3], 2);
  // Clock, day seconds and cadence keep their order; the totals are not recomputed.
  EXPECT_EQ(s.TimeText[0], "09:00:00");
  EXPECT_EQ(s.DaySeconds[3], 9 * 3600 + 45 * 60);
  EXPECT_EQ(s.Cadence[0], 80);
  EXPECT_EQ(p->header.Climb, 123);
}

TEST(ReverseTour, TwiceRestoresTheSeries) {
  auto p = tenKilometres();
  auto original = tenKilometres();
  ReverseTour(*p);
  ReverseTour(*p);
  for (int i = 0; i <= 3; ++i) {
    EXPECT_DOUBLE_EQ(p->series.Distance[i], original->series.Distance[i]);
    EXPECT_EQ(p->series.Altitude[i], original->series.Altitude[i]);
    EXPECT_EQ(p->series.Pulse[i], original->series.Pulse[i]);
    EXPECT_EQ(p->series.PointLabel[i], original->series.PointLabel[i]);
    EXPECT_EQ(p->series.Symbol[i], original->series.Symbol[i]);
    EXPECT_EQ(p->series.Surface[i], original->series.Surface[i]);
  }
  EXPECT_DOUBLE_EQ(p->series.MarkerPos[1], 2);
}

// Only the low byte survives the move: symbol 300 becomes 44 at mirrored index 3, and surface
// 0x0104 becomes 4 at index 0.
TEST(ReverseTour, SymbolsAndSurfacesKeepTheirLowByte) {
  auto p = tenKilometres();
  p->series.Symbol[0] = 300;
  p->series.Surface[3] = 0x0104;
  ReverseTour(*p);
  EXPECT_EQ(p->series.Symbol[3], 300 & 0xFF);
  EXPECT_EQ(p->series.Surface[0], 4);
}

TEST(ReverseTour, PointsBeyondTheTourAreLeftAlone) {
  auto p = tenKilometres();
  // Index 4 lies past the fixture's last point (index 3), so mirroring must not touch it.
  p->series.Altitude[4] = 999;
  p->series.Distance[4] = 77;
  ReverseTour(*p);
  EXPECT_EQ(p->series.Altitude[4], 999);
  EXPECT_EQ(p->series.Distance[4], 77);
}

}  // namespace
}  // namespace alt
