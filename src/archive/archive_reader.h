#pragma once
// Reading a ZIP archive of tours for the archive viewer: the member directory with sizes and
// dates, and the extraction of one member. A member name from the archive becomes part of a path
// only after CheckMemberName; the extracted file is named after the member's last component and
// lies directly in the folder given.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace alt {

inline constexpr char kCorruptZipText[] = "Zip-Archiv korrupt!";
inline constexpr char kUnsafeMemberText[] = "Ungültiger Name im Zip-Archiv: ";
// Far above any tour file; a member claiming more is not read.
inline constexpr std::uint64_t kMemberLimit = std::uint64_t(256) << 20;

struct ArchiveMember {
  std::string name;  // UTF-8, as the archive names it
  std::uint64_t compressed = 0;
  std::uint64_t uncompressed = 0;
  // Date and time of the member as stored: year, month, day, hour, minute, second.
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  bool encrypted = false;
};

struct ArchiveListing {
  bool ok = false;
  std::string error;
  std::vector<ArchiveMember> members;  // in archive order
};

ArchiveListing ReadArchiveListing(const std::filesystem::path& archive);

// A relative name of plain components: not empty, not absolute, no drive, no "." or ".."
// component, no backslash, no control character.
bool CheckMemberName(std::string_view name);
// The name's last component, the file name an extracted member gets; empty when the name fails
// CheckMemberName.
std::string MemberFileName(std::string_view name);

struct ExtractResult {
  bool ok = false;
  std::string error;
  std::filesystem::path file;
};

// The bytes of member number `index` (archive order), unchanged.
std::optional<std::string> ReadMember(const std::filesystem::path& archive, std::size_t index, std::string* error);

// Writes member `index` into `folder` under MemberFileName, atomically; the folder is created
// when missing. Nothing is written for a refused name or a damaged member.
ExtractResult ExtractMember(const std::filesystem::path& archive, std::size_t index,
                            const std::filesystem::path& folder);
// Writes member `index` to `target`, atomically.
ExtractResult ExtractMemberTo(const std::filesystem::path& archive, std::size_t index,
                              const std::filesystem::path& target);

// The member the name names, exactly; nullopt when there is none.
std::optional<std::size_t> FindMember(const ArchiveListing& listing, std::string_view name);

}  // namespace alt
