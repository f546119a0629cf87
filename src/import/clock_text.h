#pragma once
// Clock texts of the sample series, written and read without a detour through formatted I/O: a
// full 64 KB dump holds about 25000 samples, and each one gets a time of day in the import buffer
// and again, with its seconds, in the series.
#include <cstring>
#include <string>
#include <string_view>

#include "model/time_arithmetic.h"

namespace alt {

// `seconds` as "hh:mm:ss" in `out`, reusing its storage; the same text as SecondsToClock.
inline void WriteClockText(std::string& out, long long seconds) {
  if (seconds < 0 || seconds >= 100 * 3600) {
    out = SecondsToClock(seconds);
    return;
  }
  const int s = static_cast<int>(seconds);
  const int h = s / 3600, m = s / 60 % 60, sec = s % 60;
  const char text[8] = {static_cast<char>('0' + h / 10), static_cast<char>('0' + h % 10), ':',
                        static_cast<char>('0' + m / 10), static_cast<char>('0' + m % 10), ':',
                        static_cast<char>('0' + sec / 10), static_cast<char>('0' + sec % 10)};
  if (out.size() == 8) std::memcpy(out.data(), text, 8);
  else out.assign(text, 8);
}

// `to` = `from`, without the general assignment for the eight characters of a clock text.
inline void CopyClockText(std::string& to, const std::string& from) {
  if (to.size() == 8 && from.size() == 8) std::memcpy(to.data(), from.data(), 8);
  else to = from;
}

// The seconds of a clock text, 0 when it is none: ClockToSeconds(text).value_or(0), with the
// common "hh:mm:ss" shape read directly.
inline int ClockTextSeconds(std::string_view t) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (t.size() == 8 && t[2] == ':' && t[5] == ':' && digit(t[0]) && digit(t[1]) && digit(t[3]) && digit(t[4]) &&
      digit(t[6]) && digit(t[7])) {
    const int m = (t[3] - '0') * 10 + (t[4] - '0'), s = (t[6] - '0') * 10 + (t[7] - '0');
    if (m <= 59 && s <= 59) return ((t[0] - '0') * 10 + (t[1] - '0')) * 3600 + m * 60 + s;
  }
  return ClockToSeconds(t).value_or(0);
}

}  // namespace alt
