/*
 * Builds the texts under and above the balance charts. TourSummary fills three columns for the
 * year and month charts and adds the comparison year's figure in brackets through Other and
 * WithUnit. DetailSummary fills the day chart's columns with weight, temperature and resting
 * pulse. SummaryDuration, PeriodText and DayText format durations, month spans and dates. Lines
 * whose averages have no counted values stay empty, and BalanceStem and BalanceTitle build the
 * window title.
 */
#include "balance/balance_summary.h"

#include <cctype>
#include <cstdio>

#include "analysis/month_range.h"
#include "platform/number_format.h"

namespace alt {
namespace {

// BalanceTitle adds no user suffix for this name.
constexpr const char* kMasterUser = "Master";

// Cells count 31 per month: cell 0 is "01.01" and cell 40 is "10.02". A negative cell gives an
// empty text.
std::string DayText(int cell) {
  if (cell < 0) return {};
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d.%02d", cell % 31 + 1, cell / 31 + 1);
  return buf;
}

// A figure of the current year, with the comparison year's in brackets before the unit.
std::string WithUnit(const std::string& value, const std::optional<std::string>& other, const char* unit) {
  if (!other) return value + " " + unit;
  return value + " (" + *other + ") " + unit;
}

// Without a comparison the result is nullopt and WithUnit writes no brackets. The same lambda
// formats both years, so their texts match in form.
template <typename F>
std::optional<std::string> Other(const TourSums* comparison, F&& text) {
  if (!comparison) return std::nullopt;
  return text(*comparison);
}

}  // namespace

std::string PeriodText(const BalanceMonths& range) {
  return ShortMonthName(range.first) + " - " + ShortMonthName(range.end - 1);
}

std::string SummaryDuration(long long t) {
  if (t < 0) t = 0;
  char buf[48];
  // 3725 s gives "01:02:05". Hours are not capped: 360000 s gives "100:00:00".
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", t / 3600, (t % 3600) / 60, t % 60);
  return buf;
}

SummaryBox TourSummary(const TourSums& s, const BalanceMonths& range, const TourSums* c) {
  SummaryBox box;
  auto count = [](const TourSums& t) { return std::to_string(t.entries); };
  auto distance = [](const TourSums& t) { return formatFixed(t.distance, 2); };
  auto climb = [](const TourSums& t) { return std::to_string(t.climb); };
  auto duration = [](const TourSums& t) { return SummaryDuration(t.seconds); };
  // Each column holds the label x and the value x. TourSummary keeps the default dividers {200,
  // 380}.
  box.columns[0] = {30, 110, {}};
  box.columns[0].lines[0] = {"Einträge:", count(s)};
  box.columns[0].lines[1] = {"Distanz:", WithUnit(distance(s), Other(c, distance), "km")};
  box.columns[0].lines[2] = {"Aufstieg:", WithUnit(climb(s), Other(c, climb), "hm")};
  box.columns[1] = {210, 290, {}};
  box.columns[1].lines[0] = {"Zeitraum:", PeriodText(range)};
  // The mean lines stay blank without entries, even when a comparison year has some.
  if (s.entries > 0) {
    auto meanDistance = [](const TourSums& t) { return formatFixed(t.MeanDistance(), 2); };
    auto meanClimb = [](const TourSums& t) { return std::to_string(t.MeanClimb()); };
    box.columns[1].lines[1] = {"ø-Dist.:", WithUnit(meanDistance(s), Other(c, meanDistance), "km")};
    box.columns[1].lines[2] = {"ø-Aufst.:", WithUnit(meanClimb(s), Other(c, meanClimb), "hm")};
  }
  box.columns[2] = {390, 500, {}};
  box.columns[2].lines[0] = {"Dauer:", WithUnit(duration(s), Other(c, duration), "h")};
  if (s.speedCount > 0) {
    auto speed = [](const TourSums& t) { return formatFixed(t.MeanSpeed(), 2); };
    box.columns[2].lines[1] = {"ø-Tempo:", WithUnit(speed(s), Other(c, speed), "km/h")};
  }
  if (s.pulseCount > 0) {
    auto pulse = [](const TourSums& t) { return std::to_string(t.MeanPulse()); };
    box.columns[2].lines[2] = {"ø-Puls:", WithUnit(pulse(s), Other(c, pulse), "P/min")};
  }
  return box;
}

SummaryBox DetailSummary(const DetailSums& s, const BalanceMonths& range) {
  SummaryBox box;
  // The day summary's third column starts further right, so its divider moves to 420.
  box.dividers = {200, 420};
  box.columns[0] = {30, 110, {}};
  box.columns[1] = {210, 300, {}};
  box.columns[2] = {430, 520, {}};
  box.columns[0].lines[0] = {"Einträge:", std::to_string(s.entries)};
  box.columns[1].lines[0] = {"Zeitraum:", PeriodText(range)};
  if (s.weightCount > 0) {
    box.columns[0].lines[1] = {"ø-Gewicht:", formatFixed(s.weightSum / s.weightCount, 1) + " kg"};
    box.columns[1].lines[1] = {"Max-Gewicht:", formatFixed(s.maxWeight, 2) + " kg  (" + DayText(s.maxWeightCell) + ")"};
    box.columns[2].lines[1] = {"Min-Gewicht:", formatFixed(s.minWeight, 2) + " kg  (" + DayText(s.minWeightCell) + ")"};
  }
  if (s.temperatureCount > 0) {
    box.columns[0].lines[2] = {"ø-Temp.:", formatFixed(s.temperatureSum / s.temperatureCount, 1) + " °C"};
    box.columns[1].lines[2] = {"Max-Temp.:",
                               formatFixed(s.maxTemperature, 1) + " °C  (" + DayText(s.maxTemperatureCell) + ")"};
    box.columns[2].lines[2] = {"Min-Temp.:",
                               formatFixed(s.minTemperature, 1) + " °C  (" + DayText(s.minTemperatureCell) + ")"};
  }
  if (s.restingCount > 0) {
    // Cast so the mean keeps its decimal: a sum of 250 over 4 days gives 62.5. It shares the top
    // row of the third column, which the weight and temperature blocks leave free.
    box.columns[2].lines[0] = {"ø-Ruhepuls:", formatFixed(static_cast<double>(s.restingSum) / s.restingCount, 1)};
  }
  return box;
}

std::string BalanceStem(const std::string& fileName) {
  // Names shorter than five characters are kept whole. The unsigned char cast keeps toupper
  // defined for bytes above 127: "b2005.dat" gives "B2005".
  std::string stem = fileName.substr(0, 5);
  for (char& ch : stem) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return stem;
}

std::string BalanceTitle(BalanceChart chart, const std::string& stem, const std::string& comparisonStem,
                         const std::string& user) {
  std::string title;
  switch (chart) {
    case BalanceChart::Year: title = "Jahresbilanz (" + stem; break;
    case BalanceChart::Month:
      // " vs. " is added only when a comparison stem is given.
      title = "Monatsbilanz (" + stem + (comparisonStem.empty() ? "" : " vs. " + comparisonStem);
      break;
    case BalanceChart::Day: title = "Tagesdetails (" + stem; break;
  }
  title += ")";
  // Example: user "Anna" gives "Tagesdetails (B2005) - Anna", while "Master" or an empty user
  // gives no suffix.
  if (!user.empty() && user != kMasterUser) title += " - " + user;
  return title;
}

}  // namespace alt
