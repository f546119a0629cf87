#pragma once
// The sums the balance charts and the planner's month hint read from a year balance: every
// month of a range occupies 31 day slots, whether it has them or not. Sums of the single-precision
// cells are formed in double; means that the charts write with "div" are whole-number divisions.
#include <array>
#include <string>

#include "diary/year_balance.h"

namespace alt {

struct TourSums {
  int entries = 0;
  double distance = 0;
  double maxDistance = 0;
  long long climb = 0;
  long long maxClimb = 0;
  long long pulseSum = 0;
  int pulseCount = 0;      // days with AvgPulse > 0
  double speedSum = 0;
  int speedCount = 0;      // days with AvgSpeed > 0
  long long seconds = 0;   // durations that cannot be read count 0

  void Add(const DayEntry& day);
  // ø-Puls: pulse sum div count; ø-Aufst.: climb div entries (0 without values).
  long long MeanPulse() const { return pulseCount ? pulseSum / pulseCount : 0; }
  long long MeanClimb() const { return entries ? climb / entries : 0; }
  double MeanDistance() const { return entries ? distance / entries : 0; }
  double MeanSpeed() const { return speedCount ? speedSum / speedCount : 0; }
};

// Year chart: days with a profile and a comment other than "Mood".
TourSums YearChartSums(const YearBalanceRecord& record, int firstMonth, int endMonth);

// Month chart: days with a profile that are training days; per month and over the range.
struct MonthChartSums {
  std::array<TourSums, 12> months{};
  TourSums total;
};
MonthChartSums MonthSums(const YearBalanceRecord& record, int firstMonth, int endMonth);

// Day chart: days with a profile; personal values.
struct DetailSums {
  int entries = 0;
  double weightSum = 0;
  int weightCount = 0;
  double maxWeight = 0, minWeight = 0;
  int maxWeightCell = -1, minWeightCell = -1;
  long long restingSum = 0;
  int restingCount = 0;
  double temperatureSum = 0;
  int temperatureCount = 0;
  double maxTemperature = 0, minTemperature = 0;
  int maxTemperatureCell = -1, minTemperatureCell = -1;
};
DetailSums DayDetailSums(const YearBalanceRecord& record, int firstMonth, int endMonth);

// The planner's month hint: days of the month with a comment that are training days.
struct MonthHintSums {
  TourSums sums;
  long long energy = 0;
  int nonZeroPulses = 0;
};
MonthHintSums MonthHint(const YearBalanceRecord& record, int month);
std::string MonthHintText(const MonthHintSums& sums);

// The day hint of the planner for a cell whose duration and comment are set.
std::string DayHintText(const DayEntry& day);

// Planner thresholds: each must exceed its predecessor, else it becomes predecessor + 2.
std::array<int, 4> NormaliseThresholds(std::array<int, 4> t);

enum class PlannerMode { Pulse, Time, Km, Speed, Climb };
// Colour class 1..5 of a day with an entry in a mode; 0 for a details-only day (silver) and
// for a day without entry.
int DayClass(const DayEntry& day, PlannerMode mode, const std::array<std::int16_t, 6>& zones,
             const std::array<int, 4>& thresholds);

// Mood and weather texts; "n.a." outside 0..5.
std::string DayMoodText(int mood);
std::string DayWeatherText(int weather);

}  // namespace alt
