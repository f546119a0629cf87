#pragma once
// Byte access for the raw dumps: little-endian words, BCD bytes, hexadecimal digits. Decoders read
// through these instead of shifting inline, so each field read says what it reads.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace alt {

// One 16-byte memory block as the binary forms store it: word j is bytes 2j (low) and 2j + 1.
// The text form is brought into the same order, so that every field has one byte number.
struct ZelBlock {
  std::array<std::uint8_t, 16> b{};
  unsigned word(int j) const { return b[2 * j] | (b[2 * j + 1] << 8); }
  std::uint8_t marker() const { return b[0]; }
};

inline unsigned LittleEndian16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
inline std::uint32_t LittleEndian32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The value of one hexadecimal digit of either case, nullopt for anything else.
inline std::optional<unsigned> HexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  return std::nullopt;
}

// Four hexadecimal digits as a 16-bit word, high digit first.
inline std::optional<unsigned> HexWord(std::string_view four) {
  if (four.size() < 4) return std::nullopt;
  unsigned v = 0;
  for (int i = 0; i < 4; ++i) {
    const auto d = HexDigit(four[i]);
    if (!d) return std::nullopt;
    v = v * 16 + *d;
  }
  return v;
}

// "0A", "FF": a byte as two upper-case hexadecimal digits. For a BCD byte these are its decimal digits.
inline std::string HexByte(unsigned byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string{kDigits[(byte >> 4) & 15], kDigits[byte & 15]};
}

inline std::string HexWordText(unsigned word) { return HexByte(word >> 8) + HexByte(word & 255); }

inline bool IsBcd(unsigned byte) { return (byte >> 4) <= 9 && (byte & 15) <= 9; }
// Two decimal digits of a BCD byte; a byte with a non-decimal half still gives a number, never a fault.
inline int Bcd(unsigned byte) { return static_cast<int>((byte >> 4) * 10 + (byte & 15)); }
// Four BCD digits, `high` byte first; nullopt when one is not decimal.
inline std::optional<int> Bcd4(unsigned high, unsigned low) {
  if (!IsBcd(high) || !IsBcd(low)) return std::nullopt;
  return Bcd(high) * 100 + Bcd(low);
}

// A 16-bit field that the devices write as two's complement but compare above 60000.
inline int SignedAbove60000(unsigned word) { return word > 60000 ? static_cast<int>(word) - 65536 : static_cast<int>(word); }

}  // namespace alt
