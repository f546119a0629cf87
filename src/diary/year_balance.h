#pragma once
// The year balance file ("B" + year + ".dat" for bike tours, "W" + year + ".dat" for hiking): one
// packed record of 45405 bytes, the magic and then one array per field of 372 day cells, cell
// (m, d) at (m − 1)·31 + (d − 1). Texts are Windows-1252 bytes, numbers little-endian.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace alt {

inline constexpr std::size_t kYearBalanceSize = 45405;
inline constexpr int kDayCells = 372;
inline constexpr char kYearBalanceMagic[] = "DKPY2";
inline constexpr std::size_t kCommentCapacity = 55;
inline constexpr std::size_t kDayDurationCapacity = 9;
inline constexpr std::size_t kDayProfileCapacity = 20;
inline constexpr char kDummyProfile[] = "Dummy";
inline constexpr std::uint16_t kDetailsOnlyPulse = 65535;
// ZonePulse at or above this marks a day with personal values but no training.
inline constexpr int kDetailsOnlyFrom = 65000;
inline constexpr std::uint8_t kNotGiven = 10;
inline constexpr float kNoTemperature = -40.0f;

struct DayEntry {
  std::string Comment;
  std::string Duration;     // "hh:mm:ss"
  std::string ProfileFile;  // profile file name, "Dummy" for a hand-made entry
  std::uint16_t AvgPulse = 0;
  float Distance = 0;
  std::int32_t Climb = 0;
  float AvgSpeed = 0;
  std::uint16_t ZonePulse = 0;
  float Weight = 0;
  float Temperature = kNoTemperature;
  std::uint8_t RestingPulse = 0;
  std::uint8_t Mood = kNotGiven;     // 0..5, 10 not given
  std::uint8_t Weather = kNotGiven;  // 0..5, 10 not given
  std::uint8_t OvertrainingMarker = 0;
  std::uint8_t SupercompensationMarker = 0;
  std::uint8_t EventMarker = 0;      // 0 none, 1 or 2
  std::uint8_t Reserved = 0;
  std::int32_t Energy = 0;           // kcal

  bool operator==(const DayEntry&) const = default;

  bool HasEntry() const { return !ProfileFile.empty(); }
  bool IsHandMade() const { return ProfileFile == kDummyProfile; }
  bool IsTourEntry() const { return HasEntry() && !IsHandMade(); }
  // Training day: ZonePulse below the details-only mark.
  bool IsTrainingDay() const { return ZonePulse < kDetailsOnlyFrom; }
  bool IsDetailsOnly() const { return !IsTrainingDay(); }
};

struct YearBalanceRecord {
  std::string Magic = kYearBalanceMagic;
  std::array<DayEntry, kDayCells> Days{};

  bool operator==(const YearBalanceRecord&) const = default;
};

// Cell index of month 1..12 and day 1..31; nullopt outside.
std::optional<int> DayCell(int month, int day);

// nullopt when `bytes` is shorter than the record; longer input is read from its first bytes.
// The magic is not checked.
std::optional<YearBalanceRecord> DecodeYearBalance(std::string_view bytes);
std::string EncodeYearBalance(const YearBalanceRecord& record);

// The record of a new file: every cell empty, the magic set.
YearBalanceRecord EmptyYearBalance();

}  // namespace alt
