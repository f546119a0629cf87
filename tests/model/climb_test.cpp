#include "model/climb.h"

#include <gtest/gtest.h>

#include <vector>

namespace alt {
namespace {

struct Sums {
  long long climb, descent;
};

Sums run(const std::vector<int>& altitudes, int deadBand) {
  ClimbState s = StartClimb(deadBand, altitudes.front());
  for (int a : altitudes) ClimbStep(a, s);
  return {s.climb, s.descent};
}

TEST(Climb, DeadBandBySourceAndStoredCodeDrivesTheSums) {
  const std::vector<int> rolling{100, 103, 104, 99, 95};
  const std::vector<int> bump{100, 103, 100};
  struct Case {
    int source, stored, hkf, band;
    Sums rolling, bump;
  } cases[] = {
      {2, 0, 1, 3, {4, 9}, {0, 0}},    // ZEL4: 4 counted at 104; 5 at 99 and 4 at 95
      {0, 2, 1, 3, {4, 9}, {0, 0}},    // a ZEL4 tour loaded from a profile file
      {2, 12, 1, 3, {4, 9}, {0, 0}},   // the ZEL4 band wins
      {12, 0, 1, 2, {3, 8}, {3, 3}},   // ZEL5
      {5, 16, 1, 2, {3, 8}, {3, 3}},   // XT tour from a file
      {12, 11, 1, 2, {3, 8}, {3, 3}},
      {11, 0, 1, 1, {3, 8}, {3, 3}},   // ZEL4 Pro
      {11, 0, 0, 0, {4, 9}, {3, 3}},
      {5, 0, 1, 0, {4, 9}, {3, 3}},    // profile file without a device code: every change counts
      {3, 0, 4, 0, {4, 9}, {3, 3}},
      {0, 0, 1, 0, {4, 9}, {3, 3}},
  };
  for (const auto& c : cases) {
    const int band = ClimbDeadBand(static_cast<std::uint8_t>(c.source), static_cast<std::uint8_t>(c.stored), c.hkf);
    ASSERT_EQ(band, c.band) << c.source << "/" << c.stored;
    const Sums r = run(rolling, band), b = run(bump, band);
    EXPECT_EQ(r.climb, c.rolling.climb) << c.source << "/" << c.stored;
    EXPECT_EQ(r.descent, c.rolling.descent) << c.source << "/" << c.stored;
    EXPECT_EQ(b.climb, c.bump.climb) << c.source << "/" << c.stored;
    EXPECT_EQ(b.descent, c.bump.descent) << c.source << "/" << c.stored;
  }
}

TEST(Climb, ChangeOfExactlyTheBandDoesNotMoveTheReference) {
  ClimbState s = StartClimb(3, 100);
  ClimbStep(103, s);  // within the band
  ClimbStep(106, s);  // 6 above the unchanged reference
  EXPECT_EQ(s.climb, 6);
  EXPECT_EQ(s.reference, 106);
  ClimbStep(103, s);
  EXPECT_EQ(s.descent, 0);
  EXPECT_EQ(s.reference, 106);
}

TEST(Climb, ExtremeAltitudesOfADamagedFileDoNotOverflow) {
  ClimbState s = StartClimb(0, INT32_MIN);
  ClimbStep(INT32_MAX, s);
  ClimbStep(INT32_MIN, s);
  EXPECT_EQ(s.climb, 4294967295LL);
  EXPECT_EQ(s.descent, 4294967295LL);
}

}  // namespace
}  // namespace alt
