#pragma once
// Figures of the "Datenbankstatistik" window: how many files of each kind a user's folders hold,
// how many bytes they take, and how much room is left on the base folder's drive.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "model/folders.h"

namespace alt {

enum class DataFileKind { Profiles, Databases, Previews, Maps, YearBalances };
inline constexpr std::size_t kDataFileKinds = 5;

struct FileKindFigures {
  std::uintmax_t files = 0;
  std::uintmax_t bytes = 0;
  bool operator==(const FileKindFigures&) const = default;
};

struct DataStatistics {
  std::array<FileKindFigures, kDataFileKinds> kinds{};
  bool spaceKnown = false;
  std::uintmax_t freeBytes = 0;
  std::uintmax_t capacityBytes = 0;

  const FileKindFigures& operator[](DataFileKind kind) const { return kinds[static_cast<std::size_t>(kind)]; }
  // Whole kilobytes free, and the free part of the drive in whole percent (rounded).
  std::uintmax_t FreeKilobytes() const { return freeBytes / 1024; }
  int PercentFree() const;
};

// The folder and the file extension (with its dot) that a kind of file is counted in.
std::filesystem::path FolderOf(DataFileKind kind, const TFolders& folders);
std::string_view ExtensionOf(DataFileKind kind);

// Regular files directly in `folder` whose extension equals `extension` without regard to case
// (data brought over from Windows keep upper-case extensions). A missing folder counts as empty.
FileKindFigures CountFiles(const std::filesystem::path& folder, std::string_view extension);

DataStatistics ComputeDataStatistics(const TFolders& folders);

}  // namespace alt
