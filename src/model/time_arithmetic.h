#pragma once
// Clock texts "hh:mm:ss" and seconds since midnight, and the rules for clock times that run past
// midnight. Durations are summed without a 24-hour limit.
#include <optional>
#include <string>
#include <string_view>

namespace alt {

inline constexpr int kSecondsPerDay = 86400;

// "hh:mm:ss"; the hours are not limited to 24, so sums of durations keep every hour digit.
std::string SecondsToClock(long long seconds);
// hours × 3600 + minutes × 60 + seconds; nullopt when the text is no clock time.
std::optional<int> ClockToSeconds(std::string_view text);

// A running clock time that has passed the end of the day, brought back once. Exactly 86400
// stays: only a value above it is reduced.
long long WrapClock(long long seconds);

// The duration from one clock time to another. An end before the start means the tour passed
// midnight; that case counts up to 23:59:59 only, so it comes out one second short, as the
// stored tours and their riding times were always computed.
int DurationAcrossMidnight(int startSeconds, int endSeconds);

}  // namespace alt
