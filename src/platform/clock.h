#pragma once
// "Now" and "today" come from here, so that tests run on a clock they set.
#include <chrono>

#include "platform/number_format.h"

namespace alt {

struct LocalTime {
  Date date;
  int hour = 0, minute = 0, second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime now() const = 0;
  // A steady count of milliseconds for timeouts and durations.
  virtual long long millis() const = 0;
};

class SystemClock : public Clock {
 public:
  LocalTime now() const override;
  long long millis() const override;
};

class FakeClock : public Clock {
 public:
  LocalTime current{{2026, 1, 1}, 12, 0, 0};
  long long ms = 0;
  LocalTime now() const override { return current; }
  long long millis() const override { return ms; }
  void advance(long long byMillis) { ms += byMillis; }
};

}  // namespace alt
