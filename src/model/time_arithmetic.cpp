/*
 * Wraps the platform's time formatting and parsing and adds two pieces of midnight arithmetic. For
 * example, DurationAcrossMidnight(86000, 400) gives 399 + 400 = 799, and WrapClock(90000) gives
 * 3600.
 */
#include "model/time_arithmetic.h"

#include "platform/number_format.h"

namespace alt {

std::string SecondsToClock(long long seconds) { return formatTime(seconds); }

std::optional<int> ClockToSeconds(std::string_view text) { return parseTime(text); }

long long WrapClock(long long seconds) { return seconds > kSecondsPerDay ? seconds - kSecondsPerDay : seconds; }

int DurationAcrossMidnight(int startSeconds, int endSeconds) {
  constexpr int kLastSecondOfDay = kSecondsPerDay - 1;
  if (endSeconds < startSeconds) return (kLastSecondOfDay - startSeconds) + endSeconds;
  return endSeconds - startSeconds;
}

}  // namespace alt
