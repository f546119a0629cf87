/*
 * Copies one diary day's tour figures (distance, duration, speed, climb, pulse) and personal
 * figures (weight, resting pulse, temperature, weather, mood) unchanged into a DayInfoEntry,
 * together with the date the caller passes in.
 */
#include "balance/charts/balance_day_info.h"

namespace alt {

DayInfoEntry DayInfoOf(const DayEntry& d, int month, int dayOfMonth, int year) {
  DayInfoEntry e;
  e.day = dayOfMonth;
  e.month = month;
  e.year = year;
  e.distance = d.Distance;
  e.duration = d.Duration;
  e.avgSpeed = d.AvgSpeed;
  e.climb = d.Climb;
  e.avgPulse = d.AvgPulse;
  e.weight = d.Weight;
  e.restingPulse = d.RestingPulse;
  e.temperature = d.Temperature;
  e.weather = d.Weather;
  e.mood = d.Mood;
  return e;
}

}  // namespace alt
