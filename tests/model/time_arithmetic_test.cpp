/*
 * Tests the conversion between seconds and "hh:mm:ss" texts, together with two rules for clocks
 * near midnight. Hours are never wrapped when converting, so durations above a day keep every
 * digit. Texts with letters, minutes or seconds above 59, a minus sign or the wrong separator give
 * no value.
 */
#include "model/time_arithmetic.h"

#include <gtest/gtest.h>

namespace alt {
namespace {

TEST(TimeArithmetic, ClockTextsOfSeconds) {
  struct Case {
    long long seconds;
    const char* text;
  } cases[] = {
      {0, "00:00:00"},        {3661, "01:01:01"},         {86399, "23:59:59"},
      {86400, "24:00:00"},    {100 * 3600 + 5, "100:00:05"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SecondsToClock(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(ClockToSeconds(c.text), c.seconds) << c.text;
  }
}

TEST(TimeArithmetic, TextsThatAreNoClockTime) {
  for (const char* text : {"", "ab:cd:ef", "10:61:00", "10:00:75", "-1:00:00", "10.00.00"}) {
    EXPECT_FALSE(ClockToSeconds(text).has_value()) << text;
  }
}

TEST(TimeArithmetic, SumsOfDurationsKeepEveryHourDigit) {
  const int a = *ClockToSeconds("20:00:00");
  const int b = *ClockToSeconds("15:30:10");
  EXPECT_EQ(SecondsToClock(a + b), "35:30:10");
}

// When the end comes before the start, the result is one second short of the real gap: 10:00:00 to
// 00:30:00 is really 14:30:00 but gives 14:29:59, and 23:59:59 to 00:00:00 gives zero. Otherwise
// the plain difference is returned.
TEST(TimeArithmetic, DurationPassingMidnightIsOneSecondShort) {
  struct Case {
    const char* start;
    const char* end;
    const char* duration;
  } cases[] = {
      {"10:00:00", "00:30:00", "14:29:59"},
      {"23:59:59", "00:00:00", "00:00:00"},
      {"10:00:00", "11:30:15", "01:30:15"},
      {"10:00:00", "10:00:00", "00:00:00"},
  };
  for (const auto& c : cases) {
    const int d = DurationAcrossMidnight(*ClockToSeconds(c.start), *ClockToSeconds(c.end));
    EXPECT_EQ(SecondsToClock(d), c.duration) << c.start << " → " << c.end;
  }
}

// One day is subtracted once, and only above 86400: 86400 itself stays, and 200000 becomes 113600.
TEST(TimeArithmetic, RunningClockIsBroughtBackOnceOnlyAboveOneDay) {
  EXPECT_EQ(WrapClock(86399), 86399);
  EXPECT_EQ(WrapClock(86400), 86400);
  EXPECT_EQ(WrapClock(86401), 1);
  EXPECT_EQ(WrapClock(200000), 200000 - 86400);
}

}  // namespace
}  // namespace alt
