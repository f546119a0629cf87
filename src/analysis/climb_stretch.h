#pragma once
// A stretch of the current profile marked on the chart, as the climbing-power window receives
// it, and the percent marker that window may ask for.
#include <optional>
#include <string>

#include "analysis/time_fields.h"

namespace alt {

struct TProfile;

struct ClimbStretch {
  double startKm = 0;
  double endKm = 0;
  int startAltitude = 0;
  int endAltitude = 0;
  std::string startTime;  // clock time "hh:mm:ss"
  std::string endTime;
  TimeFields duration;    // what the time fields start with
};

// The stretch from point `first` to point `second` (first ≤ second). The duration is the clock
// difference; an end earlier than the start passes midnight, (23:59:59 − start) + end; a
// difference of 0 becomes half an hour, so the window has a time to work with.
ClimbStretch ClimbStretchBetween(const TProfile& profile, int first, int second);

// The stretch between the first points at or beyond the two distances (in either order);
// nullopt when no point reaches one of them.
std::optional<ClimbStretch> ClimbStretchAt(const TProfile& profile, double fromKm, double toKm);

// Adds a percent marker at `position` km whose label is drawn at `height` m. False, with nothing
// added, when all 100 marker slots are taken or no point lies at or beyond the position.
bool AddPercentMarker(TProfile& profile, double position, int height, const std::string& text);

// Empties the percent-marker list.
void ClearPercentMarkers(TProfile& profile);

}  // namespace alt
