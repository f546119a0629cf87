#pragma once
// An ANT interface library loaded at run time by its absolute file name. All 21 functions must be
// there; the two optional extras of our own libraries (port choice, error text) are used when
// present. Only one loaded interface is active at a time: the library's callbacks carry no
// context, so they reach the listener through the one active instance.
#include <memory>
#include <string>

#include "antlink/ant_port.h"

namespace alt::ant {

// Loads `library`, resolves its functions and hands `port` (may be empty) to it.
// nullptr with `error` set when the file cannot be loaded or lacks a function.
std::unique_ptr<AntPort> loadAntInterface(const std::string& library, const std::string& port, std::string* error);

}  // namespace alt::ant
