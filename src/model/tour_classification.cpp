/*
 * Maps climb metres to a category and average pulse percent to a difficulty. Each result is the
 * 1-based index of the first upper bound the value does not exceed, or 6 above every bound. The
 * bounds are inclusive: 650 m gives category 3, 300 m gives category 1, and 70 % gives difficulty
 * 3.
 */
#include "model/tour_classification.h"

namespace alt {
namespace {

template <int N>
std::uint8_t classOf(long long value, const long long (&upperBounds)[N]) {
  for (int i = 0; i < N; ++i) {
    if (value <= upperBounds[i]) return static_cast<std::uint8_t>(i + 1);
  }
  return N + 1;
}

}  // namespace

TourClass ClassifyTour(long long climbMetres, int avgPulsePercent) {
  static constexpr long long kCategoryUpTo[] = {300, 600, 1100, 1500, 3000};
  static constexpr long long kDifficultyUpTo[] = {49, 65, 75, 82, 90};
  return TourClass{classOf(climbMetres, kCategoryUpTo), classOf(avgPulsePercent, kDifficultyUpTo)};
}

}  // namespace alt
