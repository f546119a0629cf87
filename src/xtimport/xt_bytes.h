#pragma once
// Byte access for the XT tour file. Its numbers are decimal digits in nibbles: the date and time
// bytes carry the first digit in the low nibble ("swapped"), the altitude and distance bytes in the
// high nibble (plain BCD). The record words are little-endian.
#include <cstdint>
#include <optional>

namespace alt::xt {

// 0x25 reads 25; nullopt when a nibble is no digit.
inline std::optional<int> Bcd(std::uint8_t b) {
  const int high = b >> 4, low = b & 0x0F;
  if (high > 9 || low > 9) return std::nullopt;
  return high * 10 + low;
}

// 0x52 reads 25; nullopt when a nibble is no digit.
inline std::optional<int> SwappedBcd(std::uint8_t b) {
  const int high = b >> 4, low = b & 0x0F;
  if (high > 9 || low > 9) return std::nullopt;
  return low * 10 + high;
}

inline std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

inline std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace alt::xt
