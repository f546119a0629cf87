#pragma once
// Year balance records for the balance chart tests, built by code.
#include "diary/year_balance.h"

namespace alt::testing {

inline DayEntry& Cell(YearBalanceRecord& r, int month, int day) { return r.Days[*DayCell(month, day)]; }

// A tour day as the takeover writes it.
inline DayEntry& TourDay(YearBalanceRecord& r, int month, int day, float km, int climb, const char* duration,
                         int pulse, float speed) {
  DayEntry& d = Cell(r, month, day);
  d.ProfileFile = "Tour.alp";
  d.Comment = "Runde";
  d.Distance = km;
  d.Climb = climb;
  d.Duration = duration;
  d.AvgPulse = static_cast<std::uint16_t>(pulse);
  d.AvgSpeed = speed;
  d.ZonePulse = static_cast<std::uint16_t>(pulse);
  return d;
}

// A day of personal values only.
inline DayEntry& DetailsDay(YearBalanceRecord& r, int month, int day) {
  DayEntry& d = Cell(r, month, day);
  d.ProfileFile = kDummyProfile;
  d.Comment = "Mood";
  d.ZonePulse = kDetailsOnlyPulse;
  return d;
}

}  // namespace alt::testing
