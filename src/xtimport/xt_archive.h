#pragma once
// The raw-data archive "Connect.daz": a ZIP archive of the tour files of one download, without
// folders. Reading works on a file or on bytes in memory; entry names stay bytes (Windows-1252)
// and become part of a path only after IsXTTourEntryName has accepted them.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace alt {

// A computer holds at most 1918 pages of 64 bytes; a tour file may carry one page more.
inline constexpr std::size_t kXTEntryLimit = 122752 + 64;
// Every tour takes at least one of those pages, so no download holds more tour files.
inline constexpr int kXTMaxTours = 1918;

struct XTArchiveEntry {
  std::string name;        // as stored; UTF-8 names are turned into Windows-1252
  std::uint64_t size = 0;  // uncompressed size as the directory states it
  bool encrypted = false;
};

// A tour: a plain file name (no folder part, no control character) ending in ".dat" in any case.
bool IsXTTourEntryName(std::string_view name);

enum class XTEntryRead { Read, TooLarge, Unreadable };

class XTArchive {
 public:
  // nullptr when the file is missing or is no ZIP archive.
  static std::unique_ptr<XTArchive> Open(const std::filesystem::path& file);
  // The same for an archive in memory; `bytes` must outlive the archive.
  static std::unique_ptr<XTArchive> OpenMemory(std::string_view bytes);
  ~XTArchive();
  XTArchive(const XTArchive&) = delete;
  XTArchive& operator=(const XTArchive&) = delete;

  // Walks the entries in archive order; `visit` may call ReadCurrent for the entry it is given
  // and returns false to stop. False when the directory could not be read to its end.
  bool Walk(const std::function<bool(const XTArchiveEntry&)>& visit);
  // The entry the walk stands on, when it holds at most `limit` bytes and its checksum is right.
  XTEntryRead ReadCurrent(std::size_t limit, std::string& bytes);

  struct State;

 private:
  explicit XTArchive(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

struct XTArchiveBuild {
  bool ok = false;
  int entries = 0;
  std::string message;  // why it failed (UTF-8)
  std::string warning;  // set when the archive is complete but clearing up failed ("Can't delete ...")
};

// Packs `files` into `archive` under their plain file names, in the order given. The new archive
// is written beside `archive` under a temporary name, read back and checked, and only then renamed
// over it, so a failure leaves the previous archive as it was. Refuses an empty list and two files
// of the same name.
XTArchiveBuild BuildXTArchive(const std::filesystem::path& archive,
                              const std::vector<std::filesystem::path>& files);

// The download's last step: every "*.dat" file of `folder` (by name) into `archive`; once the
// archive is in place the packed files are deleted and then the folder. Files that were not packed
// stay, and so does the folder then, with the warning "Can't delete " + folder.
XTArchiveBuild PackXTDownloadFolder(const std::filesystem::path& folder, const std::filesystem::path& archive);

}  // namespace alt
