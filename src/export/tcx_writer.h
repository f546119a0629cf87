#pragma once
// A tour as a Training Center (TCX) activity: laps, and per track point the time, altitude,
// distance from the start, heart rate and cadence. A visible point label (not beginning with ";")
// after the first point starts a new lap and becomes that lap's notes; the label of the first
// point becomes the first lap's notes. TCX track points must carry a time, so a tour without
// times cannot be written.
#include <optional>
#include <string>

#include "model/profile_records.h"

namespace alt {

struct TcxWriteOptions {
  int utcOffsetSeconds = 0;  // local clock time minus UTC at the start
};

// nullopt when the tour has no times.
std::optional<std::string> BuildTcx(const TProfile& profile, const TcxWriteOptions& options);

}  // namespace alt
