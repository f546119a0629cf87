#pragma once
// Hands a file or folder to the desktop, which opens it with the program the person chose for it.
#include <filesystem>
#include <string>

namespace alt {

// With `parameters` the path is started as a program with those arguments (split at blanks).
// True when the desktop or the program accepted the request.
bool OpenWithShell(const std::filesystem::path& path, const std::string& parameters = {});

}  // namespace alt
