#include "analysis/heart_zone_table.h"

namespace alt {
namespace {

// p × span / 100 + base, plus a half and cut: the product is a whole number, so dividing it
// last keeps values such as 141.5 exact.
int halfUp(int percent, int span, int base) {
  return static_cast<int>(percent * span / 100.0 + base + 0.5);
}

}  // namespace

HeartZoneRows HeartZoneTable(int maxHeartRate, int restingHeartRate, int age, bool female) {
  HeartZoneRows rows;
  const int ageSpan = (female ? 226 : 220) - age;
  for (int r = 0; r < kHeartZoneRows; ++r) {
    const int p = 100 - 10 * r;
    rows[r] = {p, halfUp(p, ageSpan, 0), halfUp(p, maxHeartRate - restingHeartRate, restingHeartRate)};
  }
  return rows;
}

}  // namespace alt
