/*
 * Keeps the totals of a database in step with its records. Sums go through a saturating add, and
 * durations are added and subtracted in seconds and turned back into text. AddTour and ReplaceTour
 * only push the extremes outward, while RemoveTour and RebuildTotals recompute them from the
 * records given. The lowest altitude is not in records, so it only comes from the totals or from
 * TourFigures.
 */
#include "diary/tour_db_totals.h"

#include <algorithm>
#include <cstdint>

#include "diary/tour_texts.h"

namespace alt {
namespace {

// Sums of a damaged header can sit at the edge of their field; they stop there instead of wrapping.
void add(std::int32_t& sum, long long delta) {
  // The sum is taken in long long. For example, INT32_MAX − 5 plus 10 stays at INT32_MAX instead
  // of becoming negative.
  sum = static_cast<std::int32_t>(std::clamp<long long>(sum + delta, INT32_MIN, INT32_MAX));
}

// The extremes start where nothing has been seen yet.
void resetExtremes(TTotType& t) {
  // MinAltitude is left alone, because records hold nothing to recompute it from.
  t.MaxSpeed = 0;
  t.MaxPulse = 0;
  t.MaxAltitude = 0;
  t.MinTemperature = kNoMinTemperature;
  t.MaxTemperature = kNoMaxTemperature;
}

void widenExtremes(TTotType& t, const TourRecord& r) {
  t.MaxSpeed = std::max<double>(t.MaxSpeed, r.MaxSpeed);
  t.MaxPulse = std::max<int>(t.MaxPulse, r.MaxPulse);
  t.MaxAltitude = std::max<int>(t.MaxAltitude, r.MaxAltitude);
  t.MinTemperature = std::min<double>(t.MinTemperature, r.MinTemperature);
  t.MaxTemperature = std::max<double>(t.MaxTemperature, r.MaxTemperature);
}

}  // namespace

TourFigures FiguresOf(const TourRecord& r) {
  TourFigures f;
  f.Distance = r.Distance;
  f.Duration = r.Duration;
  f.AvgSpeed = r.AvgSpeed;
  f.MaxSpeed = r.MaxSpeed;
  f.AvgPulse = r.AvgPulse;
  f.MaxPulse = r.MaxPulse;
  f.Climb = r.Climb;
  f.Descent = r.Descent;
  f.MaxAltitude = r.MaxAltitude;
  f.MinTemperature = r.MinTemperature;
  f.MaxTemperature = r.MaxTemperature;
  return f;
}

void AddTour(TTotType& t, const TourFigures& f) {
  add(t.Count, 1);
  t.Distance += f.Distance;
  // For example, "1:30:00" plus "0:45:00" gives 5400 + 2700 = 8100 seconds before it is turned
  // back into text.
  t.Duration = DurationText(DurationSecondsOrZero(t.Duration) + DurationSecondsOrZero(f.Duration));
  t.SpeedSum += f.AvgSpeed;
  add(t.PulseSum, f.AvgPulse);
  add(t.Climb, f.Climb);
  add(t.Descent, f.Descent);
  t.MaxSpeed = std::max(t.MaxSpeed, f.MaxSpeed);
  t.MaxPulse = std::max(t.MaxPulse, f.MaxPulse);
  t.MaxAltitude = std::max(t.MaxAltitude, f.MaxAltitude);
  t.MaxTemperature = std::max(t.MaxTemperature, f.MaxTemperature);
  t.MinAltitude = std::min(t.MinAltitude, f.MinAltitude);
  t.MinTemperature = std::min(t.MinTemperature, f.MinTemperature);
}

void ReplaceTour(TTotType& t, const TourRecord& before, const TourRecord& after) {
  t.Distance += double(after.Distance) - double(before.Distance);
  t.SpeedSum += double(after.AvgSpeed) - double(before.AvgSpeed);
  add(t.Climb, int(after.Climb) - int(before.Climb));
  add(t.Descent, int(after.Descent) - int(before.Descent));
  // With a single record, its duration becomes the total outright, so a drifted header total is
  // replaced rather than adjusted.
  if (t.Count == 1) {
    t.Duration = after.Duration;
  } else {
    t.Duration = DurationText(DurationSecondsOrZero(t.Duration) - DurationSecondsOrZero(before.Duration) +
                              DurationSecondsOrZero(after.Duration));
  }
  if (t.Count < 2) t.PulseSum = after.AvgPulse;
  else add(t.PulseSum, int(after.AvgPulse) - int(before.AvgPulse));
  // Only raising is possible here. After the record's maximum is lowered, the old maximum stays
  // until a removal or rebuild recomputes it.
  t.MaxAltitude = std::max<int>(t.MaxAltitude, after.MaxAltitude);
  t.MaxSpeed = std::max<double>(t.MaxSpeed, after.MaxSpeed);
  t.MaxPulse = std::max<int>(t.MaxPulse, after.MaxPulse);
}

TTotType RemoveTour(const TTotType& totals, const TourRecord& removed, const std::vector<TourRecord>& remaining) {
  TTotType t = totals;
  add(t.Count, -1);
  // A count that was already 0 becomes −1 and also resets, so removing from an empty header gives
  // new-file totals instead of negative sums.
  if (t.Count <= 0) return TTotType{};
  t.Distance -= removed.Distance;
  add(t.Climb, -removed.Climb);
  add(t.Descent, -removed.Descent);
  t.SpeedSum -= removed.AvgSpeed;
  add(t.PulseSum, -removed.AvgPulse);
  t.Duration = DurationText(DurationSecondsOrZero(t.Duration) - DurationSecondsOrZero(removed.Duration));
  // The extremes are rebuilt from the remaining records, so removing the record that held the
  // maximum lowers it.
  resetExtremes(t);
  for (const TourRecord& r : remaining) widenExtremes(t, r);
  return t;
}

TTotType RebuildTotals(const std::vector<TourRecord>& records, const TTotType& keep) {
  TTotType t;
  t.MinAltitude = keep.MinAltitude;
  // Seconds are accumulated in a long long and turned into text once, rather than once per record.
  long long seconds = 0;
  for (const TourRecord& r : records) {
    add(t.Count, 1);
    t.Distance += r.Distance;
    seconds += DurationSecondsOrZero(r.Duration);
    t.SpeedSum += r.AvgSpeed;
    add(t.PulseSum, r.AvgPulse);
    add(t.Climb, r.Climb);
    add(t.Descent, r.Descent);
    widenExtremes(t, r);
  }
  // With nothing to add the total keeps the text of a new file.
  if (!records.empty()) t.Duration = DurationText(seconds);
  return t;
}

}  // namespace alt
