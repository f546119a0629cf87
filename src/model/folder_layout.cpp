/*
 * Works out at start-up where the data lives and which folders belong to each user.
 * FindStartFolders picks a base folder (an existing stored AdDir, the program folder when it holds
 * "datas", else the application-data folder) and a personal folder, creates both, and moves to the
 * application-data folder when the base cannot be written. UserFolders only derives the per-user
 * paths. CreateUserFolders, RemoveEmptyUserFolders and RenameUserFolders then act on those paths
 * on disk. The file-system calls use error_code overloads, so a missing or locked folder gives
 * false or no action rather than an exception.
 */
#include "model/folder_layout.h"

#include <system_error>
#include <utility>
#include <vector>

#include "model/file_helpers.h"
#include "model/options.h"
#include "model/users_file.h"
#include "platform/special_folders.h"

namespace alt {
namespace fs = std::filesystem;

namespace {

bool isExistingFolder(const std::string& text) {
  std::error_code ec;
  // A file, a missing path or an unreadable one counts as no folder, so a stale stored setting is
  // passed over.
  return !text.empty() && fs::is_directory(fs::path(text), ec);
}

void createFolder(const fs::path& folder) {
  std::error_code ec;
  // create_directories also makes every missing parent; an existing folder or a failure is
  // silently accepted.
  if (!folder.empty()) fs::create_directories(folder, ec);
}

fs::path personalDefault(const StartFolderInput& in) { return in.personalDocuments / "Altimara"; }

// A folder that is removed only when nothing is in it.
void removeIfEmpty(const fs::path& folder) {
  std::error_code ec;
  // symlink_status keeps a link to a folder from counting as a folder, so nothing is removed
  // through a link; an error from is_empty leaves the folder in place.
  if (folder.empty() || !fs::is_directory(fs::symlink_status(folder, ec)) || !fs::is_empty(folder, ec) || ec) return;
  fs::remove(folder, ec);
}

bool existsAt(const fs::path& p) {
  std::error_code ec;
  // A dangling link still counts as existing, so a rename never lands on top of one.
  return fs::exists(fs::symlink_status(p, ec));
}

}  // namespace

fs::path AppDataCandidate(const fs::path& appData) { return appData / "Lunavix" / "Altimara"; }

StartFolderInput StartFolderInputFor(const fs::path& program, const TOptions& options) {
  return {program, options.AdDir, options.AdDirP, SpecialFolder(SpecialFolderKind::AppData),
          SpecialFolder(SpecialFolderKind::Personal)};
}

TFolders FindStartFolders(const StartFolderInput& in, Prompter& prompter) {
  TFolders folders;
  folders.program = in.program;
  const fs::path appData = AppDataCandidate(in.appData);
  std::error_code ec;
  const bool portable = fs::is_directory(in.program / "datas", ec);

  // A stale AdDir counts as none: falling back to the program folder would scatter data into
  // the installation.
  if (isExistingFolder(in.AdDir)) {
    folders.base = fs::path(in.AdDir);
  } else if (portable) {
    folders.base = in.program;
  } else {
    folders.base = appData;
    // Only this case presets personal to Documents/Altimara; in the other two it falls back to
    // base below unless AdDirP names an existing folder.
    folders.personal = personalDefault(in);
  }
  createFolder(folders.base);

  if (isExistingFolder(in.AdDirP)) {
    folders.personal = fs::path(in.AdDirP);
  } else if (folders.personal.empty()) {
    folders.personal = folders.base;
  }
  createFolder(folders.personal);

  if (!IsWritableFolder(folders.base, false, prompter)) {
    folders.base = appData;
    // Personal is rebuilt rather than kept, so a personal folder that equalled the unwritable base
    // becomes the Documents default unless AdDirP exists; the new base is not tested again.
    folders.personal = isExistingFolder(in.AdDirP) ? fs::path(in.AdDirP) : personalDefault(in);
    createFolder(folders.base);
    createFolder(folders.personal);
  }
  folders.html = folders.personal / "HTML";
  return folders;
}

std::optional<TFolders> UserFolders(const TFolders& start, const std::string& DKPData, const std::string& userName) {
  TFolders folders = start;
  const fs::path dataRoot = start.base / "datas";
  if (userName == kMasterUser) {
    folders.databaseListFile = "Velmodata.idx";
    folders.data = dataRoot;
    folders.profile = fs::path(DKPData);
  } else {
    if (!IsValidUserName(userName)) return std::nullopt;
    folders.databaseListFile = userName + ".idx";
    folders.data = dataRoot / userName;
    // Without a profile folder of its own the master has none to share a sub-folder of.
    folders.profile = DKPData.empty() ? fs::path() : fs::path(DKPData) / userName;
  }
  // Derived after the branch, so for base /b and user "Eva" preview is /b/datas/Eva/datapic, and
  // for the master /b/datas/datapic.
  folders.preview = folders.data / "datapic";
  folders.map = folders.data / "mappic";
  folders.statistics = folders.data / "stats";
  return folders;
}

void CreateUserFolders(const TFolders& folders) {
  // Creating the three sub-folders also creates data as their parent; an empty profile path is
  // skipped.
  for (const fs::path& f : {folders.preview, folders.map, folders.statistics, folders.profile}) createFolder(f);
}

void RemoveEmptyUserFolders(const TFolders& folders) {
  // Sub-folders come before data so that data, once emptied, can go in the same pass.
  for (const fs::path& f : {folders.preview, folders.map, folders.statistics, folders.data, folders.profile}) {
    removeIfEmpty(f);
  }
}

bool RenameUserFolders(const fs::path& base, const std::string& DKPData, const std::string& oldName,
                       const std::string& newName) {
  if (oldName == kMasterUser || newName == kMasterUser) return false;
  if (!IsValidUserName(oldName) || !IsValidUserName(newName)) return false;
  std::vector<std::pair<fs::path, fs::path>> moves = {{base / (oldName + ".idx"), base / (newName + ".idx")},
                                                      {base / "datas" / oldName, base / "datas" / newName}};
  if (!DKPData.empty()) moves.push_back({fs::path(DKPData) / oldName, fs::path(DKPData) / newName});
  // Missing sources are dropped, so a user without a list file or profile folder still has the
  // rest renamed; with none at all the result is true.
  std::erase_if(moves, [](const auto& m) { return !existsAt(m.first); });
  // Half a rename would leave the user's files under two names: move all or nothing.
  for (const auto& [from, to] : moves) {
    if (existsAt(to)) return false;
  }
  bool ok = true;
  // A failed rename does not stop the later ones; the result is false if any failed.
  for (const auto& [from, to] : moves) {
    std::error_code ec;
    fs::rename(from, to, ec);
    ok = ok && !ec;
  }
  return ok;
}

}  // namespace alt
