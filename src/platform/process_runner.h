#pragma once
// Running an outside program with an argument list (never a shell command line), so that the
// commands that hand work to other programs can be tested with a fake.
#include <string>
#include <vector>

namespace alt {

struct ProcessOutcome {
  bool started = false;   // false: the program could not be started (missing, not executable)
  bool finished = false;  // false: it crashed or did not end in time
  int exitCode = 0;
};

class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;
  // Runs the program and waits for it to end.
  virtual ProcessOutcome run(const std::string& program, const std::vector<std::string>& arguments) = 0;
  // Starts the program and returns at once; false when it could not be started.
  virtual bool startDetached(const std::string& program, const std::vector<std::string>& arguments) = 0;
};

}  // namespace alt
