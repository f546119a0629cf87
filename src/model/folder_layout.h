#pragma once
// Where the data lives: the base and personal folders found at start, and the folders of each
// user below them. A user name only becomes part of a path after IsValidUserName.
#include <filesystem>
#include <optional>
#include <string>

#include "model/folders.h"

namespace alt {

class Prompter;
struct TOptions;

// What the start-up search looks at. The two special folders are injected so that the search
// can be tried against any folder tree.
struct StartFolderInput {
  std::filesystem::path program;            // folder of the program file
  std::string AdDir;                        // base folder chosen by the user, may be empty
  std::string AdDirP;                       // personal folder chosen by the user, may be empty
  std::filesystem::path appData;            // SpecialFolder(AppData)
  std::filesystem::path personalDocuments;  // SpecialFolder(Personal)
};

// The same, with the operating system's special folders.
StartFolderInput StartFolderInputFor(const std::filesystem::path& program, const TOptions& options);

// Finds and creates the base and personal folders. A program folder with a "datas" sub-folder
// is a portable installation and keeps its data beside the program; otherwise the data go to
// the application-data folder unless AdDir names an existing folder. A base folder that cannot
// be written falls back to the application-data folder, with the write-permission hint.
// Returns program, base, personal and html; the per-user folders stay empty.
TFolders FindStartFolders(const StartFolderInput& input, Prompter& prompter);

// The application-data folder of the program below `appData`.
std::filesystem::path AppDataCandidate(const std::filesystem::path& appData);

// The folders of `userName` below the start folders (base, personal, html, program are kept).
// "Master" uses the base "datas" folder and DKPData itself; other users get sub-folders named
// after them. nullopt for a name that must not become part of a path.
std::optional<TFolders> UserFolders(const TFolders& start, const std::string& DKPData, const std::string& userName);

// Creates the data, preview, map, statistics and profile folders; errors are ignored.
void CreateUserFolders(const TFolders& folders);

// Removes the user's folders that are empty, deepest first; folders with files stay.
void RemoveEmptyUserFolders(const TFolders& folders);

// Gives a renamed user's database list file, data folder and profile folder the new name.
// Nothing moves when a target exists already. False when a name is not valid or a move failed.
bool RenameUserFolders(const std::filesystem::path& base, const std::string& DKPData, const std::string& oldName,
                       const std::string& newName);

}  // namespace alt
