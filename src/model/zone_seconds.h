#pragma once
// Which heart-rate zone a pulse falls in, and the seconds a tour spent in each zone.
//
// The settings name three ranges of heart rate; around them lie five zones, numbered 1..5:
// zone 1 below the first range, zones 2..4 the three ranges, zone 5 above the third. The
// profile keeps its counters in its own order (see ZoneCounter); CounterOfZone maps between.
#include <array>
#include <cstdint>

#include "model/profile_records.h"

namespace alt {

// From 1, to 1, from 2, to 2, from 3, to 3 (beats per minute).
using HeartZoneBounds = std::array<std::int16_t, 6>;

inline constexpr int kNoZone = 0;
inline constexpr int kZoneCount = 5;

// 1..5, or kNoZone for a heart rate in a gap between two ranges. A heart rate of 0 (no signal)
// counts in zone 1.
int ZoneOf(int hr, const HeartZoneBounds& bounds);

// The profile's counter that holds zone 1..5.
ZoneCounter CounterOfZone(int zone);

// Sets the five counters to 0 and adds `Interval` seconds per point 0..LastIndex to the counter of
// the point's zone.
void ComputeZoneSeconds(TProfile& profile, const HeartZoneBounds& bounds);

}  // namespace alt
