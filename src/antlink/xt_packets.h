#pragma once
// The 8-byte packets of the XT protocol: what the program sends and what it makes of the
// computer's file header and settings.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace alt::ant {

using Packet = std::array<std::uint8_t, 8>;

inline std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
inline std::uint32_t le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline void putLe16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void putLe32(std::uint8_t* p, std::uint32_t v) {
  putLe16(p, static_cast<std::uint16_t>(v));
  putLe16(p + 2, static_cast<std::uint16_t>(v >> 16));
}

Packet assignIdPacket(std::uint32_t deviceId);
Packet fileHeaderPacket(std::uint16_t fileNumber);
Packet fileRequestPacket(std::uint16_t fileNumber, std::uint16_t firstPage);

// The record the host gets at event 4: year (16 bit), month, day, hour, minute, second, one
// unused byte, then at byte 8 the 16-bit page count.
constexpr std::size_t kHostHeaderSize = 10;
using RawHeader = std::array<std::uint8_t, 14>;
std::array<std::uint8_t, kHostHeaderSize> hostHeaderRecord(const RawHeader& raw);

// Two decimal digits of a swapped-BCD byte (first digit in the low nibble). Nibbles above 9 are
// taken at face value, so a damaged byte gives a number the host can recognise as impossible.
int swappedBcd(std::uint8_t byte);

// The computer's settings as the host passes them to `transfer_setting`: packed little-endian,
// one raw byte, five small numbers, six 16-bit and three 32-bit counters, one signed value.
struct XtSettings {
  std::uint8_t raw = 0;
  std::array<std::uint8_t, 5> small{};
  std::array<std::uint16_t, 6> words{};
  std::array<std::uint32_t, 3> longs{};
  std::int32_t last = 0;
};
constexpr std::size_t kSettingsRecordSize = 1 + 5 + 6 * 2 + 3 * 4 + 4;
std::optional<XtSettings> parseSettingsRecord(const std::uint8_t* data, std::size_t size);

constexpr std::size_t kSettingsBcdSize = 30;
constexpr std::size_t kSettingsBurstSize = 48;
std::array<std::uint8_t, kSettingsBcdSize> settingsBcd(const XtSettings& settings);
// Six packets: five of 0x05 and seven settings bytes, a last one of 0x45; the 30 settings bytes
// are followed by zeros.
std::array<std::uint8_t, kSettingsBurstSize> settingsBurst(const XtSettings& settings);

}  // namespace alt::ant
