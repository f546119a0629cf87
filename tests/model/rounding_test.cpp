/*
 * Both functions send exact halves to the even neighbour: RoundHalfEven(2.5) is 2 and
 * RoundHalfEven(-3.5) is -4, while RoundedQuotient(251, 2), which is 125.5, gives 126 and
 * RoundedQuotient(249, 2) gives 124.
 */
#include "model/rounding.h"

#include <gtest/gtest.h>

namespace alt {
namespace {

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double x, rounded;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {2.4999, 2}, {2.5001, 3}, {-2.5, -2}, {-3.5, -4}, {20.6, 21}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.x), c.rounded) << c.x;
}

TEST(Rounding, QuotientRecognisesExactHalves) {
  struct Case {
    long long n, d, q;
  } cases[] = {{249, 2, 124}, {251, 2, 126}, {250, 2, 125}, {1, 3, 0}, {2, 3, 1}, {0, 7, 0}, {200, 3, 67}};
  for (const auto& c : cases) EXPECT_EQ(RoundedQuotient(c.n, c.d), c.q) << c.n << "/" << c.d;
}

}  // namespace
}  // namespace alt
