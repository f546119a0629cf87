#pragma once
// How the totals of a tour database follow its records: a tour taken over, a record changed, a
// record removed, and the totals rebuilt from the records.
#include <vector>

#include "diary/tour_db_records.h"

namespace alt {

// What one tour contributes to the totals, in the precision the tour has.
struct TourFigures {
  double Distance = 0;
  std::string Duration = kZeroDuration;
  double AvgSpeed = 0;
  double MaxSpeed = 0;
  int AvgPulse = 0;
  int MaxPulse = 0;
  int Climb = 0;
  int Descent = 0;
  int MaxAltitude = 0;
  int MinAltitude = kNoMinAltitude;  // only lowers the header's; records do not keep it
  double MinTemperature = kNoMinTemperature;
  double MaxTemperature = kNoMaxTemperature;
};

TourFigures FiguresOf(const TourRecord& record);

// A tour taken over: sums grow, extremes move outwards.
void AddTour(TTotType& totals, const TourFigures& tour);

// The record at the slot was changed from `before` to `after`: sums move by the differences,
// the maxima are raised but never lowered. `totals` is the header as just read: with one record
// the duration total becomes the new duration, with fewer than two the heart-rate sum the new value.
void ReplaceTour(TTotType& totals, const TourRecord& before, const TourRecord& after);

// The totals after `removed` left, the extremes recomputed from `remaining`. A count that
// reaches zero gives the totals of a new file.
TTotType RemoveTour(const TTotType& totals, const TourRecord& removed, const std::vector<TourRecord>& remaining);

// Totals rebuilt from the records alone; the lowest altitude, which records do not keep, is
// taken from `keep`.
TTotType RebuildTotals(const std::vector<TourRecord>& records, const TTotType& keep);

}  // namespace alt
