/*
 * Translates the stored option arrays YC, YC2 and the ThreeD flag into the named switches of
 * BalanceOptions and back. Reading treats any nonzero entry as on. Storing writes the same
 * switches to the same positions, so both functions must keep one index order.
 */
#include "balance/charts/balance_chart.h"

namespace alt {

BalanceOptions BalanceOptionsFrom(const TOptions& o) {
  BalanceOptions b;
  b.km = o.YC[0] != 0;
  b.climb = o.YC[1] != 0;
  b.time = o.YC[2] != 0;
  b.pulse = o.YC[3] != 0;
  b.speed = o.YC[4] != 0;
  b.weight = o.YC2[0] != 0;
  b.resting = o.YC2[1] != 0;
  b.temperature = o.YC2[2] != 0;
  b.mood = o.YC2[3] != 0;
  b.weather = o.YC2[4] != 0;
  b.monthSpeed = o.YC2[5] != 0;
  b.markers = o.YC2[6] != 0;
  b.threeD = o.ThreeD != 0;
  return b;
}

void StoreBalanceOptions(const BalanceOptions& b, TOptions& o) {
  o.YC = {b.km, b.climb, b.time, b.pulse, b.speed};
  o.YC2 = {b.weight, b.resting, b.temperature, b.mood, b.weather, b.monthSpeed, b.markers};
  o.ThreeD = b.threeD ? 1 : 0;
}

}  // namespace alt
