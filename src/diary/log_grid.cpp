/*
 * Holds the rows of the tour log grid across several opened database files and orders them by any
 * column. Each Row names a file by its index in files_ and a record slot. AddDatabase appends one
 * row per slot and reranks the database names. Sort builds one unsigned key per row whose
 * ascending order is the column's order, inverted for descending, and orders the row indices with
 * a stable radix sort. The tour name and file columns go through TextSorter on case-folded text
 * instead. The returned order holds indices into rows_, the kind of index CellText, RecordBytes
 * and ListText take.
 */
#include "diary/log_grid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "diary/le_bytes.h"
#include "diary/text_fold.h"
#include "diary/tour_texts.h"
#include "platform/cp1252.h"
#include "platform/number_format.h"

namespace alt {
namespace {

// Record offsets of the fields the grid sorts by.
constexpr std::size_t rTourName = 0, rProfileFile = 21, rDistance = 44, rTourDate = 48, rDuration = 59,
                      rDifficulty = 68, rCategory = 69, rAvgSpeed = 72, rMaxSpeed = 76, rAvgPulse = 80,
                      rMaxPulse = 81, rClimb = 82, rDescent = 84, rMaxAltitude = 86;

// A length-prefixed text of the record, clamped to its field.
std::string_view fieldText(std::string_view r, std::size_t at, std::size_t capacity) {
  // A length byte above the capacity reads as the whole field.
  return r.substr(at + 1, std::min<std::size_t>(static_cast<std::uint8_t>(r[at]), capacity));
}

// An order-preserving unsigned key of a number.
std::uint64_t numberKey(double v) {
  // NaN sorts as 0.
  if (std::isnan(v)) v = 0;
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
  // Positive numbers get the sign bit set and negative ones have every bit flipped, so unsigned
  // order follows numeric order: -1.0 before -0.5 before -0.0 before 0.0 before 2.0.
  return (bits & 0x8000000000000000ull) ? ~bits : bits | 0x8000000000000000ull;
}

// The record's texts hold at most 20 bytes; folded and zero-padded to this width they order as
// the texts do without regard to case.
constexpr std::size_t kTextWidth = 20;
static_assert(kTextWidth >= kTourNameCapacity && kTextWidth >= kProfileFileCapacity);

// Most-significant-byte-first radix sort of rows by their folded texts: each level splits a group
// by one byte, small groups are finished by insertion. Every step is stable. Each item is a fixed
// 32-byte block, the key bytes first and the row index at the end, so that every pass reads
// memory in order and moves whole blocks.
class TextSorter {
 public:
  // 32 bytes per item: the key takes at most kIndexAt bytes and the row index fills the last four.
  static constexpr std::size_t kItem = 32;
  static constexpr std::size_t kIndexAt = kItem - sizeof(int);
  static_assert(kTextWidth <= kIndexAt);

  // buffer_ matches items_ in size and is the scratch space each distribution pass scatters into.
  TextSorter(std::size_t rows, std::size_t width) : width_(width), items_(rows * kItem), buffer_(items_.size()) {}

  unsigned char* key(std::size_t i) { return items_.data() + i * kItem; }
  // Bytes between the key width and kIndexAt stay zero and are never compared.
  void setRow(std::size_t i, int row) { std::memcpy(key(i) + kIndexAt, &row, sizeof row); }

  std::vector<int> sort() {
    const std::size_t n = items_.size() / kItem;
    sort(items_.data(), buffer_.data(), n, 0);
    std::vector<int> order(n);
    // Row indices are read back in the sorted order of the items.
    for (std::size_t i = 0; i < n; ++i) std::memcpy(&order[i], key(i) + kIndexAt, sizeof(int));
    return order;
  }

 private:
  // The first byte from `depth` on where two keys differ, `limit` when none does before it.
  static std::size_t mismatch(const unsigned char* a, const unsigned char* b, std::size_t depth, std::size_t limit) {
    // Compares eight bytes at a time; the lowest differing bit of x ^ y marks the first differing
    // byte.
    while (depth + 8 <= limit) {
      std::uint64_t x, y;
      std::memcpy(&x, a + depth, 8);
      std::memcpy(&y, b + depth, 8);
      if (x != y) {
        // The first byte in memory is the low byte on little-endian machines, the high one elsewhere.
        const int bit = std::endian::native == std::endian::little ? std::countr_zero(x ^ y) : std::countl_zero(x ^ y);
        // Example on little-endian: keys first differ at byte 2 of the word, the lowest set bit of
        // x ^ y lies in bits 16 to 23, and 16 / 8 gives 2.
        return depth + static_cast<std::size_t>(bit) / 8;
      }
      depth += 8;
    }
    while (depth < limit && a[depth] == b[depth]) ++depth;
    return depth;
  }

