#pragma once
// The points of a tour as moments in time for the open exchange formats. A profile keeps clock
// times of day and one date; a point whose clock time lies before its predecessor's has passed
// midnight into the next day. The clock times are the local time of the recording: the caller
// gives the offset from UTC that held at the start, and every moment is written in UTC.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/profile_records.h"

namespace alt {

struct TourInstants {
  // Seconds since 1970-01-01 00:00:00 UTC per point 0..LastIndex; empty when the tour has no
  // usable times (no valid date, or no clock time that moves).
  std::vector<long long> utc;
  bool has() const { return !utc.empty(); }
};

// The offset of local time from UTC, in seconds, at the tour's start, by the system's time zone.
int LocalUtcOffsetAtStart(const TProfile& profile);

TourInstants TourInstantsOf(const TProfile& profile, int utcOffsetSeconds);

// "yyyy-mm-ddThh:mm:ssZ" into `out` (appended).
void AppendIsoUtc(std::string& out, long long utcSeconds);

}  // namespace alt
