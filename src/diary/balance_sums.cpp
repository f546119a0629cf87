/*
 * Sums the day cells of a year balance for the year, month and day charts and for the planner's
 * month hint, builds the planner's hint texts, and picks each day's colour class. forRange walks
 * the months firstMonth..endMonth-1, clamped to 1..12, and days 1..31 of each. It hands its
 * callback the month and the cell index that DayCell gives. Each sum function applies its own
 * filter to r.Days[cell] and feeds TourSums::Add or its own counters. The text builders separate
 * lines with a lone carriage return.
 */
#include "diary/balance_sums.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "diary/tour_texts.h"
#include "platform/number_format.h"

namespace alt {
namespace {

// Line drawn between the groups of the day hint.
constexpr char kSeparator[] = "-------------------------------";

// endMonth is exclusive: forRange(3, 5, f) visits March and April, 62 cells in all, because every
// month gets 31 days even where the calendar has fewer.
template <typename F>
void forRange(int firstMonth, int endMonth, F&& f) {
  for (int m = std::max(firstMonth, 1); m < std::min(endMonth, 13); ++m) {
    for (int d = 1; d <= 31; ++d) f(m, *DayCell(m, d));
  }
}

// Whole part of a stored float; values no number can stand for count as nothing.
long long truncated(float v) {
  if (!std::isfinite(v)) return 0;
  // Clamping to ±1e15 keeps the cast inside the range of long long; trunc rounds toward zero, so
  // 12.9 gives 12 and -3.7 gives -3.
  return static_cast<long long>(std::trunc(std::clamp(v, -1e15f, 1e15f)));
}

// Seconds to h:m:s with at least two digits each: 3725 gives "01:02:05"; 100 hours and more print
// wider.
std::string twoDigitDuration(long long t) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", t / 3600, (t % 3600) / 60, t % 60);
  return buf;
}

}  // namespace

// Every call counts the day and adds its distance, climb and duration; pulse and speed enter only
// when positive, so their means divide by their own counts rather than by entries.
void TourSums::Add(const DayEntry& d) {
  entries += 1;
  distance += d.Distance;
  maxDistance = std::max<double>(maxDistance, d.Distance);
  climb += d.Climb;
  maxClimb = std::max<long long>(maxClimb, d.Climb);
  if (d.AvgPulse > 0) {
    pulseSum += d.AvgPulse;
    pulseCount += 1;
  }
  if (d.AvgSpeed > 0) {
    speedSum += d.AvgSpeed;
    speedCount += 1;
  }
  seconds += DurationSecondsOrZero(d.Duration);
}

TourSums YearChartSums(const YearBalanceRecord& r, int firstMonth, int endMonth) {
  TourSums s;
  forRange(firstMonth, endMonth, [&](int, int c) {
    const DayEntry& d = r.Days[c];
    // Days commented "Mood" are left out of the year chart.
    if (d.HasEntry() && d.Comment != "Mood") s.Add(d);
  });
  return s;
}

MonthChartSums MonthSums(const YearBalanceRecord& r, int firstMonth, int endMonth) {
  MonthChartSums s;
  forRange(firstMonth, endMonth, [&](int m, int c) {
    const DayEntry& d = r.Days[c];
    if (!d.HasEntry() || !d.IsTrainingDay()) return;
    // m runs 1..12 from forRange, so m - 1 stays within the twelve months.
    s.months[m - 1].Add(d);
    s.total.Add(d);
  });
  return s;
}

DetailSums DayDetailSums(const YearBalanceRecord& r, int firstMonth, int endMonth) {
  DetailSums s;
  forRange(firstMonth, endMonth, [&](int, int c) {
    const DayEntry& d = r.Days[c];
    if (!d.HasEntry()) return;
    s.entries += 1;
    if (d.Weight > 0) {
      // The first weight seen sets both extremes; later ones replace them only when strictly
      // larger or smaller, so on ties the earliest cell is kept.
      if (s.weightCount == 0 || d.Weight > s.maxWeight) s.maxWeight = d.Weight, s.maxWeightCell = c;
      if (s.weightCount == 0 || d.Weight < s.minWeight) s.minWeight = d.Weight, s.minWeightCell = c;
      s.weightSum += d.Weight;
      s.weightCount += 1;
    }
    if (d.RestingPulse > 0) {
      s.restingSum += d.RestingPulse;
      s.restingCount += 1;
    }
    // A temperature of -39 or below counts as no reading, here and in the day hint.
    if (d.Temperature > -39) {
      if (s.temperatureCount == 0 || d.Temperature > s.maxTemperature) s.maxTemperature = d.Temperature, s.maxTemperatureCell = c;
      if (s.temperatureCount == 0 || d.Temperature < s.minTemperature) s.minTemperature = d.Temperature, s.minTemperatureCell = c;
      s.temperatureSum += d.Temperature;
      s.temperatureCount += 1;
    }
  });
  return s;
}

MonthHintSums MonthHint(const YearBalanceRecord& r, int month) {
  MonthHintSums s;
  // Covers a single month; a month outside 1..12 yields all-zero sums because forRange's clamped
  // range is then empty.
  forRange(month, month + 1, [&](int, int c) {
    const DayEntry& d = r.Days[c];
    // Here a day counts when its comment is set, not by HasEntry.
    if (d.Comment.empty() || !d.IsTrainingDay()) return;
    s.sums.Add(d);
    s.energy += d.Energy;
    if (d.AvgPulse != 0) s.nonZeroPulses += 1;
  });
  return s;
}

