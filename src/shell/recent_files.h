#pragma once
// The recent-files list of "&History..." and how a file handed to the window is opened: dropped,
// pasted, given on the command line or chosen from the list.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/config_store.h"

namespace alt {

inline constexpr int kMostRecentFiles = 10;
// The list is stored in the main key as "History0" (most recent) .. "History9".
inline constexpr char kRecentFilesValue[] = "History";

class RecentFiles {
 public:
  explicit RecentFiles(ConfigStore& store);

  // Most recent first.
  const std::vector<std::string>& entries() const { return entries_; }
  // Puts `path` first, dropping an equal entry and the oldest beyond kMostRecentFiles, and stores
  // the list. An empty path is ignored.
  void add(const std::string& path);
  // Rereads the stored list (empty and duplicate entries are skipped).
  void reload();

 private:
  void store();

  ConfigStore& store_;
  std::vector<std::string> entries_;
};

// Where a file handed to the window came from: a chosen recent entry is not added again.
enum class OpenSource { Drop, Paste, CommandLine, RecentList };

enum class OpenAction {
  Load,     // ".alp" in any case, a trailing blank allowed: LoadProfile
  Archive,  // ".zip": the archive window
  Import,   // anything else: the tour-file import
  Refused,  // no such file, or a folder: `message` says why
};

struct OpenDecision {
  OpenAction action = OpenAction::Refused;
  std::filesystem::path path;  // the file to open (a trailing blank of the name removed)
  bool addToRecent = false;
  std::string message;         // for Refused
};

OpenDecision OpenDispatch(const std::filesystem::path& path, OpenSource source = OpenSource::Drop);

// Of several dropped or pasted files only the first is opened; empty for none.
std::filesystem::path FirstOpenedFile(const std::vector<std::filesystem::path>& files);

}  // namespace alt
