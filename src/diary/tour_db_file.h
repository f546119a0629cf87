#pragma once
// A tour database file in memory: its header, its complete records and whatever trails them.
// A record exists only when all its 96 bytes are there; a shorter piece at the end is no record
// for any reader, and every rewrite carries it along unchanged.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diary/tour_db_records.h"

namespace alt {

// Far beyond any real database (700,000 tours); a larger file is not read.
inline constexpr std::size_t kTourDbFileLimit = std::size_t(64) << 20;

enum class TourDbReadStatus {
  Ok,
  Missing,     // no such file
  Unreadable,  // cannot be opened or read, or too large
  TooShort,    // shorter than the header
};

class TourDbFile {
 public:
  TourDbFile() = default;
  // nullopt when `bytes` cannot hold the header.
  static std::optional<TourDbFile> FromBytes(std::string bytes);
  // A new database: the header of an empty file.
  static TourDbFile Fresh();

  const TourDbHeader& Header() const { return header_; }
  // Complete records behind the header area.
  int RecordCount() const { return records_; }
  // Slots 2 .. LastSlot() hold records; LastSlot() is 1 for an empty file.
  int LastSlot() const { return kFirstTourSlot + records_ - 1; }
  bool HasSlot(int slot) const { return slot >= kFirstTourSlot && slot <= LastSlot(); }
  std::string_view SlotBytes(int slot) const;
  TourRecord Record(int slot) const { return DecodeTourRecord(SlotBytes(slot)); }
  std::vector<TourRecord> Records() const;
  // The bytes behind the last complete record, when the file reaches into the record area.
  std::string_view Fragment() const;
  const std::string& Bytes() const { return bytes_; }

  // The file with a new header, the given record slots (each 96 bytes, in order) and this file's
  // fragment behind them. Bytes 72..191 are zeros.
  std::string Compose(const TourDbHeader& header, std::string_view slots) const;
  // The same with every present record kept.
  std::string WithHeader(const TourDbHeader& header) const;
  // All record bytes in order.
  std::string_view AllSlots() const;

 private:
  TourDbHeader header_;
  std::string bytes_;
  int records_ = 0;
};

TourDbReadStatus ReadTourDbFile(const std::filesystem::path& path, TourDbFile& file);

}  // namespace alt
