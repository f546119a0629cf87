/*
 * Counts, for each kind of data file, the regular files that carry that kind's extension directly
 * in its folder, and their bytes. It then asks the file system how much room is left on the base
 * folder's drive. ComputeDataStatistics maps each index 0..4 to a kind through FolderOf and
 * ExtensionOf and fills the matching slot, so the enumerator order and the kinds array must agree.
 */
#include "diary/data_statistics.h"

#include <cmath>
#include <system_error>

namespace alt {
namespace fs = std::filesystem;

namespace {

// Only ASCII letters are folded; all other bytes compare as they are.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

int DataStatistics::PercentFree() const {
  if (!spaceKnown || capacityBytes == 0) return 0;
  // Rounds half away from zero: 25 free bytes of 200 is 12.5 and gives 13.
  return static_cast<int>(std::lround(100.0 * static_cast<double>(freeBytes) / static_cast<double>(capacityBytes)));
}

fs::path FolderOf(DataFileKind kind, const TFolders& folders) {
  switch (kind) {
    case DataFileKind::Profiles: return folders.profile;
    case DataFileKind::Databases: return folders.data;
    case DataFileKind::Previews: return folders.preview;
    case DataFileKind::Maps: return folders.map;
    case DataFileKind::YearBalances: return folders.statistics;
  }
  return {};
}

std::string_view ExtensionOf(DataFileKind kind) {
  switch (kind) {
    case DataFileKind::Profiles: return ".alp";
    case DataFileKind::Databases:
    case DataFileKind::YearBalances: return ".dat";
    case DataFileKind::Previews:
    case DataFileKind::Maps: return ".jpg";
  }
  return {};
}

FileKindFigures CountFiles(const fs::path& folder, std::string_view extension) {
  FileKindFigures figures;
  std::error_code ec;
  if (folder.empty()) return figures;
  fs::directory_iterator it(folder, ec), end;
  // An error while iterating ends the loop and keeps what was counted so far; a file whose type or
  // size cannot be read is skipped.
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code fileError;
    if (!it->is_regular_file(fileError) || !sameText(it->path().extension().string(), extension)) continue;
    const std::uintmax_t size = it->file_size(fileError);
    if (fileError) continue;
    ++figures.files;
    figures.bytes += size;
  }
  return figures;
}

DataStatistics ComputeDataStatistics(const TFolders& folders) {
  DataStatistics stats;
  for (std::size_t i = 0; i < kDataFileKinds; ++i) {
    const auto kind = static_cast<DataFileKind>(i);
    stats.kinds[i] = CountFiles(FolderOf(kind, folders), ExtensionOf(kind));
  }
  std::error_code ec;
  const fs::space_info space = fs::space(folders.base, ec);
  // With an error code, std::filesystem::space reports failure as all-ones values, so such a
  // capacity leaves the space unknown.
  if (!ec && space.capacity != static_cast<std::uintmax_t>(-1)) {
    stats.spaceKnown = true;
    stats.freeBytes = space.available;
    stats.capacityBytes = space.capacity;
  }
  return stats;
}

}  // namespace alt
