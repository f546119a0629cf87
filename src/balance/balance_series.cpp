/*
 * Reads a YearBalanceRecord slot by slot for the balance charts. DayOfRange maps a slot through
 * DayOfSlot and DayCell to the record's Days entry. YearDays builds the year chart's rows from it,
 * and LargestOfYear reduces them to the values that choose the axes. DaySeriesValue, DaySeriesY
 * and DaySeriesDepth filter and place the day chart's personal values, and MarkerPicture picks
 * each day's marker.
 */
#include "balance/balance_series.h"

#include <algorithm>
#include <string_view>

#include "diary/tour_texts.h"

namespace alt {
namespace {

// A day whose comment is exactly this carries only personal values, and YearDays leaves it out.
constexpr std::string_view kDetailsOnlyComment = "Mood";
constexpr int kSickMood = 5;
constexpr int kLastMood = 6;  // mood and weather indexes below 7 are drawn

}  // namespace

const DayEntry* DayOfRange(const YearBalanceRecord& record, const BalanceMonths& range, int slot) {
  if (slot < 1 || slot > range.Slots()) return nullptr;
  const SlotDay d = DayOfSlot(range, slot);
  const auto cell = DayCell(d.month, d.day);
  // When DayCell gives no cell for the month and day, the slot has no entry and nullptr is
  // returned.
  return cell ? &record.Days[*cell] : nullptr;
}

std::vector<YearDay> YearDays(const YearBalanceRecord& record, const BalanceMonths& range) {
  // Sized up front so skipped slots keep counted false and zero figures, and index f − 1 always
  // matches slot f; max guards a negative slot count.
  std::vector<YearDay> days(static_cast<std::size_t>(std::max(0, range.Slots())));
  for (int f = 1; f <= range.Slots(); ++f) {
    const DayEntry* d = DayOfRange(record, range, f);
    if (!d || !d->HasEntry() || d->Comment == kDetailsOnlyComment) continue;
    YearDay& y = days[f - 1];
    y.counted = true;
    y.distance = d->Distance;
    y.climb = d->Climb;
    y.seconds = DurationSecondsOrZero(d->Duration);
    y.pulse = d->AvgPulse;
    y.speed = d->AvgSpeed;
  }
  return days;
}

YearLargest LargestOfYear(const std::vector<YearDay>& days) {
  YearLargest l;
  for (const YearDay& d : days) {
    if (!d.counted) continue;
    // Distance and pulse share one axis, so they are compared together: a day of 80 km at pulse
    // 140 gives 140.
    l.distanceOrPulse = std::max({l.distanceOrPulse, d.distance, static_cast<double>(d.pulse)});
    l.climb = std::max(l.climb, static_cast<double>(d.climb));
  }
  return l;
}

std::optional<double> DaySeriesValue(const DayEntry& day, DaySeries series, bool threeD) {
  if (!day.HasEntry()) return std::nullopt;
  switch (series) {
    case DaySeries::RestingPulse:
      // Resting pulse must be above 10, weight above 30 and temperature above −20 (−30 in 3D).
      // Mood and weather must be at most 6.
      if (day.RestingPulse > 10) return day.RestingPulse;
      break;
    case DaySeries::Weight:
      if (day.Weight > 30) return day.Weight;
      break;
    case DaySeries::Temperature:
      if (day.Temperature > (threeD ? -30 : -20)) return day.Temperature;
      break;
    case DaySeries::Mood:
      if (day.Mood <= kLastMood) return day.Mood;
      break;
    case DaySeries::Weather:
      if (day.Weather <= kLastMood) return day.Weather;
      break;
  }
  return std::nullopt;
}

// The baseline is the picture height − 100. Flat, height 470, resting pulse 60: 370 − (60 − 20) ·
// 300 / 80 = 220.
double DaySeriesY(DaySeries series, double v, int height, bool threeD) {
  const double h = height;
  const double y0 = h - 100;
  if (!threeD) {
    switch (series) {
      case DaySeries::RestingPulse: return y0 - (v - 20) * (h - 170) / 80;
      case DaySeries::Weight: return y0 - (v - 31) * (h - 170) / 100;
      case DaySeries::Temperature: return y0 - (v + 30) * (h - 170) / 90;
      // Mood and weather are inverted, so index 0 lies highest and 6 on the baseline; the −10 and
      // +10 keep their two flat lines apart.
      case DaySeries::Mood: return y0 - (6 - v) * (h - 100) / 7 - 10;
      case DaySeries::Weather: return y0 - (6 - v) * (h - 100) / 7 + 10;
    }
  }
  switch (series) {
    case DaySeries::RestingPulse: return y0 - (v - 15) * (h - 230) / 84;
    case DaySeries::Weight: return y0 - (v - 30) * (h - 180) / 110;
    case DaySeries::Temperature: return y0 - (v + 38) * (h - 230) / 85;
    case DaySeries::Mood:
    case DaySeries::Weather: return y0 - (6 - v) * (h - 200) / 6;
  }
  // Only reached for a value outside the enum.
  return y0;
}

// Depths step by 8, the ribbon width, so the five 3D ribbons lie side by side without overlapping.
int DaySeriesDepth(DaySeries series) {
  switch (series) {
    case DaySeries::Weight: return 0;
    case DaySeries::Temperature: return 8;
    case DaySeries::RestingPulse: return 16;
    case DaySeries::Weather: return 24;
    case DaySeries::Mood: return 32;
  }
  return 0;
}

// Order decides: a day with supercompensation and the sick mood gets picture 2.
std::optional<int> MarkerPicture(const DayEntry& d) {
  if (d.SupercompensationMarker) return 2;
  if (d.OvertrainingMarker) return 0;
  if (d.Mood == kSickMood) return 1;
  if (d.EventMarker == 1) return 4;
  if (d.EventMarker == 2) return 3;
  return std::nullopt;
}

}  // namespace alt
