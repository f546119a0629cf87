/*
 * Turns archive members into the viewer grid's rows. Each row gets display texts plus numeric sort
 * keys and keeps its archive index. BuildArchiveGrid can append a totals row and sorts by name.
 * SortArchiveGrid reorders only the rows before a trailing totals row, so the totals stay last for
 * every column and direction.
 */
#include "archive/archive_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/number_format.h"

namespace alt {
namespace {

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    // Only ASCII letters change; the bytes of other UTF-8 letters pass through untouched.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

bool endsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

long long roundedPercent(std::uint64_t compressed, std::uint64_t uncompressed) {
  // The share saved: 25 of 100 bytes packed gives (1 − 0.25) × 100 = 75. A member that grows when
  // packed gives a negative percentage.
  const double saved = (1.0 - static_cast<double>(compressed) / static_cast<double>(uncompressed)) * 100.0;
  // nearbyint follows the current rounding mode, which by default rounds halves to even: 12.5
  // becomes 12.
  return static_cast<long long>(std::nearbyint(saved));
}

ArchiveRow memberRow(const ArchiveMember& m, std::size_t index) {
  ArchiveRow r;
  r.name = m.name;
  r.compressed = std::to_string(m.compressed);
  r.uncompressed = std::to_string(m.uncompressed);
  r.ratio = RatioText(m.compressed, m.uncompressed);
  r.date = MemberDateText(m);
  r.member = index;
  r.compressedSize = m.compressed;
  r.uncompressedSize = m.uncompressed;
  // The year is followed by two decimal digits for each smaller field, so comparing stamps orders
  // by year, then month, day, hour, minute and second; a member without a valid time gets 0.
  r.stamp = ((((m.year * 100LL + m.month) * 100 + m.day) * 100 + m.hour) * 100 + m.minute) * 100 + m.second;
  return r;
}

}  // namespace

std::string RatioText(std::uint64_t compressed, std::uint64_t uncompressed) {
  // An empty member has nothing to save, and the early return keeps roundedPercent from dividing
  // by zero.
  if (uncompressed == 0) return "0% ";
  return std::to_string(roundedPercent(compressed, uncompressed)) + "% ";
}

std::string MemberDateText(const ArchiveMember& m) {
  char text[32];
  // Seconds are not shown; the 32-byte buffer holds the 17 characters needed for any four-digit
  // year.
  std::snprintf(text, sizeof text, "%02d.%02d.%04d  %02d:%02d", m.day, m.month, m.year, m.hour, m.minute);
  return text;
}

// Matches ".ALP" anywhere in the name, not only at the end, so "a.alp.bak" counts as a profile.
bool IsProfileMember(std::string_view name) { return upper(name).find(".ALP") != std::string::npos; }

bool IsLoadableMember(std::string_view name) {
  const std::string u = upper(name);
  return endsWith(u, ".ALP") || endsWith(u, ".TUR") || endsWith(u, ".HRM") || endsWith(u, ".TXT");
}

ArchiveGrid BuildArchiveGrid(const std::vector<ArchiveMember>& members, bool allMembers) {
  ArchiveGrid grid;
  for (std::size_t i = 0; i < members.size(); ++i) {
    // i stays the member's archive index even when members are skipped, so the row still names the
    // right member for reading and extraction.
    if (!allMembers && !IsProfileMember(members[i].name)) continue;
    grid.rows.push_back(memberRow(members[i], i));
    ++grid.listed;
    grid.compressedSum += members[i].compressed;
    grid.uncompressedSum += members[i].uncompressed;
  }
  if (allMembers) {
    ArchiveRow total;
    total.totals = true;
    total.name = "Total: " + std::to_string(grid.listed);
    // The sums get thousands separators, unlike the plain numbers of the member rows.
    total.compressed = formatThousands(static_cast<long long>(grid.compressedSum));
    total.uncompressed = formatThousands(static_cast<long long>(grid.uncompressedSum));
    total.ratio = grid.uncompressedSum == 0
                      ? "0 % "
                      : std::to_string(roundedPercent(grid.compressedSum, grid.uncompressedSum)) + "% ";
    grid.rows.push_back(std::move(total));
  }
  // Runs after the totals row is appended; SortArchiveGrid leaves that row last.
  SortArchiveGrid(grid, ArchiveColumn::Name, true);
  return grid;
}

void SortArchiveGrid(ArchiveGrid& grid, ArchiveColumn column, bool ascending) {
  auto end = grid.rows.end();
  // A trailing totals row is kept out of the sorted range.
  if (!grid.rows.empty() && grid.rows.back().totals) --end;
  auto less = [column](const ArchiveRow& a, const ArchiveRow& b) {
    switch (column) {
      case ArchiveColumn::Name: return a.name < b.name;
      case ArchiveColumn::Compressed: return a.compressedSize < b.compressedSize;
      case ArchiveColumn::Uncompressed: return a.uncompressedSize < b.uncompressedSize;
      case ArchiveColumn::Ratio: return a.ratio < b.ratio;
      case ArchiveColumn::Date: return a.stamp < b.stamp;
    }
    return false;
  };
  // stable_sort keeps archive order among equal keys. The descending branch swaps the arguments
  // rather than reversing the result, so ties keep archive order there too.
  if (ascending) std::stable_sort(grid.rows.begin(), end, less);
  else std::stable_sort(grid.rows.begin(), end, [&](const ArchiveRow& a, const ArchiveRow& b) { return less(b, a); });
}

}  // namespace alt
