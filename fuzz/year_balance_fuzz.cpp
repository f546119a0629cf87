// A year balance file from any bytes: the reader must not crash, short input is refused, the
// encoding of a decoded record is stable, and the sums and hints of every day can be formed.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "diary/balance_sums.h"
#include "diary/day_entries.h"
#include "diary/year_balance.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  // Short inputs grow to the record's size by repeating, so the fuzzer reaches every array.
  if (!bytes.empty() && bytes.size() < alt::kYearBalanceSize && bytes[0] == 'R') {
    while (bytes.size() < alt::kYearBalanceSize) bytes += bytes;
  }
  const auto record = alt::DecodeYearBalance(bytes);
  if (!record) {
    if (bytes.size() >= alt::kYearBalanceSize) std::abort();
    return 0;
  }
  const std::string once = alt::EncodeYearBalance(*record);
  const auto again = alt::DecodeYearBalance(once);
  if (!again || alt::EncodeYearBalance(*again) != once) std::abort();

  alt::YearChartSums(*record, 1, 13);
  alt::MonthSums(*record, 1, 13);
  alt::DayDetailSums(*record, 1, 13);
  const std::array<std::int16_t, 6> zones{133, 155, 156, 175, 176, 186};
  for (int m = 1; m <= 12; ++m) alt::MonthHintText(alt::MonthHint(*record, m));
  for (const alt::DayEntry& d : record->Days) {
    alt::DayHintText(d);
    for (auto mode : {alt::PlannerMode::Pulse, alt::PlannerMode::Time, alt::PlannerMode::Km, alt::PlannerMode::Speed,
                      alt::PlannerMode::Climb}) {
      if (alt::DayClass(d, mode, zones, {0, 2, 4, 6}) > 5) std::abort();
    }
    alt::DayEntry copy = d;
    alt::TourDayInput tour;
    tour.duration = "01:00:00";
    alt::PutTourIntoDay(copy, tour, true);
    alt::StoreDayValues(copy, alt::DayDialogMode::Change, alt::DayValuesOf(d, alt::DayDialogMode::Change, 0), 0, "");
  }
  return 0;
}