std::string MonthHintText(const MonthHintSums& m) {
  const TourSums& s = m.sums;
  const std::string na = "n.a.";
  std::string t = "Einträge:\t" + std::to_string(s.entries);
  t += "\rKilometer:\t" + formatFixed(s.distance, 2) + " km";
  t += "\rAufstieg:\t" + std::to_string(s.climb) + " hm";
  t += "\rø-Dist.:\t" + (s.entries ? formatFixed(s.MeanDistance(), 2) + " km" : na);
  t += "\rø-Aufst.:\t" + (s.entries ? std::to_string(s.MeanClimb()) + " hm" : na);
  t += "\rø-Tempo:\t" + (s.speedCount ? formatFixed(s.MeanSpeed(), 2) + " km/h" : na);
  // The pulse mean is a double division formatted without decimals, unlike MeanPulse's
  // whole-number division.
  t += "\rø-Puls:\t" + (s.pulseCount ? formatFixed(double(s.pulseSum) / s.pulseCount, 0) + " P/Min" : na);
  t += "\rKalorien: \t" + std::to_string(m.energy) + " kcal";
  t += "\rDauer:\t" + twoDigitDuration(s.seconds) + " h";
  return t;
}

std::string DayMoodText(int mood) {
  static const char* const texts[] = {"sehr gut", "gut", "normal", "mäßig", "schlecht", "kränklich"};
  return mood >= 0 && mood <= 5 ? texts[mood] : "n.a.";
}

std::string DayWeatherText(int weather) {
  static const char* const texts[] = {"sonnig", "wechselhaft", "bewölkt", "Regen", "Schnee", "Indoor"};
  return weather >= 0 && weather <= 5 ? texts[weather] : "n.a.";
}

std::string DayHintText(const DayEntry& d) {
  std::string t = "Kommentar:\t" + d.Comment;
  t += "\rKilometer:\t" + formatFixed(d.Distance, 2) + " km ";
  t += "\rAufstieg:\t" + std::to_string(d.Climb) + " hm";
  t += "\rø-Tempo:\t" + formatFixed(d.AvgSpeed, 2) + " km/h";
  t += "\rø-Puls:\t" + std::to_string(d.AvgPulse) + " P/min ";
  t += "\rDauer:\t" + d.Duration + " h";
  t += "\rKalorien:\t" + std::to_string(d.Energy) + " kcal";
  t += std::string("\r") + kSeparator;
  t += "\rTemperatur:\t" + (d.Temperature > -39 ? formatFixed(d.Temperature, 1) + " °C" : std::string("n.a."));
  t += "\rWetter:\t" + DayWeatherText(d.Weather);
  t += std::string("\r") + kSeparator;
  t += "\rGewicht:\t" + formatFixed(d.Weight, 1) + " kg";
  t += "\rRuhepuls:\t" + std::to_string(d.RestingPulse) + " P/min";
  t += "\rStimmung:\t" + DayMoodText(d.Mood);
  // An overtraining marker wins over a supercompensation marker; only one of the two lines is
  // shown.
  if (d.OvertrainingMarker) t += std::string("\r") + kSeparator + "\rÜbertrain.:\tja!";
  else if (d.SupercompensationMarker) t += std::string("\r") + kSeparator + "\rSuperkomp.:\tja!";
  return t;
}

std::array<int, 4> NormaliseThresholds(std::array<int, 4> t) {
  // Each threshold is compared with its already corrected predecessor: {10, 5, 5, 50} becomes {10,
  // 12, 14, 50}.
  for (std::size_t i = 1; i < t.size(); ++i) {
    if (t[i - 1] >= t[i]) t[i] = t[i - 1] + 2;
  }
  return t;
}

int DayClass(const DayEntry& d, PlannerMode mode, const std::array<std::int16_t, 6>& z, const std::array<int, 4>& th) {
  if (!d.HasEntry() || d.IsDetailsOnly()) return 0;
  // Returns the class of the first threshold that v does not exceed: with {10, 20, 30, 40}, 25
  // gives 3 and 41 gives 5.
  auto byThresholds = [&](long long v) {
    for (int i = 0; i < 4; ++i) {
      if (v <= th[i]) return i + 1;
    }
    return 5;
  };
  switch (mode) {
    case PlannerMode::Pulse: {
      // The zone pulse minus one is compared with z[0], z[1], z[3] and z[5] in turn; below z[0]
      // gives 1, at or above z[5] gives 5.
      const int v = int(d.ZonePulse) - 1;
      if (v < z[0]) return 1;
      if (v < z[1]) return 2;
      if (v < z[3]) return 3;
      if (v < z[5]) return 4;
      return 5;
    }
    case PlannerMode::Time: {
      // The first two characters of the duration are read as hours: "02:30:00" gives 2 and class
      // 3; short or unreadable durations give class 1, and five hours or more give class 5.
      const int h = d.Duration.size() >= 2 ? parseInt(d.Duration.substr(0, 2)).value_or(0) : 0;
      return std::clamp(h, 0, 4) + 1;
    }
    case PlannerMode::Km: return byThresholds(truncated(d.Distance));
    case PlannerMode::Speed: return byThresholds(truncated(d.AvgSpeed));
    case PlannerMode::Climb: return byThresholds(d.Climb);
  }
  // Reached only for a mode value outside the enumerators.
  return 0;
}

}  // namespace alt
