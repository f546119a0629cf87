/*
 * Holds a tour database file in memory and turns a rewritten header and record run back into the
 * complete file bytes. FromBytes decodes the 72-byte header and counts the complete 96-byte slots
 * from byte 192 on, keeping the raw bytes so that SlotBytes, AllSlots and Fragment are views into
 * them. Compose and WithHeader build the new bytes that a caller then writes as a whole.
 * ReadTourDbFile reads a path and reports why it failed, if it did.
 */
#include "diary/tour_db_file.h"

#include <system_error>

#include "platform/atomic_file.h"

namespace alt {
namespace fs = std::filesystem;

std::optional<TourDbFile> TourDbFile::FromBytes(std::string bytes) {
  if (bytes.size() < kTourDbHeaderSize) return std::nullopt;
  TourDbFile f;
  f.header_ = DecodeTourDbHeader(bytes);
  const std::size_t first = SlotOffset(kFirstTourSlot);
  // Only whole slots count. For example, a 300-byte file has (300 − 192) / 96 = 1 record and a
  // 12-byte fragment, and a file of 72 to 192 bytes has none.
  f.records_ = bytes.size() > first ? static_cast<int>((bytes.size() - first) / kTourSlotSize) : 0;
  f.bytes_ = std::move(bytes);
  return f;
}

// The encoded header is exactly kTourDbHeaderSize bytes, so FromBytes returns a value: a 72-byte
// file with zero records.
TourDbFile TourDbFile::Fresh() { return *FromBytes(EncodeTourDbHeader(TourDbHeader{})); }

std::string_view TourDbFile::SlotBytes(int slot) const {
  if (!HasSlot(slot)) return {};
  return std::string_view(bytes_).substr(SlotOffset(slot), kTourSlotSize);
}

std::vector<TourRecord> TourDbFile::Records() const {
  std::vector<TourRecord> records;
  records.reserve(static_cast<std::size_t>(records_));
  for (int slot = kFirstTourSlot; slot <= LastSlot(); ++slot) records.push_back(Record(slot));
  return records;
}

std::string_view TourDbFile::AllSlots() const {
  if (records_ == 0) return {};
  return std::string_view(bytes_).substr(SlotOffset(kFirstTourSlot), static_cast<std::size_t>(records_) * kTourSlotSize);
}

std::string_view TourDbFile::Fragment() const {
  // Bytes 72..191 of a file that ends inside the header area are no fragment, because end (192) is
  // not below the size.
  const std::size_t end = SlotOffset(kFirstTourSlot + records_);
  return end < bytes_.size() ? std::string_view(bytes_).substr(end) : std::string_view();
}

std::string TourDbFile::Compose(const TourDbHeader& header, std::string_view slots) const {
  const std::string_view fragment = Fragment();
  std::string out = EncodeTourDbHeader(header);
  // A database without records or fragment stays at its 72 header bytes; otherwise the header area
  // is padded with zeros up to byte 192, which drops whatever the old file had there.
  if (slots.empty() && fragment.empty()) return out;
  out.resize(SlotOffset(kFirstTourSlot), '\0');
  out.append(slots);
  out.append(fragment);
  return out;
}

std::string TourDbFile::WithHeader(const TourDbHeader& header) const { return Compose(header, AllSlots()); }

TourDbReadStatus ReadTourDbFile(const fs::path& path, TourDbFile& file) {
  std::error_code ec;
  // symlink_status makes a dangling link count as present, so it is reported Unreadable rather
  // than Missing.
  if (!fs::exists(fs::symlink_status(path, ec))) return TourDbReadStatus::Missing;
  std::string bytes;
  if (!fs::is_regular_file(path, ec) || !readWholeFile(path, bytes, kTourDbFileLimit)) {
    return TourDbReadStatus::Unreadable;
  }
  auto parsed = TourDbFile::FromBytes(std::move(bytes));
  if (!parsed) return TourDbReadStatus::TooShort;
  file = std::move(*parsed);
  return TourDbReadStatus::Ok;
}

}  // namespace alt
