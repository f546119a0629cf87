#pragma once
// A ZEL computer on a serial line, as far as reading its memory goes: it answers each request
// with its memory image. Faults for tests: silence, a wrong sum, an answer cut short.
#include <atomic>
#include <string>

namespace alt::sim {

struct ZelComputerFaults {
  bool silent = false;       // never answers
  bool wrongSum = false;     // the sum of the answer is off by one
  long long cutAfter = -1;   // sends only this many bytes of the answer, then stays silent
};

// Serves `memory` on `fd` (the computer's side of the line) until the line closes or `stop` is
// set; polls `stop` every 50 ms. Returns the number of requests answered.
int ServeZelMemory(int fd, const std::string& memory, const std::atomic<bool>& stop, ZelComputerFaults faults = {});

}  // namespace alt::sim
