/*
 * Table tests for the import hand-over functions, each working on one TProfile. They cover
 * TreatSpeeds reworking imported speeds by recording period, RecountMovingTime, and
 * HandOverToProfile copying the import arrays into the series and header. That copy brings climb,
 * descent, altitude extremes and pulse-zone seconds; ClassifyImportedTour and LowerChartBound are
 * also checked. tourWith fills only the leading import slots and leaves the rest of the profile as
 * constructed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "import/import_hand_over.h"

namespace alt {
namespace {

std::unique_ptr<TProfile> tourWith(const std::vector<double>& distance, const std::vector<double>& speed) {
  auto p = std::make_unique<TProfile>();
  // Only the given leading slots are set; a speed list longer than the distances places a value
  // past the last point.
  for (size_t i = 0; i < distance.size(); ++i) p->import.Distance[i] = distance[i];
  for (size_t i = 0; i < speed.size(); ++i) p->import.Speed[i] = speed[i];
  return p;
}

struct SpeedCase {
  const char* name;
  int period;
  bool interpolate;
  std::vector<double> distance;
  std::vector<double> speed;
  std::vector<double> expected;  // speeds 0..n afterwards, plus one slot past n
  double maxSpeed;               // -1: MaxSpeed untouched
};

class TreatSpeedsTable : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(TreatSpeedsTable, GivesTheExpectedSpeeds) {
  const SpeedCase& c = GetParam();
  auto p = tourWith(c.distance, c.speed);
  // Preset to -1, so a case expecting -1 shows that TreatSpeeds left MaxSpeed alone.
  p->header.MaxSpeed = -1;
  // n is the index of the last point.
  const int n = static_cast<int>(c.distance.size()) - 1;
  TreatSpeeds(*p, n, c.period, c.interpolate);
  // The expected list must fit in the speed array, since one slot past n is checked too.
  ASSERT_LE(c.expected.size(), p->import.Speed.size());
  for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(p->import.Speed[i], c.expected[i], 1e-9) << "point " << i;
  EXPECT_NEAR(p->header.MaxSpeed, c.maxSpeed, 1e-9);
}

// Worked numbers: grid2 puts 0.2 km at point 10 with period 2, so 20 s gives 36 km/h, and points 1
// to 9 rise by 3.6 while point 0 keeps its 1. twoMean gives 7 = (4+10)/2 and 15 = (10+20)/2. In
// fiveMean the first three new speeds are two-point means and point 4's 20 is (0+10+20+30+40)/5,
// all taken from recorded values.
INSTANTIATE_TEST_SUITE_P(
    HandOver, TreatSpeedsTable,
    ::testing::Values(
        // 0.1 km in 20 s is 18 km/h at grid point 4; points 1..3 run linearly up from 0.
        SpeedCase{"grid5", 5, true, {0, 0.02, 0.05, 0.07, 0.1}, {0, 9, 9, 9, 9}, {0, 4.5, 9, 13.5, 18}, 18},
        // The second grid step fills back towards the first grid speed; the tail keeps its speeds.
        SpeedCase{"grid10",
                  10,
                  true,
                  {0, 0.05, 0.1, 0.12, 0.2, 0.25},
                  {0, 7, 7, 7, 7, 33},
                  {0, 9, 18, 18, 18, 33},
                  18},
        SpeedCase{"gridZeroFillsZero", 10, true, {0, 0.05, 0.1, 0.1, 0.1}, {0, 5, 5, 5, 5}, {0, 9, 18, 0, 0}, 18},
        SpeedCase{"grid2", 2, true, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.2}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
                  {1, 3.6, 7.2, 10.8, 14.4, 18, 21.6, 25.2, 28.8, 32.4, 36}, 36},
        SpeedCase{"gridPeriod20Untouched", 20, true, {0, 0.1}, {0, 5}, {0, 5}, -1},
        // Each new speed is the mean of recorded ones, never of ones this pass already changed.
        SpeedCase{"fiveMean", 2, false, {0, 1, 2, 3, 4, 5}, {0, 10, 20, 30, 40, 50}, {0, 5, 15, 25, 20, 30}, 30},
        // Three points only: the tail loop must stop at the last point and leave slot 4 alone.
        SpeedCase{"fiveMeanShort", 2, false, {0, 1, 2}, {0, 10, 20, 77}, {0, 5, 15, 77}, 15},
        SpeedCase{"twoMean", 5, false, {0, 1, 2}, {4, 10, 20}, {4, 7, 15}, 15},
        SpeedCase{"period10Off", 10, false, {0, 1, 2}, {4, 10, 20}, {4, 10, 20}, -1},
        SpeedCase{"noDistance", 2, false, {0, 0, 0}, {4, 10, 20}, {4, 10, 20}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HandOver, RecountMovingTimeCountsPointsFromTwoKmH) {
  // Speeds from 2 km/h up count at points 1 to n: with n 4 and period 5, only 2.0 and 30 qualify,
  // giving 2 × 5 = 10 s, and point 0's 50 never counts.
  auto p = tourWith({0, 0, 0, 0, 0}, {50, 1.9, 2.0, 0, 30});
  EXPECT_EQ(RecountMovingTime(p->import, 4, 5), 10);
  EXPECT_EQ(RecountMovingTime(p->import, 0, 5), 0);
}

struct BandCase {
  std::uint8_t source;
  int climb;
};

class DeadBandTable : public ::testing::TestWithParam<BandCase> {};

// With HKF 1: 100, 102, 104 climbs 4 m for a band of 0 or 1 or 2, and nothing for a band of 3.
TEST_P(DeadBandTable, ClimbFollowsTheSourceCode) {
  auto p = std::make_unique<TProfile>();
  const int altitudes[] = {100, 102, 104};
  for (int i = 0; i < 3; ++i) p->import.Altitude[i] = altitudes[i];
  // The second setting is the HKF of 1; no pulse zones are given.
  HandOverToProfile(*p, 2, HandOverSettings{GetParam().source, 1, {}});
  EXPECT_EQ(p->header.Climb, GetParam().climb);
  EXPECT_EQ(p->header.Descent, 0);
}

INSTANTIATE_TEST_SUITE_P(HandOver, DeadBandTable,
                         ::testing::Values(BandCase{2, 4}, BandCase{11, 4}, BandCase{12, 4}, BandCase{16, 4},
                                           BandCase{5, 4}));

TEST(HandOver, SourceCodeTwoIgnoresThreeMetres) {
  auto p = std::make_unique<TProfile>();
  const int altitudes[] = {100, 103, 100, 96};
  for (int i = 0; i < 4; ++i) p->import.Altitude[i] = altitudes[i];
  // With source code 2, the 3 m rise and the 3 m fall back are both ignored, and only the final 4
  // m drop to 96 counts as descent.
  HandOverToProfile(*p, 3, HandOverSettings{2, 1, {}});
  EXPECT_EQ(p->header.Climb, 0);
  EXPECT_EQ(p->header.Descent, 4);
}

TEST(HandOver, CopiesPointsLabelsAndZones) {
  auto p = std::make_unique<TProfile>();
  p->header.StartTime = "09:30:00";
  // A 20 s interval makes each point add 20 s to its pulse zone.
  p->header.Interval = 20;
  THRMType& in = p->import;
  in.Distance[0] = 0.5;  // point 0 always starts at 0
  in.Distance[1] = 0.6;
  in.Distance[2] = 0.7;
  in.TimeText[0] = "09:30:00";
  in.TimeText[1] = "09:30:20";
  in.TimeText[2] = "09:30:40";
  in.Pulse[0] = 0;
  in.Pulse[1] = 140;
  in.Pulse[2] = 200;
  in.Altitude[0] = -250;
  in.Altitude[1] = 300;
  in.Altitude[2] = 10;
  in.PointLabel[1] = "x";  // too short to be a marker text
  in.PointLabel[2] = "Marke 1 (09:30:40)";
  in.Cadence[2] = 80;
  in.Temperature[2] = 12.5;
  in.Speed[2] = 18;
  // Zone bounds 133 to 155 hold 140 in zone 1; 0 lies below zone 1 and 200 above the last bound,
  // 186.
  HandOverToProfile(*p, 2, HandOverSettings{12, 1, {133, 155, 156, 175, 176, 186}});
  const TDKPType& s = p->series;
  EXPECT_EQ(p->LastIndex, 2);
  EXPECT_EQ(s.Distance[0], 0);
  EXPECT_EQ(s.Distance[2], 0.7);
  // Day seconds come from each point's time text.
  EXPECT_EQ(s.DaySeconds[1], 9 * 3600 + 30 * 60 + 20);
  // Point 0's short label is replaced by the start text with the header's start time.
  EXPECT_EQ(s.PointLabel[0], "Start: (09:30:00)");
  EXPECT_EQ(s.PointLabel[1], "");
  EXPECT_EQ(s.PointLabel[2], "Marke 1 (09:30:40)");
  EXPECT_EQ(s.Cadence[2], 80);
  EXPECT_EQ(s.Temperature[2], 12.5);
  EXPECT_EQ(s.Speed[2], 18);
  EXPECT_EQ(p->header.MinAltitude, -250);
  EXPECT_EQ(p->header.MaxAltitude, 300);
  // Climb is -250 up to 300, which is 550; descent is 300 down to 10, which is 290.
  EXPECT_EQ(p->header.Climb, 550);
  EXPECT_EQ(p->header.Descent, 290);
  EXPECT_EQ(p->ZoneSeconds[kBelowZone1], 20);  // pulse 0
  EXPECT_EQ(p->ZoneSeconds[kInZone1], 20);     // 140
  EXPECT_EQ(p->ZoneSeconds[kAboveZone3], 20);  // 200
}

TEST(HandOver, PointZeroKeepsItsOwnMarker) {
  auto p = std::make_unique<TProfile>();
  p->import.PointLabel[0] = "Marke 1 (10:00:00)";
  // When point 0 carries a marker, that marker stays instead of the start text.
  HandOverToProfile(*p, 0, HandOverSettings{});
  EXPECT_EQ(p->series.PointLabel[0], "Marke 1 (10:00:00)");
}

struct ClassCase {
  int climb, percent;
  int category, difficulty;
};

class ClassifyTable : public ::testing::TestWithParam<ClassCase> {};

TEST_P(ClassifyTable, Boundaries) {
  THRMGenType h;
  h.Climb = GetParam().climb;
  h.AvgPulsePercent = static_cast<std::uint16_t>(GetParam().percent);
  // Category and difficulty come from climb and the average pulse percent; both values rise
  // together in every row, so the table does not tell which one sets a boundary.
  ClassifyImportedTour(h);
  EXPECT_EQ(h.Category, GetParam().category);
  EXPECT_EQ(h.Difficulty, GetParam().difficulty);
}

INSTANTIATE_TEST_SUITE_P(HandOver, ClassifyTable,
                         ::testing::Values(ClassCase{300, 49, 1, 1}, ClassCase{301, 50, 2, 2}, ClassCase{600, 65, 2, 2},
                                           ClassCase{1100, 66, 3, 3}, ClassCase{1500, 82, 4, 4},
                                           ClassCase{3000, 90, 5, 5}, ClassCase{3001, 91, 6, 6}));

struct BoundCase {
  int minimum, bound, expected;
};

class LowerBoundTable : public ::testing::TestWithParam<BoundCase> {};

TEST_P(LowerBoundTable, StepsDown) {
  // As the table has it: -600 stays -600 but -601 steps to -800, a minimum below -800 gives 0, and
  // a minimum of 0 with bound 100 gives -200.
  EXPECT_EQ(LowerChartBound(GetParam().minimum, GetParam().bound), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(HandOver, LowerBoundTable,
                         ::testing::Values(BoundCase{-250, 0, -400}, BoundCase{0, 100, -200}, BoundCase{-900, 0, 0},
                                           BoundCase{-800, 0, -800}, BoundCase{-600, 0, -600},
                                           BoundCase{-601, 0, -800}, BoundCase{-200, 0, -200},
                                           BoundCase{50, 100, 100}, BoundCase{-100, -200, -200}));

}  // namespace
}  // namespace alt
