#pragma once
// What the GPX and TCX readers share: the points of a track as the file gives them, and the step
// that turns them into a tour in the staging profile. Channels a file does not carry stay empty
// (heart rate and cadence 0, temperature -40); distances come from the file when it has them,
// else from the positions.
#include <optional>
#include <string>
#include <vector>

#include "import/tour_read_result.h"
#include "model/profile_records.h"

namespace alt {

struct TrackPoint {
  std::optional<double> lat, lon;         // degrees
  std::optional<double> distanceKm;       // from the start, as the file states it
  std::optional<double> elevation;        // m
  std::optional<long long> utc;           // seconds since 1970 UTC
  int pulse = 0, cadence = 0;
  std::optional<double> temperature;      // °C
  std::string label;                      // UTF-8
};

// "2024-05-01T08:00:00Z", with fractions or an offset; nullopt when it is no such time.
std::optional<long long> ParseIsoTime(std::string_view text);

// Hands `points` over as a tour into `staged` (cleared). `localOffset` gives the offset of local
// time from UTC in seconds at a moment; clock times of the tour are local.
TourReadResult TourFromTrack(const std::vector<TrackPoint>& points, TProfile& staged, const TourReadSettings& settings,
                             IDecodeHost& host);

}  // namespace alt
