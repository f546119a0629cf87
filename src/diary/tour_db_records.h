#pragma once
// The tour database file: a 72-byte totals header, then one 96-byte record per tour, record n
// (n = 1, 2, ...) at byte 96·(n+1). Slots are counted in 96-byte units from the start of the
// file; slots 0 and 1 are the header area, so the first record is slot 2 at byte 192.
// Texts are Windows-1252 bytes as stored, numbers little-endian, floats IEEE single precision.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/database_totals.h"

namespace alt {

inline constexpr std::size_t kTourDbHeaderSize = 72;
inline constexpr std::size_t kTourSlotSize = 96;
inline constexpr int kFirstTourSlot = 2;
inline constexpr char kTourDbMagic[] = "DKP1";

// Field capacities of the length-prefixed texts.
inline constexpr std::size_t kTourNameCapacity = 20;
inline constexpr std::size_t kProfileFileCapacity = 20;
inline constexpr std::size_t kTourDateCapacity = 10;
inline constexpr std::size_t kTourDurationCapacity = 8;
inline constexpr std::size_t kTotalDurationCapacity = 12;

struct TourDbHeader {
  std::string Magic = kTourDbMagic;
  std::int32_t Count = 0;
  float Distance = 0;            // km
  std::string Duration = kZeroDuration;  // hours unpadded, "h:mm:ss"
  float SpeedSum = 0;            // sum of the records' average speeds
  float MaxSpeed = 0;
  std::int32_t PulseSum = 0;     // sum of the records' average heart rates
  std::uint8_t MaxPulse = 0;
  std::int32_t Climb = 0;
  std::int32_t Descent = 0;
  std::uint16_t MaxAltitude = 0;
  std::int32_t MinAltitude = kNoMinAltitude;
  float MinTemperature = kNoMinTemperature;
  float MaxTemperature = kNoMaxTemperature;

  bool operator==(const TourDbHeader&) const = default;
};

struct TourRecord {
  std::string TourName;
  std::string ProfileFile;  // file name of the profile, without folder, ".alp"
  float Distance = 0;
  std::string TourDate;     // "dd.mm.yyyy"; old files "dd.mm.yy"
  std::string Duration;     // "hh:mm:ss", gross
  std::uint8_t Difficulty = 0;
  std::uint8_t Category = 0;
  float AvgSpeed = 0;
  float MaxSpeed = 0;
  std::uint8_t AvgPulse = 0;
  std::uint8_t MaxPulse = 0;
  std::uint16_t Climb = 0;
  std::uint16_t Descent = 0;
  std::uint16_t MaxAltitude = 0;
  float MinTemperature = 0;
  float MaxTemperature = 0;

  bool operator==(const TourRecord&) const = default;
};

// `bytes` holds at least kTourDbHeaderSize bytes.
TourDbHeader DecodeTourDbHeader(std::string_view bytes);
// The 72 header bytes.
std::string EncodeTourDbHeader(const TourDbHeader& header);

// `bytes` holds at least kTourSlotSize bytes.
TourRecord DecodeTourRecord(std::string_view bytes);
// The 96 record bytes.
std::string EncodeTourRecord(const TourRecord& record);

TTotType TotalsFromHeader(const TourDbHeader& header);
// Magic "DKP1"; doubles rounded to float, the duration cut to its field.
TourDbHeader HeaderFromTotals(const TTotType& totals);

// Byte offset of a slot.
constexpr std::size_t SlotOffset(int slot) { return static_cast<std::size_t>(slot) * kTourSlotSize; }

}  // namespace alt
