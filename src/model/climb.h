#pragma once
// Total ascent and descent with a dead band: altitude recorders jitter by a metre or two, and
// counting every wobble would inflate the climb. The band depends on the device the data came from.
#include <cstdint>

namespace alt {

// D in metres from the source code of the current data and the code stored in the loaded file:
// HKF + 2 for the ZEL4 family (2), HKF + 1 for ZEL5 and XT (12, 16), HKF for the ZEL4 Pro (11),
// otherwise 0 so that every change counts.
int ClimbDeadBand(std::uint8_t sourceCode, std::uint8_t storedSourceCode, int hkf);

struct ClimbState {
  int deadBand = 0;
  std::int32_t reference = 0;  // altitude the next change is measured from
  // Wider than the header's fields: a damaged file's altitudes must not overflow the sums.
  long long climb = 0;
  long long descent = 0;
};

// Starts a range at its first altitude.
inline ClimbState StartClimb(int deadBand, std::int32_t firstAltitude) {
  return ClimbState{deadBand, firstAltitude, 0, 0};
}

// A change beyond the band is counted in full from the reference, which then moves to `altitude`;
// a change within the band leaves everything as it is.
void ClimbStep(std::int32_t altitude, ClimbState& state);

}  // namespace alt
