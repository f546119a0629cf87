#pragma once
// A clock that only moves when the simulated stick steps it, so that the link library's 5 s,
// 30 s and 5 min timers run in a test without waiting. Safe to read from the stick's threads.
#include <atomic>
#include <mutex>

#include "platform/clock.h"

namespace alt::sim {

class VirtualClock : public Clock {
 public:
  LocalTime now() const override {
    std::lock_guard lock(mutex_);
    return today_;
  }
  long long millis() const override { return ms_.load(); }
  void setMillis(long long ms) { ms_ = ms; }
  void setToday(const LocalTime& today) {
    std::lock_guard lock(mutex_);
    today_ = today;
  }

 private:
  std::atomic<long long> ms_{0};
  mutable std::mutex mutex_;
  LocalTime today_{{2024, 6, 15}, 12, 0, 0};
};

}  // namespace alt::sim