  void insertion(unsigned char* items, std::size_t n, std::size_t depth) {
    alignas(16) unsigned char held[kItem];
    for (std::size_t i = 1; i < n; ++i) {
      std::memcpy(held, items + i * kItem, kItem);
      std::size_t j = i;
      for (; j > 0; --j) {
        const unsigned char* before = items + (j - 1) * kItem;
        const std::size_t at = mismatch(before, held, depth, width_);
        // Stops at an earlier key that is equal or smaller, so equal keys keep their input order.
        if (at == width_ || before[at] < held[at]) break;
        std::memcpy(items + j * kItem, before, kItem);
      }
      std::memcpy(items + j * kItem, held, kItem);
    }
  }

  void sort(unsigned char* items, unsigned char* buffer, std::size_t n, std::size_t depth) {
    if (n <= 1) return;
    // Groups of up to 24 items are finished by insertion.
    if (n <= 24) return insertion(items, n, depth);
    // Bytes the whole group shares are skipped in one pass.
    std::size_t shared = width_;
    // Each comparison with the first item can only shrink `shared`, which ends as the prefix the
    // whole group holds in common.
    for (std::size_t i = 1; i < n && shared > depth; ++i) shared = mismatch(items, items + i * kItem, depth, shared);
    depth = shared;
    // Recursion depth is bounded by the key width of at most kTextWidth bytes.
    if (depth >= width_) return;  // equal texts keep their order
    std::array<std::size_t, 257> start{};
    // start[b + 1] counts the byte value b; the prefix sum then turns the counts into bucket
    // offsets.
    for (std::size_t i = 0; i < n; ++i) ++start[items[i * kItem + depth] + 1];
    for (int b = 0; b < 256; ++b) start[b + 1] += start[b];
    std::array<std::size_t, 257> next = start;
    for (std::size_t i = 0; i < n; ++i) {
      // Items are scattered in input order, so each bucket stays stable before it is copied back.
      std::memcpy(buffer + next[items[i * kItem + depth]]++ * kItem, items + i * kItem, kItem);
    }
    std::memcpy(items, buffer, n * kItem);
    for (int b = 0; b < 256; ++b) {
      const std::size_t size = start[b + 1] - start[b];
      // Each bucket recurses on its own slice of the buffer at the next byte.
      if (size > 1) sort(items + start[b] * kItem, buffer + start[b] * kItem, size, depth + 1);
    }
  }

