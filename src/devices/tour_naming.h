#pragma once
// The names imported tours get: the tour's date as "ddmmyy" + extension, made unique in a folder.
#include <filesystem>
#include <string>

#include "platform/number_format.h"

namespace alt {

class Prompter;

// 31.12.2006 gives "311206" + `extension`. A date that does not read is told through `prompter`,
// and `today` is used instead.
std::string DateFileName(const std::string& date, const std::string& extension, const Date& today,
                         Prompter& prompter);

// `path` itself when no such file exists, else the first of folder + stem + "_" + n + extension,
// n = 1, 2, ..., that does not exist. With `inProfileFolder` the path lies in `profileFolder`.
std::filesystem::path UniqueFileName(const std::filesystem::path& path, bool inProfileFolder,
                                     const std::filesystem::path& profileFolder);

}  // namespace alt
