#pragma once
// The update's sense of time: the pauses the device needs and the waits for its answers. The
// program runs on the steady clock; tests and the simulator run on virtual time, where a pause
// passes at once and a wait for an answer that does not come costs only a short real grace.
#include <atomic>
#include <climits>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace alt::firm {

// Raised by Abort and Exit; every wait of the update ends when it is raised.
class AbortFlag {
 public:
  void raise();
  void clear();
  bool raised() const { return raised_.load(); }
  // Waits up to `realMillis` of real time; false when the flag was raised.
  bool waitFor(long long realMillis) const;

 private:
  std::atomic<bool> raised_{false};
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
};

// A wait without a limit of its own: it ends with the bytes or with Abort.
inline constexpr long long kForever = LLONG_MAX;

// Blocks for at most `realMillis` of real time (0: only looks) and tells whether bytes are there.
using PollBytes = std::function<bool(long long realMillis)>;

class Timebase {
 public:
  virtual ~Timebase() = default;
  virtual long long millis() const = 0;
  // Waits until the instant `until`; false when `abort` ended the wait first.
  virtual bool sleepUntil(long long until, const AbortFlag& abort) = 0;
  // Waits for outside bytes until the instant `until` (or kForever); true when they came, false
  // when time ran out or `abort` was raised.
  virtual bool waitForBytes(long long until, const AbortFlag& abort, const PollBytes& poll) = 0;
};

class SteadyTimebase : public Timebase {
 public:
  long long millis() const override;
  bool sleepUntil(long long until, const AbortFlag& abort) override;
  bool waitForBytes(long long until, const AbortFlag& abort, const PollBytes& poll) override;
};

// Bytes that do not come within `graceMillis` of real time never come before the deadline:
// virtual time then jumps to it. A wait without a limit keeps waiting in real time for Abort.
class VirtualTimebase : public Timebase {
 public:
  explicit VirtualTimebase(long long graceMillis = 200) : grace_(graceMillis) {}
  long long millis() const override { return now_.load(); }
  bool sleepUntil(long long until, const AbortFlag& abort) override;
  bool waitForBytes(long long until, const AbortFlag& abort, const PollBytes& poll) override;
  void advanceTo(long long until);

 private:
  std::atomic<long long> now_{0};
  long long grace_;
};

}  // namespace alt::firm
