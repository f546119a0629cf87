/*
 * Maps the month choices of the year chart to half-open month ranges and captions, finds the
 * preset that matches a range, and sums and formats the totals of a range. RangeSums asks the
 * source month by month, and SummaryOf turns the result into the summary box's texts.
 */
#include "analysis/month_range.h"

#include <algorithm>
#include <utility>

#include "model/time_arithmetic.h"
#include "platform/number_format.h"

namespace alt {

std::string MonthChoiceCaption(MonthChoice choice) {
  switch (choice) {
    case MonthChoice::Quarter1: return "1. Quartal";
    case MonthChoice::Quarter2: return "2. Quartal";
    case MonthChoice::Quarter3: return "3. Quartal";
    case MonthChoice::Quarter4: return "4. Quartal";
    case MonthChoice::Half1: return "1. Halbjahr";
    case MonthChoice::Half2: return "2. Halbjahr";
    case MonthChoice::Free: return "von/bis";
  }
  return {};
}

MonthRange RangeOfChoice(MonthChoice choice, int from, int to) {
  switch (choice) {
    case MonthChoice::Quarter1: return {1, 4};
    case MonthChoice::Quarter2: return {4, 7};
    case MonthChoice::Quarter3: return {7, 10};
    case MonthChoice::Quarter4: return {10, 13};
    case MonthChoice::Half1: return {1, 7};
    case MonthChoice::Half2: return {7, 13};
    case MonthChoice::Free: break;
  }
  // A free choice clamps both months to 1..12, puts them in order and makes the end exclusive:
  // from 9, to 3 gives {3, 10}.
  from = std::clamp(from, 1, 12);
  to = std::clamp(to, 1, 12);
  if (from > to) std::swap(from, to);
  return {from, to + 1};
}

MonthChoice PreselectedChoice(const MonthRange& range) {
  for (MonthChoice choice : kMonthChoices) {
    // Compares the range with each quarter and half; {7, 13} matches only the second half, since
    // the third quarter is {7, 10}.
    if (choice != MonthChoice::Free && RangeOfChoice(choice) == range) return choice;
  }
  return MonthChoice::Free;
}

int MonthCount(const MonthRange& range) { return std::max(0, range.afterLast - range.first); }

// A quarter gives 3 × 31 = 93 slots; a reversed range gives 0 slots.
int DaySlots(const MonthRange& range) { return MonthCount(range) * kSlotsPerMonth; }

std::string ShortMonthName(int month) {
  static const char* names[] = {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
  return month >= 1 && month <= 12 ? names[month - 1] : "";
}

MonthTotals& MonthTotals::operator+=(const MonthTotals& o) {
  entries += o.entries;
  distance += o.distance;
  climb += o.climb;
  seconds += o.seconds;
  pulseSum += o.pulseSum;
  pulseCount += o.pulseCount;
  speedSum += o.speedSum;
  speedCount += o.speedCount;
  return *this;
}

std::optional<MonthTotals> RangeSums(const MonthSumsSource& source, const MonthRange& range) {
  MonthTotals total;
  // Months outside 1..12 are skipped; one unreadable month makes the whole range nullopt.
  for (int month = std::max(1, range.first); month < std::min(13, range.afterLast); ++month) {
    const auto sums = source.SumsOfMonth(month);
    if (!sums) return std::nullopt;
    total += *sums;
  }
  return total;
}

RangeSummary SummaryOf(const MonthTotals& s, const MonthRange& range) {
  RangeSummary r;
  r.entries = std::to_string(s.entries);
  r.distance = formatFixed(s.distance, 2) + " km";
  r.climb = std::to_string(s.climb) + " hm";
  // The last month is afterLast − 1, so {7, 13} reads "Jul - Dez".
  r.period = ShortMonthName(range.first) + " - " + ShortMonthName(range.afterLast - 1);
  if (s.entries > 0) {
    r.avgDistance = formatFixed(s.distance / s.entries, 2) + " km";
    // Integer division truncates, so 1000 hm over 3 entries shows 333 hm; the pulse average
    // truncates the same way.
    r.avgClimb = std::to_string(s.climb / s.entries) + " hm";
  }
  r.duration = SecondsToClock(s.seconds) + " h";
  if (s.speedCount > 0) r.avgSpeed = formatFixed(s.speedSum / s.speedCount, 2) + " km/h";
  if (s.pulseCount > 0) r.avgPulse = std::to_string(s.pulseSum / s.pulseCount) + " P/min";
  return r;
}

}  // namespace alt
