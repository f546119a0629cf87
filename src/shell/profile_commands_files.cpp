/*
 * Locates profile-related files on disk without raising filesystem errors. FilesIn lists the
 * regular files of a folder, using the current folder when the path is empty, and sorts them by
 * path. AdoptPackedNamesake and FindInFolder both walk that sorted list, so the first match in
 * sorted order wins. A folder that cannot be listed gives an empty list. StartsPacked reads only
 * the first two bytes, and SameWithoutCase compares byte by byte after tolower.
 */
#include "shell/profile_commands_files.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>
#include <vector>

#include "model/packed_text.h"
#include "platform/safe_name.h"

namespace alt {
namespace {

namespace fs = std::filesystem;

bool StartsPacked(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  char head[2] = {};
  // A file shorter than two bytes fails the read and counts as not packed.
  return in.read(head, 2) && IsPacked(std::string_view(head, 2));
}

bool SameWithoutCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  // An error ends the walk and keeps the files gathered so far. The folder is empty when a bare
  // file name's parent is taken.
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (it->is_regular_file(ec)) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

void AdoptPackedNamesake(const fs::path& path) {
  const fs::path stem = path.stem();
  for (const fs::path& file : FilesIn(path.parent_path())) {
    // The loop stops at the first file with a matching stem, whether or not it is packed or the
    // rename succeeds.
    if (file.stem() != stem) continue;
    std::error_code ec;
    if (StartsPacked(file)) fs::rename(file, path, ec);
    return;
  }
}

std::optional<fs::path> FindInFolder(const fs::path& folder, const std::string& name) {
  if (!isSafeFileName(name)) return std::nullopt;
  std::error_code ec;
  const fs::path exact = folder / name;
  if (fs::is_regular_file(exact, ec)) return exact;
  for (const fs::path& file : FilesIn(folder)) {
    // Example: a request for "tour.alp" finds "Tour.ALP" when no exact "tour.alp" exists.
    if (SameWithoutCase(file.filename().string(), name)) return file;
  }
  return std::nullopt;
}

bool MapPictureExists(const TOptions& options) {
  if (options.FileName.empty() || options.folders.map.empty()) return false;
  std::string picture = "M";
  // Example: FileName "tour.alp" gives "Mtour.jpg".
  picture += fs::path(options.FileName).replace_extension(".jpg").string();
  return FindInFolder(options.folders.map, picture).has_value();
}

std::string WithAlpExtension(const std::string& fileName) {
  // Examples: "tour.hrm" gives "tour.alp", "tour" gives "tour.alp", and "a.b.c" gives "a.b.alp".
  return fs::path(fileName).replace_extension(".alp").string();
}

}  // namespace alt
