#pragma once
// The heart-zone calculator's proposal: heart rates for 100 %, 90 % … 10 % of the capacity by the
// Karvonen formula (maximum and resting heart rate) and by the age formula.
#include <array>

namespace alt {

struct HeartZoneRow {
  int percent = 0;
  int ageFormula = 0;  // p × (220 − age) / 100, women p × (226 − age) / 100
  int karvonen = 0;    // p × (MHF − RHF) / 100 + RHF
  bool operator==(const HeartZoneRow&) const = default;
};

inline constexpr int kHeartZoneRows = 10;
using HeartZoneRows = std::array<HeartZoneRow, kHeartZoneRows>;

// Rows from 100 % down to 10 %; each heart rate rounded half up.
HeartZoneRows HeartZoneTable(int maxHeartRate, int restingHeartRate, int age, bool female);

}  // namespace alt
