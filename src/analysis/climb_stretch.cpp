/*
 * Reads stretches and percent markers from a profile's point series. firstPointFrom searches
 * Distance linearly, up to the clamped last index, for the first point at or beyond a distance.
 * Both ClimbStretchAt and AddPercentMarker depend on it. Markers fill slots from 1 upwards as
 * MarkerCount grows, and ClearPercentMarkers resets the count and all slots together.
 */
#include "analysis/climb_stretch.h"

#include <algorithm>

#include "model/profile_records.h"

namespace alt {
namespace {

constexpr int kLastSecondOfDay = 23 * 3600 + 59 * 60 + 59;
constexpr long long kPresetDuration = 30 * 60;

// Keeps LastIndex inside the arrays even if the profile holds a bad value.
int lastPoint(const TProfile& p) { return std::clamp(p.LastIndex, 0, kProfileSlots - 1); }

std::optional<int> firstPointFrom(const TProfile& p, double km) {
  const auto& d = p.series.Distance;
  const auto end = d.begin() + lastPoint(p) + 1;
  // Returns the first match in index order, not the nearest one.
  const auto it = std::find_if(d.begin(), end, [km](double x) { return x >= km; });
  if (it == end) return std::nullopt;
  return static_cast<int>(it - d.begin());
}

}  // namespace

ClimbStretch ClimbStretchBetween(const TProfile& p, int first, int second) {
  const TDKPType& s = p.series;
  // Out-of-range indices are pulled to the first or last point instead of failing.
  first = std::clamp(first, 0, lastPoint(p));
  second = std::clamp(second, 0, lastPoint(p));
  ClimbStretch out;
  out.startKm = s.Distance[first];
  out.endKm = s.Distance[second];
  out.startAltitude = s.Altitude[first];
  out.endAltitude = s.Altitude[second];
  out.startTime = s.TimeText[first];
  out.endTime = s.TimeText[second];
  const long long from = s.DaySeconds[first];
  const long long to = s.DaySeconds[second];
  // For example, from 23:50:00 (85800 s) to 00:10:00 (600 s), the code computes (86399 − 85800) +
  // 600 = 1199 s.
  long long seconds = to >= from ? to - from : (kLastSecondOfDay - from) + to;
  // A zero difference becomes 1800 s.
  if (seconds == 0) seconds = kPresetDuration;
  out.duration = SplitSeconds(seconds);
  return out;
}

std::optional<ClimbStretch> ClimbStretchAt(const TProfile& p, double fromKm, double toKm) {
  if (toKm < fromKm) std::swap(fromKm, toKm);
  const auto first = firstPointFrom(p, fromKm);
  const auto second = firstPointFrom(p, toKm);
  if (!first || !second) return std::nullopt;
  return ClimbStretchBetween(p, *first, *second);
}

bool AddPercentMarker(TProfile& p, double position, int height, const std::string& text) {
  // The count and position are checked before anything is written, so a refusal leaves the profile
  // unchanged.
  if (p.MarkerCount >= kMaxMarkers || !firstPointFrom(p, position)) return false;
  // The count is raised first, so the first marker goes to slot 1 and slot n holds the n-th
  // marker.
  const int slot = ++p.MarkerCount;
  p.series.MarkerPos[slot] = position;
  p.series.MarkerHeight[slot] = height;
  p.series.MarkerText[slot] = text;
  return true;
}

void ClearPercentMarkers(TProfile& p) {
  p.MarkerCount = 0;
  p.series.MarkerPos.fill(0);
  p.series.MarkerHeight.fill(0);
  p.series.MarkerText.fill(std::string());
}

}  // namespace alt
