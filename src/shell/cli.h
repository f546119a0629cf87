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

// A command line split into the options that hold for every command and the rest.
struct CliLine {
  std::vector<std::string> args;  // the command and its own arguments
  bool yes = false;               // --yes / -y anywhere: questions take the answer that goes ahead
};
CliLine SplitGlobalOptions(const std::vector<std::string>& args);

}  // namespace alt
