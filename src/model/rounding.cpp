/*
 * RoundHalfEven moves std::round's away-from-zero halves to the even neighbour: 2.5 gives 2 and
 * −3.5 gives −4. RoundedQuotient compares twice the remainder with the denominator: 5/2 gives 2
 * and 7/2 gives 4.
 */
#include "model/rounding.h"

#include <cmath>

namespace alt {

double RoundHalfEven(double x) {
  const double r = std::round(x);  // halves away from zero
  if (std::fabs(x - std::trunc(x)) == 0.5 && std::fmod(r, 2.0) != 0) return r - std::copysign(1.0, x);
  return r;
}

long long RoundedQuotient(long long numerator, long long denominator) {
  long long q = numerator / denominator;
  const long long twiceRest = 2 * (numerator % denominator);
  if (twiceRest > denominator || (twiceRest == denominator && q % 2 != 0)) ++q;
  return q;
}

}  // namespace alt
