#pragma once
// The operating system's special folders. On Linux these are the XDG folders.
#include <filesystem>
#include <string>

namespace alt {

enum class SpecialFolderKind { AppData = 0, Personal = 1, Pictures = 2 };

std::filesystem::path SpecialFolder(SpecialFolderKind kind);

// The operating-system user name for greeting texts.
std::string osUserName();

}  // namespace alt
