#pragma once
// Texts of the tour records: durations whose hours run on without limit, and dates of old files
// with two-digit years.
#include <optional>
#include <string>
#include <string_view>

namespace alt {

// "h:m:s" with any number of hour digits → seconds; nullopt unless the text is three whole
// non-negative numbers separated by ":".
std::optional<long long> DurationSeconds(std::string_view text);
// Hours unpadded, minutes and seconds with two digits: 443045 → "123:04:05". A negative sum (a
// damaged header) counts as zero.
std::string DurationText(long long seconds);
// Seconds of a duration text that cannot be parsed count as none.
long long DurationSecondsOrZero(std::string_view text);

// "dd.mm.yy" → "dd.mm.19yy" for yy ≥ 95, else "dd.mm.20yy". A text of 10 characters or more, or
// one without two year digits at characters 7–8, is returned as it is.
std::string WidenTourDate(std::string_view date);

// Day, month and year of "dd.mm.yyyy" (after widening) when they make a calendar date.
struct TourDay {
  int day = 0, month = 0, year = 0;
};
std::optional<TourDay> TourDayOf(std::string_view date);

}  // namespace alt
