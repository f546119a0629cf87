#pragma once
// The command-line tool's commands, callable from tests with their own streams.
#include <ostream>
#include <string>
#include <vector>

namespace alt {

class ConfigStore;

// Runs one command line (without the program name); returns the exit code. Uses the program's
// own settings store unless `store` is given.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           ConfigStore* store = nullptr);

}  // namespace alt
