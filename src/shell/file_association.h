#pragma once
// The program registers itself as the opener of profile files (".alp"). On Linux that is a
// shared-mime-info package for the file type and a desktop entry for the program, both in the
// user's data folder, made known with update-mime-database and xdg-mime.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/prompter.h"

namespace alt {

inline constexpr const char* kProfileMimeType = "application/x-altimara-profile";
inline constexpr const char* kDesktopFileName = "altimara.desktop";

// How an outside tool ended. A tool that is not installed is not an error: the files are in place
// and the desktop picks them up the next time its caches are rebuilt.
enum class ToolResult { Done, Failed, Missing };
using ToolRunner = std::function<ToolResult(const std::string& tool, const std::vector<std::string>& args)>;

// Runs a tool found on PATH (or only in `searchPaths` when given) with an argument list, never
// through a shell; waits at most 30 seconds.
ToolRunner processToolRunner(std::vector<std::string> searchPaths = {});

struct FileAssociation {
  std::filesystem::path dataHome;  // $XDG_DATA_HOME
  std::filesystem::path program;   // the program file that opens profile files
  ToolRunner run;                  // empty: only the files are written
};

// The user's data folder: $XDG_DATA_HOME, else ~/.local/share.
std::filesystem::path defaultDataHome();

// The shared-mime-info package that defines the profile file type.
std::string mimePackageXml();
// The desktop entry that opens profile files with `program`; nullopt when the path cannot be
// written into a desktop entry (a control character in it).
std::optional<std::string> desktopEntry(const std::filesystem::path& program);

// Writes both files and updates the desktop's caches. Any failure gives false; the assistant
// balloon tells why only when `showErrors` (the user asked for it with "/R").
bool RegisterFileType(bool showErrors, Prompter& prompter, const FileAssociation& where);

}  // namespace alt
