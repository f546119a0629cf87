#pragma once
// The month range dialog's figures from a year balance file: each month summed as the year chart
// sums its days (days with a profile whose comment is not "Mood").
#include <filesystem>
#include <optional>

#include "analysis/month_range.h"
#include "diary/year_balance.h"

namespace alt {

class YearFileMonthTotals : public MonthSumsSource {
 public:
  // Reads the file once; a missing or unreadable file gives no sums.
  explicit YearFileMonthTotals(const std::filesystem::path& file);
  explicit YearFileMonthTotals(YearBalanceRecord record) : record_(std::move(record)) {}

  std::optional<MonthTotals> SumsOfMonth(int month) const override;
  bool readable() const { return record_.has_value(); }

 private:
  std::optional<YearBalanceRecord> record_;
};

}  // namespace alt
