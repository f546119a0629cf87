#pragma once
// Binds the file association to the program file that is running.
#include <filesystem>
#include <functional>

namespace alt {

class Prompter;

std::function<bool(bool showErrors)> makeFileTypeRegistrar(const std::filesystem::path& programFolder,
                                                          Prompter& prompter);

}  // namespace alt
