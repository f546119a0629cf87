#pragma once
// The summary box under a balance chart and the chart titles: three columns of label and value
// texts. Averages are left out while nothing was counted for them.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "balance/balance_layout.h"
#include "diary/balance_sums.h"

namespace alt {

// "Jan - Dez" for the whole year, with the short month names the charts write under the months.
std::string PeriodText(const BalanceMonths& range);

// One line of a column: the label and, after it, the value.
struct SummaryLine {
  std::string label;
  std::string value;
  bool operator==(const SummaryLine&) const = default;
};
struct SummaryColumn {
  int labelX = 0;
  int valueX = 0;
  std::array<SummaryLine, 3> lines;
};
struct SummaryBox {
  std::array<SummaryColumn, 3> columns;
  std::array<int, 2> dividers{200, 380};  // x of the column lines
};

// Year and month charts; with `comparison` the month chart's figures of both years, the
// comparison year's in brackets.
SummaryBox TourSummary(const TourSums& sums, const BalanceMonths& range, const TourSums* comparison = nullptr);
SummaryBox DetailSummary(const DetailSums& sums, const BalanceMonths& range);

// "hh:mm:ss" with at least two digits per field.
std::string SummaryDuration(long long seconds);

enum class BalanceChart { Year, Month, Day };
// The file's stem as the title shows it: its first five characters in capitals ("B2005").
std::string BalanceStem(const std::string& fileName);
// "Jahresbilanz (B2005)", "Monatsbilanz (B2005 vs. B2004)", "Tagesdetails (B2005) - Anna".
std::string BalanceTitle(BalanceChart chart, const std::string& stem, const std::string& comparisonStem,
                         const std::string& user);

}  // namespace alt
