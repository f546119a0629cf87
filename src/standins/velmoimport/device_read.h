#pragma once
// Reading a ZEL computer's memory into "Connect.dat". The port is a serial device (a real adapter
// or a pseudo-terminal of the simulated computer) or, for demonstrations and tests, a dump file
// that stands for the computer's memory.
#include <filesystem>
#include <string>

namespace alt::zellink {

struct ReadOutcome {
  bool ok = false;
  std::string error;  // why not, for the argument log
};

// `gapMillis`: how long the computer may stay silent within its answer before the read fails.
ReadOutcome ReadDeviceMemory(const std::filesystem::path& port, int deviceKind, int baud,
                             const std::filesystem::path& connectFolder, int gapMillis = 3000);

}  // namespace alt::zellink
