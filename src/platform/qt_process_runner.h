#pragma once
// ProcessRunner with QProcess.
#include "platform/process_runner.h"

namespace alt {

class QtProcessRunner : public ProcessRunner {
 public:
  // `timeoutMs` bounds how long run() waits for the program to end.
  explicit QtProcessRunner(int timeoutMs = 60000) : timeoutMs_(timeoutMs) {}
  ProcessOutcome run(const std::string& program, const std::vector<std::string>& arguments) override;
  bool startDetached(const std::string& program, const std::vector<std::string>& arguments) override;

 private:
  int timeoutMs_;
};

}  // namespace alt
