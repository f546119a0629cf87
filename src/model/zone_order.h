#pragma once
// The profile keeps its zone seconds as [in zone 1, below zone 1, in zone 2, in zone 3, above
// zone 3] (ZoneCounter); the profile file's zone line stores [below zone 1, in zone 1, in zone 2,
// in zone 3, above zone 3]. Stored files and the profile records both depend on their order, so
// both stay, and this is the one place that converts between them.
#include <array>
#include <cstdint>

#include "model/profile_records.h"

namespace alt {

using ZoneLine = std::array<std::int32_t, 5>;

inline ZoneLine ZoneLineFromCounters(const std::array<std::int32_t, 5>& counters) {
  return {counters[kBelowZone1], counters[kInZone1], counters[kInZone2], counters[kInZone3],
          counters[kAboveZone3]};
}

inline std::array<std::int32_t, 5> CountersFromZoneLine(const ZoneLine& line) {
  std::array<std::int32_t, 5> counters{};
  counters[kBelowZone1] = line[0];
  counters[kInZone1] = line[1];
  counters[kInZone2] = line[2];
  counters[kInZone3] = line[3];
  counters[kAboveZone3] = line[4];
  return counters;
}

}  // namespace alt
