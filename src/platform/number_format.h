#pragma once
// Numbers, times and dates as files and windows show them: the decimal comma, "hh:mm:ss",
// "dd.mm.yyyy". Independent of the C and the system locale.
#include <optional>
#include <string>
#include <string_view>

namespace alt {

// `value` with exactly `decimals` places (0..15) and the comma; halves round away from zero on the
// shortest decimal form of the value, so 2.675 gives "2,68" as a person expects.
std::string formatFixed(double value, int decimals, char separator = ',');
// A decimal number with a comma or a point; blanks around it are allowed. nullopt when not a number.
std::optional<double> parseDecimal(std::string_view text);
// A whole number with optional sign; blanks around it are allowed.
std::optional<long long> parseInteger(std::string_view text);
std::optional<int> parseInt(std::string_view text);

// "hh:mm:ss" from seconds; hours go on past 23 for durations.
std::string formatTime(long long seconds);
// Seconds from "h:m:s" (also "hh:mm" for a missing seconds field); nullopt when malformed.
std::optional<int> parseTime(std::string_view text);

struct Date {
  int year = 0, month = 0, day = 0;
  bool operator==(const Date&) const = default;
};
std::string formatDate(const Date& date);
// "dd.mm.yyyy" (also "d.m.yy", two-digit years below 50 being 20xx); nullopt when not a valid date.
std::optional<Date> parseDate(std::string_view text);
bool isValidDate(const Date& date);

// Whole number with thousands dots ("#,#" in the German convention): 1234567 -> "1.234.567".
std::string formatThousands(long long value);

std::string_view trim(std::string_view text);

}  // namespace alt