  std::size_t width_;
  std::vector<unsigned char> items_, buffer_;
};

// -1 when the text is too short or holds a non-digit.
int digitsAt(std::string_view d, std::size_t at, std::size_t n) {
  if (d.size() < at + n) return -1;
  int v = 0;
  for (std::size_t i = at; i < at + n; ++i) {
    if (d[i] < '0' || d[i] > '9') return -1;
    v = v * 10 + (d[i] - '0');
  }
  return v;
}

// (year, month, day) as one number; dates that cannot be read come first.
std::uint64_t dateKey(std::string_view stored) {
  int year = digitsAt(stored, 6, 4);
  // A stored text shorter than ten bytes takes a two-digit year: "03.04.96" gives 1996, "03.04.07"
  // gives 2007.
  if (stored.size() < 10) {
    const int yy = digitsAt(stored, 6, 2);
    year = yy < 0 ? -1 : (yy < 95 ? 2000 : 1900) + yy;
  }
  const int day = digitsAt(stored, 0, 2), month = digitsAt(stored, 3, 2);
  // Day and month are not range-checked: any digits order by value.
  if (day < 0 || month < 0 || year < 0) return 0;
  // "03.04.2007" gives 20070404; the +1 keeps 0 for dates that cannot be read, so they come first.
  return static_cast<std::uint64_t>(year) * 10000 + month * 100 + day + 1;
}

std::uint64_t durationKey(std::string_view text) { return static_cast<std::uint64_t>(DurationSecondsOrZero(text)); }

// Stable least-significant-digit radix sort of (key, row) pairs, skipping bytes all keys share.
void radixSort(std::vector<std::pair<std::uint64_t, int>>& items) {
  // A bit set in both `ones` and `zeros` differs between at least two keys; an empty list varies
  // nowhere and runs no pass.
  std::uint64_t ones = 0, zeros = 0;
  for (const auto& it : items) {
    ones |= it.first;
    zeros |= ~it.first;
  }
  const std::uint64_t varying = ones & zeros;
  std::vector<std::pair<std::uint64_t, int>> buffer(items.size());
  for (int shift = 0; shift < 64; shift += 8) {
    // A byte all keys share is skipped: keys all below 256 need only the lowest pass.
    if (((varying >> shift) & 0xFF) == 0) continue;
    std::array<std::size_t, 257> count{};
    for (const auto& it : items) ++count[((it.first >> shift) & 0xFF) + 1];
    for (int i = 0; i < 256; ++i) count[i + 1] += count[i];
    for (const auto& it : items) buffer[count[(it.first >> shift) & 0xFF]++] = it;
    // Each pass is a stable counting sort, so going from the low byte up leaves the full order;
    // the old items become the next buffer.
    items.swap(buffer);
  }
}


}  // namespace

const std::array<const char*, kLogColumns>& LogColumnTitles() {
  // ListText pairs these titles by index with the columns of CellText.
  static const std::array<const char*, kLogColumns> titles{"Tourname", "Datei", "Datensatz", "Datum", "Dauer", "S",
                                                           "K", "Distanz", "Höhe", "Auf", "Ab", "AVT", "MAXT",
                                                           "AVP", "MAXP", "lfd"};
  return titles;
}

void LogGrid::AddDatabase(const std::string& database, TourDbFile file) {
  // The new file's index is its position in files_.
  const auto index = static_cast<std::uint32_t>(files_.size());
  rows_.reserve(rows_.size() + static_cast<std::size_t>(file.RecordCount()));
  // One row per slot from kFirstTourSlot up to LastSlot inclusive.
  for (int slot = kFirstTourSlot; slot <= file.LastSlot(); ++slot) rows_.push_back(Row{index, slot});
  files_.push_back(std::move(file));
  databases_.push_back(database);
  // Ranks are recomputed for all databases on each addition.
  rankDatabases();
}

// `row` is an index into rows_, as Sort returns it.
std::string_view LogGrid::RecordBytes(int row) const { return files_[rows_[row].file].SlotBytes(rows_[row].slot); }

std::string_view LogGrid::text(const Row& row, int column) const {
  const std::string_view r = files_[row.file].SlotBytes(row.slot);
  if (column == kColTourName) return fieldText(r, rTourName, kTourNameCapacity);
  // Only the tour name and file columns call this; any other column reads the profile file.
  return fieldText(r, rProfileFile, kProfileFileCapacity);
}

void LogGrid::rankDatabases() {
  std::vector<std::uint32_t> byName(databases_.size());
  for (std::uint32_t i = 0; i < byName.size(); ++i) byName[i] = i;
  // The names are compared as Windows-1252 without regard to case; the stable sort keeps file
  // order among equal names.
  std::stable_sort(byName.begin(), byName.end(), [&](std::uint32_t a, std::uint32_t b) {
    return CompareIgnoringCase(utf8ToCp1252(databases_[a]), utf8ToCp1252(databases_[b])) < 0;
  });
  databaseRank_.assign(databases_.size(), 0);
  for (std::uint32_t rank = 0; rank < byName.size(); ++rank) {
    const bool same = rank > 0 && EqualIgnoringCase(utf8ToCp1252(databases_[byName[rank]]),
                                                    utf8ToCp1252(databases_[byName[rank - 1]]));
    // Names equal ignoring case share the rank of the first. Example: ["b", "A", "a"] gives ranks
    // 2, 0, 0, so rows of "A" and "a" sort together in file order.
    databaseRank_[byName[rank]] = same ? databaseRank_[byName[rank - 1]] : rank;
  }
}

std::uint64_t LogGrid::key(const Row& row, int column) const {
  const std::string_view r = files_[row.file].SlotBytes(row.slot);
  switch (column) {
    case kColTourName:
    // These columns are ordered by TextSorter in sortTexts, not by this key.
    case kColFile: return 0;  // ordered by TextSorter
    case kColDatabase: return databaseRank_[row.file];
    case kColDate: return dateKey(fieldText(r, rTourDate, kTourDateCapacity));
    case kColDuration: return durationKey(fieldText(r, rDuration, kTourDurationCapacity));
    case kColDifficulty: return le::u8(r, rDifficulty);
    case kColCategory: return le::u8(r, rCategory);
    case kColDistance: return numberKey(le::f32(r, rDistance));
    case kColAltitude: return le::u16(r, rMaxAltitude);
    case kColClimb: return le::u16(r, rClimb);
    case kColDescent: return le::u16(r, rDescent);
    case kColAvgSpeed: return numberKey(le::f32(r, rAvgSpeed));
    case kColMaxSpeed: return numberKey(le::f32(r, rMaxSpeed));
    case kColAvgPulse: return le::u8(r, rAvgPulse);
    case kColMaxPulse: return le::u8(r, rMaxPulse);
    // Any other column orders by the record slot.
    default: return static_cast<std::uint64_t>(row.slot);
  }
}

std::string LogGrid::CellText(int row, int column) const {
  const TourRecord r = Record(row);
  switch (column) {
    case kColTourName: return cp1252ToUtf8(r.TourName);
    case kColFile: return cp1252ToUtf8(r.ProfileFile);
    case kColDatabase: return Database(row);
    // The date is shown widened, as dateKey reads it.
    case kColDate: return cp1252ToUtf8(WidenTourDate(r.TourDate));
    case kColDuration: return cp1252ToUtf8(r.Duration);
    case kColDifficulty: return std::to_string(r.Difficulty);
    case kColCategory: return std::to_string(r.Category);
    case kColDistance: return formatFixed(r.Distance, 2);
    case kColAltitude: return std::to_string(r.MaxAltitude);
    case kColClimb: return std::to_string(r.Climb);
    case kColDescent: return std::to_string(r.Descent);
    case kColAvgSpeed: return formatFixed(r.AvgSpeed, 2);
    case kColMaxSpeed: return formatFixed(r.MaxSpeed, 2);
    case kColAvgPulse: return std::to_string(r.AvgPulse);
    case kColMaxPulse: return std::to_string(r.MaxPulse);
    default: return std::to_string(Number(row));
  }
}

std::vector<int> LogGrid::sortTexts(int column, bool descending) const {
  // The keys are as wide as the longest text: the bytes behind it are padding in every row.
  std::size_t width = 1;
  // Keys are as wide as the longest text, at least 1 and at most kTextWidth: with all texts at 8
  // bytes or fewer, only 8 bytes are compared.
  for (const Row& row : rows_) width = std::max(width, text(row, column).size());
  width = std::min(width, kTextWidth);
  TextSorter sorter(rows_.size(), width);
  // Descending inverts the folded bytes and pads with 0xFF: ascending "ab" precedes "abc" because
  // pad 0 is below 'c', and descending "abc" comes first because the inverted 'c' is below 0xFF.
  const unsigned char pad = descending ? 0xFF : 0;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const std::string_view t = text(rows_[i], column);
    unsigned char* k = sorter.key(i);
    std::size_t c = 0;
    for (; c < t.size() && c < width; ++c) k[c] = descending ? static_cast<unsigned char>(~FoldByte(t[c])) : FoldByte(t[c]);
    std::memset(k + c, pad, width - c);
    sorter.setRow(i, static_cast<int>(i));
  }
  return sorter.sort();
}

