#pragma once
// What the archive viewer's grid shows: one row per listed member with its texts, a totals row
// in all-members mode, and the sorting by a column.
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive_reader.h"

namespace alt {

enum class ArchiveColumn { Name, Compressed, Uncompressed, Ratio, Date };

struct ArchiveRow {
  std::string name, compressed, uncompressed, ratio, date;  // the cell texts
  std::size_t member = 0;  // index in the archive; unused in the totals row
  bool totals = false;
  // Sort keys
  std::uint64_t compressedSize = 0, uncompressedSize = 0;
  long long stamp = 0;  // yyyymmddhhnnss
};

struct ArchiveGrid {
  std::vector<ArchiveRow> rows;  // the totals row last when there is one
  int listed = 0;
  std::uint64_t compressedSum = 0, uncompressedSum = 0;
};

// "75% ": the share saved by packing, rounded, halves to even; "0% " for an empty member.
std::string RatioText(std::uint64_t compressed, std::uint64_t uncompressed);
// "dd.mm.yyyy  hh:nn"
std::string MemberDateText(const ArchiveMember& m);
// Profiles only: members whose name contains ".alp" (in any letter case).
bool IsProfileMember(std::string_view name);
// Members the viewer can load: ".ALP", ".TUR", ".HRM" and ".TXT" in any letter case.
bool IsLoadableMember(std::string_view name);

ArchiveGrid BuildArchiveGrid(const std::vector<ArchiveMember>& members, bool allMembers);
// Sorts the member rows; the totals row stays last.
void SortArchiveGrid(ArchiveGrid& grid, ArchiveColumn column, bool ascending);

}  // namespace alt
