#pragma once
// A tour's climb category and difficulty, from its total climb and its average heart rate.
#include <cstdint>

namespace alt {

struct TourClass {
  std::uint8_t category = 0;    // 1..6 by total climb
  std::uint8_t difficulty = 0;  // 1..6 by average heart rate in % of the user's maximum
  bool operator==(const TourClass&) const = default;
};

// Category: up to 300 m → 1, 600 → 2, 1100 → 3, 1500 → 4, 3000 → 5, more → 6.
// Difficulty: below 50 % → 1, up to 65 → 2, 75 → 3, 82 → 4, 90 → 5, more → 6.
TourClass ClassifyTour(long long climbMetres, int avgPulsePercent);

}  // namespace alt
