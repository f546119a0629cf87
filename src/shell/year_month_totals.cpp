/*
 * Reads a year balance file once in the constructor and keeps its record only when the read
 * reports Ok. SumsOfMonth then sums one month, 1..12, by passing the range month to month + 1 to
 * YearChartSums, and copies each sum into MonthTotals.
 */
#include "shell/year_month_totals.h"

#include "diary/balance_sums.h"
#include "diary/year_balance_file.h"

namespace alt {

YearFileMonthTotals::YearFileMonthTotals(const std::filesystem::path& file) {
  YearBalanceFile read;
  if (ReadYearBalance(file, read) == YearReadStatus::Ok) record_ = std::move(read.record);
}

std::optional<MonthTotals> YearFileMonthTotals::SumsOfMonth(int month) const {
  if (!record_ || month < 1 || month > 12) return std::nullopt;
  const TourSums s = YearChartSums(*record_, month, month + 1);
  MonthTotals t;
  t.entries = s.entries;
  t.distance = s.distance;
  t.climb = s.climb;
  t.seconds = s.seconds;
  t.pulseSum = s.pulseSum;
  t.pulseCount = s.pulseCount;
  t.speedSum = s.speedSum;
  t.speedCount = s.speedCount;
  return t;
}

}  // namespace alt
