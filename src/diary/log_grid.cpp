#include "diary/log_grid.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "diary/text_fold.h"
#include "diary/tour_texts.h"
#include "platform/cp1252.h"
#include "platform/number_format.h"

namespace alt {
namespace {

// An order-preserving unsigned key of a double.
std::uint64_t numberKey(double v) {
  if (std::isnan(v)) v = 0;
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
  return (bits & 0x8000000000000000ull) ? ~bits : bits | 0x8000000000000000ull;
}

// The first eight folded bytes, most significant first; ties are settled with the whole text.
std::uint64_t textKey(const std::string& s) {
  std::uint64_t k = 0;
  for (std::size_t i = 0; i < 8; ++i) k = (k << 8) | (i < s.size() ? FoldByte(s[i]) : 0);
  return k;
}

std::uint64_t dateKey(const std::string& stored) {
  const std::string d = WidenTourDate(stored);
  auto digits = [&](std::size_t at, std::size_t n) -> long long {
    if (d.size() < at + n) return -1;
    long long v = 0;
    for (std::size_t i = at; i < at + n; ++i) {
      if (d[i] < '0' || d[i] > '9') return -1;
      v = v * 10 + (d[i] - '0');
    }
    return v;
  };
  const long long day = digits(0, 2), month = digits(3, 2), year = digits(6, 4);
  if (day < 0 || month < 0 || year < 0) return 0;
  return static_cast<std::uint64_t>(year * 10000 + month * 100 + day + 1);
}

const std::string& textOf(const LogRow& row, int column, std::string& scratch) {
  if (column == kColTourName) return row.record.TourName;
  if (column == kColFile) return row.record.ProfileFile;
  scratch = utf8ToCp1252(row.database);
  return scratch;
}

std::uint64_t keyOf(const LogRow& row, int column, std::string& scratch) {
  const TourRecord& r = row.record;
  switch (column) {
    case kColTourName:
    case kColFile:
    case kColDatabase: return textKey(textOf(row, column, scratch));
    case kColDate: return dateKey(r.TourDate);
    case kColDuration: return static_cast<std::uint64_t>(DurationSecondsOrZero(r.Duration));
    case kColDifficulty: return r.Difficulty;
    case kColCategory: return r.Category;
    case kColDistance: return numberKey(r.Distance);
    case kColAltitude: return r.MaxAltitude;
    case kColClimb: return r.Climb;
    case kColDescent: return r.Descent;
    case kColAvgSpeed: return numberKey(r.AvgSpeed);
    case kColMaxSpeed: return numberKey(r.MaxSpeed);
    case kColAvgPulse: return r.AvgPulse;
    case kColMaxPulse: return r.MaxPulse;
    default: return static_cast<std::uint64_t>(row.number);
  }
}

// Stable least-significant-digit radix sort of (key, row) pairs, skipping bytes all keys share.
void radixSort(std::vector<std::pair<std::uint64_t, int>>& items) {
  std::vector<std::pair<std::uint64_t, int>> buffer(items.size());
  std::uint64_t all = 0, any = 0;
  for (const auto& it : items) {
    all |= it.first;
    any |= ~it.first;
  }
  for (int shift = 0; shift < 64; shift += 8) {
    if ((((all >> shift) & 0xFF) & ((any >> shift) & 0xFF)) == 0) continue;  // every key has the same byte here
    std::array<std::size_t, 257> count{};
    for (const auto& it : items) ++count[((it.first >> shift) & 0xFF) + 1];
    for (int i = 0; i < 256; ++i) count[i + 1] += count[i];
    for (const auto& it : items) buffer[count[(it.first >> shift) & 0xFF]++] = it;
    items.swap(buffer);
  }
}

bool isTextColumn(int column) { return column == kColTourName || column == kColFile || column == kColDatabase; }

}  // namespace

const std::array<const char*, kLogColumns>& LogColumnTitles() {
  static const std::array<const char*, kLogColumns> titles{"Tourname", "Datei", "Datensatz", "Datum", "Dauer", "S",
                                                           "K", "Distanz", "Höhe", "Auf", "Ab", "AVT", "MAXT",
                                                           "AVP", "MAXP", "lfd"};
  return titles;
}

void AppendLogRows(const TourDbFile& file, const std::string& database, std::vector<LogRow>& rows) {
  rows.reserve(rows.size() + static_cast<std::size_t>(file.RecordCount()));
  for (int slot = kFirstTourSlot; slot <= file.LastSlot(); ++slot) {
    rows.push_back(LogRow{file.Record(slot), database, slot - 1});
  }
}

std::string LogCellText(const LogRow& row, int column) {
  const TourRecord& r = row.record;
  switch (column) {
    case kColTourName: return cp1252ToUtf8(r.TourName);
    case kColFile: return cp1252ToUtf8(r.ProfileFile);
    case kColDatabase: return row.database;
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
    default: return std::to_string(row.number);
  }
}

std::vector<int> SortLogRows(const std::vector<LogRow>& rows, int column, bool descending) {
  std::vector<std::pair<std::uint64_t, int>> items(rows.size());
  std::string scratch;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::uint64_t k = keyOf(rows[i], column, scratch);
    items[i] = {descending ? ~k : k, static_cast<int>(i)};
  }
  radixSort(items);
  // Texts that share their first eight letters are ordered by the rest.
  if (isTextColumn(column)) {
    std::string a, b;
    for (std::size_t lo = 0; lo < items.size();) {
      std::size_t hi = lo + 1;
      while (hi < items.size() && items[hi].first == items[lo].first) ++hi;
      if (hi - lo > 1) {
        std::stable_sort(items.begin() + lo, items.begin() + hi, [&](const auto& x, const auto& y) {
          const int c = CompareIgnoringCase(textOf(rows[x.second], column, a), textOf(rows[y.second], column, b));
          return descending ? c > 0 : c < 0;
        });
      }
      lo = hi;
    }
  }
  std::vector<int> order(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) order[i] = items[i].second;
  return order;
}

int InitialLogColumn(const std::array<int, 3>& LView) {
  if (LView[0]) return kColDate;
  if (LView[1]) return kColTourName;
  return kColNumber;
}

std::string LogListText(const std::vector<LogRow>& rows, const std::vector<int>& order) {
  std::string text;
  for (int c = 0; c < kLogColumns; ++c) text += std::string(c ? "\t" : "") + LogColumnTitles()[c];
  text += "\r\n";
  for (int i : order) {
    for (int c = 0; c < kLogColumns; ++c) text += (c ? "\t" : "") + LogCellText(rows[i], c);
    text += "\r\n";
  }
  return text;
}

}  // namespace alt
