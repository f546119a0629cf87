#pragma once
// What the balance charts read from a year balance record, per day slot of the shown range: the
// tour figures of the year chart, the personal values of the day chart and the marker pictures.
#include <optional>
#include <vector>

#include "balance/balance_layout.h"
#include "diary/year_balance.h"

namespace alt {

// A day of the year chart: counted when it has a profile and its comment is not "Mood" (a day of
// personal values only). A series has a value on a counted day when its figure is above 0.
struct YearDay {
  bool counted = false;
  double distance = 0;     // km
  long long climb = 0;     // m
  long long seconds = 0;   // the duration; one that cannot be read counts 0
  int pulse = 0;           // average heart rate
  double speed = 0;        // average km/h
};
// One per slot of `range`, slot f at index f − 1.
std::vector<YearDay> YearDays(const YearBalanceRecord& record, const BalanceMonths& range);

// The largest daily figures that choose the year chart's axes.
struct YearLargest {
  double distanceOrPulse = 0;
  double climb = 0;
};
YearLargest LargestOfYear(const std::vector<YearDay>& days);

// The personal values of the day chart, in their drawing order from the front.
enum class DaySeries { Weight = 0, Temperature = 1, RestingPulse = 2, Weather = 3, Mood = 4 };
inline constexpr int kDaySeriesCount = 5;

// The value of `series` on a day, when the chart draws one: a day needs a profile, and each
// series its own lower bound (the temperature's lies lower in the 3D style).
std::optional<double> DaySeriesValue(const DayEntry& day, DaySeries series, bool threeD);
// The y of a value in a picture of height `height`, before rounding.
double DaySeriesY(DaySeries series, double value, int height, bool threeD);
// The depth of a series' ribbon in the 3D style: it lies from this to this + 8 px.
int DaySeriesDepth(DaySeries series);

// The marker picture of a day (first match wins): supercompensation 2, overtraining 0, mood
// "kränklich" 1, event 1 → 4, event 2 → 3; nullopt without a marker.
std::optional<int> MarkerPicture(const DayEntry& day);

// The cell of slot f of `range`; nullopt for a slot outside the range.
const DayEntry* DayOfRange(const YearBalanceRecord& record, const BalanceMonths& range, int slot);

}  // namespace alt
