/*
 * Derives the climb dead band from the two source codes and advances running ascent and descent
 * totals one altitude at a time.
 */
#include "model/climb.h"

namespace alt {

int ClimbDeadBand(std::uint8_t sourceCode, std::uint8_t storedSourceCode, int hkf) {
  auto either = [&](int code) { return sourceCode == code || storedSourceCode == code; };
  // The checks go from widest to narrowest band, so when the two codes differ the wider band wins.
  // For example, codes 11 and 2 give hkf + 2.
  if (either(2)) return hkf + 2;
  if (either(12) || either(16)) return hkf + 1;
  if (either(11)) return hkf;
  return 0;
}

void ClimbStep(std::int32_t altitude, ClimbState& s) {
  // Worked in long long. For example, with band 3 and reference 100, an altitude of 103 changes
  // nothing, while 104 adds 4 to the climb and moves the reference to 104.
  const long long a = altitude, ref = s.reference, band = s.deadBand;
  if (a > ref + band) {
    s.climb += a - ref;
    s.reference = altitude;
  } else if (a < ref - band) {
    s.descent += ref - a;
    s.reference = altitude;
  }
}

}  // namespace alt
