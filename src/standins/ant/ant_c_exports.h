#pragma once
// The C functions of an ANT interface library over an AntPort. Each library that uses them
// (the stick over tty/USB, the simulated stick) says how its port is made.
#include <memory>
#include <string>

#include "antlink/ant_port.h"

#define ANT_EXPORT extern "C" __attribute__((visibility("default")))

namespace alt::ant {

// The port for `port` ("" when none was chosen); nullptr with `error` set when it cannot be made.
std::unique_ptr<AntPort> makeExportedPort(const std::string& port, std::string* error);
// Checks a port text without opening anything; false with `error` set when it cannot work.
bool checkExportedPort(const std::string& port, std::string* error);

}  // namespace alt::ant
