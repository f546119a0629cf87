#pragma once
// Runs one command line of the command-line tool with its streams captured.
#include <sstream>
#include <string>
#include <vector>

#include "platform/config_store.h"
#include "shell/cli.h"

namespace alt::testing {

struct CliRun {
  int rc = 0;
  std::string out, err;
};

inline CliRun RunCliCaptured(const std::vector<std::string>& args, ConfigStore& store) {
  std::ostringstream out, err;
  CliRun r;
  r.rc = runCli(args, out, err, &store);
  r.out = out.str();
  r.err = err.str();
  return r;
}

}  // namespace alt::testing
