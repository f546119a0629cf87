#pragma once
// The month range of the year chart: a quarter, a half or free months, 31 day slots per month,
// and the figures of the chosen months summed from a year balance file.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace alt {

inline constexpr int kSlotsPerMonth = 31;

enum class MonthChoice { Quarter1, Quarter2, Quarter3, Quarter4, Half1, Half2, Free };
inline constexpr std::array<MonthChoice, 7> kMonthChoices{MonthChoice::Quarter1, MonthChoice::Quarter2,
                                                          MonthChoice::Quarter3, MonthChoice::Quarter4,
                                                          MonthChoice::Half1,    MonthChoice::Half2,
                                                          MonthChoice::Free};

// First month, and the month after the last: the whole year is 1..13.
struct MonthRange {
  int first = 1;
  int afterLast = 13;
  bool operator==(const MonthRange&) const = default;
};

// "1. Quartal" ... "2. Halbjahr"; "von/bis" for the free choice.
std::string MonthChoiceCaption(MonthChoice choice);
// Quarters give 1–3, 4–6, 7–9, 10–12, halves 1–6 and 7–12; the free choice the months `from`
// to `to` (1..12, in either order).
MonthRange RangeOfChoice(MonthChoice choice, int from = 1, int to = 12);
// The quarter or half that is exactly `range`, else the free choice.
MonthChoice PreselectedChoice(const MonthRange& range);
int MonthCount(const MonthRange& range);
int DaySlots(const MonthRange& range);
// "Jan" ... "Dez" for 1..12.
std::string ShortMonthName(int month);

// What the year chart counts of one month of a year balance file: its training days.
struct MonthTotals {
  int entries = 0;
  double distance = 0;       // km
  long long climb = 0;       // m
  long long seconds = 0;     // duration
  long long pulseSum = 0;    // over days with an average heart rate
  int pulseCount = 0;
  double speedSum = 0;       // over days with an average speed
  int speedCount = 0;

  MonthTotals& operator+=(const MonthTotals& other);
};

// The sums of a month of the year on show; the year balance reader answers it.
class MonthSumsSource {
 public:
  virtual ~MonthSumsSource() = default;
  // nullopt when the file cannot be read.
  virtual std::optional<MonthTotals> SumsOfMonth(int month) const = 0;
};

// The months of `range` added up; nullopt when one of them cannot be read.
std::optional<MonthTotals> RangeSums(const MonthSumsSource& source, const MonthRange& range);

// The figures as the summary box of the year chart writes them; an average is empty when its
// count is 0.
struct RangeSummary {
  std::string entries;    // "Einträge:"
  std::string distance;   // "Distanz:"  "1234,50 km"
  std::string climb;      // "Aufstieg:" "12000 hm"
  std::string period;     // "Zeitraum:" "Jul - Dez"
  std::string avgDistance;  // "ø-Dist.:"
  std::string avgClimb;     // "ø-Aufst.:"
  std::string duration;     // "Dauer:" "123:04:05 h"
  std::string avgSpeed;     // "ø-Tempo:"
  std::string avgPulse;     // "ø-Puls:"
};
RangeSummary SummaryOf(const MonthTotals& sums, const MonthRange& range);

}  // namespace alt
