/*
 * Implements the abort flag and the two time bases. The flag keeps its state in an atomic and
 * wakes waiters through a condition variable. The steady time base waits in real time, in slices
 * of at most 50 ms so that Abort is seen between polls. The virtual time base never sleeps for
 * pauses and gives a missing answer only a short real grace before jumping its clock to the
 * deadline.
 */
#include "firmflash/timebase.h"

#include <algorithm>
#include <chrono>

namespace alt::firm {

void AbortFlag::raise() {
  {
    std::lock_guard lock(mutex_);
    raised_ = true;
  }
  // The notification after the lock is released wakes every waiter in waitFor, which then rechecks
  // the flag.
  changed_.notify_all();
}

void AbortFlag::clear() {
  std::lock_guard lock(mutex_);
  raised_ = false;
}

bool AbortFlag::waitFor(long long realMillis) const {
  std::unique_lock lock(mutex_);
  // Negative times become 0, so an instant already past only checks the flag; wait_for returns the
  // predicate, true when raised, hence the negation.
  return !changed_.wait_for(lock, std::chrono::milliseconds(std::max(0LL, realMillis)),
                            [this] { return raised_.load(); });
}

long long SteadyTimebase::millis() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool SteadyTimebase::sleepUntil(long long until, const AbortFlag& abort) {
  if (abort.raised()) return false;
  return abort.waitFor(until - millis());
}

namespace {
// Real waits are cut into slices so that Abort is seen within one of them.
constexpr long long kAbortSliceMs = 50;
}  // namespace

bool SteadyTimebase::waitForBytes(long long until, const AbortFlag& abort, const PollBytes& poll) {
  for (;;) {
    if (abort.raised()) return false;
    // A forever wait polls in full slices; otherwise e.g. 120 ms left gives a 50 ms poll, and a
    // deadline already past gives one 0 ms look before false.
    const long long left = until == kForever ? kAbortSliceMs : until - millis();
    if (poll(std::clamp(left, 0LL, kAbortSliceMs))) return true;
    if (left <= 0) return false;
  }
}

bool VirtualTimebase::sleepUntil(long long until, const AbortFlag& abort) {
  if (abort.raised()) return false;
  advanceTo(until);
  return true;
}

bool VirtualTimebase::waitForBytes(long long until, const AbortFlag& abort, const PollBytes& poll) {
  long long spent = 0;
  for (;;) {
    if (abort.raised()) return false;
    // The real wait is bounded by the rest of the grace as well as by the deadline; with a 200 ms
    // grace it polls four 50 ms slices, then moves the clock to the deadline.
    const long long left = until == kForever ? kAbortSliceMs : std::min(grace_ - spent, until - millis());
    if (poll(std::clamp(left, 0LL, kAbortSliceMs))) return true;
    spent += std::clamp(left, 0LL, kAbortSliceMs);
    if (until != kForever && (left <= 0 || spent >= grace_)) {
      advanceTo(until);
      return false;
    }
  }
}

void VirtualTimebase::advanceTo(long long until) {
  long long now = now_.load();
  // The clock only moves forward; a failed exchange reloads the newer value and the loop stops
  // once it is at or past until.
  while (now < until && !now_.compare_exchange_weak(now, until)) {
  }
}

}  // namespace alt::firm
