// The recent-files list and the choice of how a handed-over file is opened.
#include "shell/recent_files.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "shell/profile_commands_messages.h"

namespace alt {
namespace {

namespace fs = std::filesystem;

std::string ValueName(int i) { return kRecentFilesValue + std::to_string(i); }

std::string LowerExtension(const fs::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

}  // namespace

RecentFiles::RecentFiles(ConfigStore& store) : store_(store) { reload(); }

void RecentFiles::reload() {
  entries_.clear();
  for (int i = 0; i < kMostRecentFiles; ++i) {
    // Reads slots 0 to 9 in order. Empty slots are skipped, so later entries move up.
    const auto value = store_.read("", ValueName(i));
    if (!value || value->empty()) continue;
    // A duplicate keeps its first, more recent position.
    if (std::find(entries_.begin(), entries_.end(), *value) != entries_.end()) continue;
    entries_.push_back(*value);
  }
}

void RecentFiles::add(const std::string& path) {
  if (path.empty()) return;
  // Removing the entry before inserting it moves an existing one to the front. Example: A, B, C
  // plus B gives B, A, C.
  entries_.erase(std::remove(entries_.begin(), entries_.end(), path), entries_.end());
  entries_.insert(entries_.begin(), path);
  // Adding to a full list of 10 drops the oldest entry.
  if (entries_.size() > static_cast<std::size_t>(kMostRecentFiles)) entries_.resize(kMostRecentFiles);
  store();
}

// Slots beyond the list's length are removed, so a shortened list leaves nothing stale for reload
// to pick up.
void RecentFiles::store() {
  for (int i = 0; i < kMostRecentFiles; ++i) {
    if (i < static_cast<int>(entries_.size())) {
      store_.writeText("", ValueName(i), entries_[i]);
    } else {
      store_.remove("", ValueName(i));
    }
  }
}

OpenDecision OpenDispatch(const fs::path& given, OpenSource source) {
  OpenDecision out;
  std::string name = given.string();
  // Names handed over by other programs may carry one trailing blank.
  if (!name.empty() && name.back() == ' ') name.pop_back();
  out.path = name;
  std::error_code ec;
  // A failing exists check counts as a missing file.
  if (name.empty() || !fs::exists(out.path, ec)) {
    out.message = kFileMissingText;
    return out;
  }
  if (fs::is_directory(out.path, ec)) {
    out.message = "\rEin Verzeichnis kann nicht geöffnet werden:\r" + name;
    return out;
  }
  // The extension is compared in lower case, so "TOUR.ALP" loads. Only the last extension counts:
  // "a.alp.zip" opens as an archive.
  const std::string ext = LowerExtension(out.path);
  if (ext == ".alp") {
    out.action = OpenAction::Load;
    // Entries chosen from the list are not added to it again. Every other source adds the file.
    out.addToRecent = source != OpenSource::RecentList;
  } else if (ext == ".zip") {
    out.action = OpenAction::Archive;
  } else {
    out.action = OpenAction::Import;
  }
  return out;
}

fs::path FirstOpenedFile(const std::vector<fs::path>& files) { return files.empty() ? fs::path() : files.front(); }

}  // namespace alt