std::vector<int> LogGrid::Sort(int column, bool descending) const {
  if (column == kColTourName || column == kColFile) return sortTexts(column, descending);
  std::vector<std::pair<std::uint64_t, int>> items(rows_.size());
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const std::uint64_t k = key(rows_[i], column);
    // Inverting the key reverses the order, while equal keys keep ascending row order in both
    // directions.
    items[i] = {descending ? ~k : k, static_cast<int>(i)};
  }
  radixSort(items);
  std::vector<int> order(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) order[i] = items[i].second;
  return order;
}

std::string LogGrid::ListText(const std::vector<int>& order) const {
  std::string text;
  // A header line of tab-separated titles ends in CR LF, as every row line does.
  for (int c = 0; c < kLogColumns; ++c) text += std::string(c ? "\t" : "") + LogColumnTitles()[c];
  text += "\r\n";
  for (int row : order) {
    for (int c = 0; c < kLogColumns; ++c) text += (c ? "\t" : "") + CellText(row, c);
    text += "\r\n";
  }
  return text;
}

int InitialLogColumn(const std::array<int, 3>& LView) {
  // The first set flag wins: date, then tour name, otherwise the number column.
  if (LView[0]) return kColDate;
  if (LView[1]) return kColTourName;
  return kColNumber;
}

}  // namespace alt
