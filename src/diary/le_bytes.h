#pragma once
// Little-endian fields of the packed diary records, read from and written into byte buffers.
// Texts stay Windows-1252 bytes as stored; a length byte is never trusted beyond its field.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace alt::le {

inline std::uint8_t u8(std::string_view in, std::size_t at) { return static_cast<std::uint8_t>(in[at]); }
inline std::uint16_t u16(std::string_view in, std::size_t at) {
  return static_cast<std::uint16_t>(u8(in, at) | (u8(in, at + 1) << 8));
}
inline std::uint32_t u32(std::string_view in, std::size_t at) {
  return u16(in, at) | (std::uint32_t(u16(in, at + 2)) << 16);
}
inline std::int32_t i32(std::string_view in, std::size_t at) { return static_cast<std::int32_t>(u32(in, at)); }
inline float f32(std::string_view in, std::size_t at) { return std::bit_cast<float>(u32(in, at)); }

// A length-prefixed string of `capacity` characters at `at`: a length byte above the capacity
// reads as the whole field, and nothing behind the field is looked at.
inline std::string text(std::string_view in, std::size_t at, std::size_t capacity) {
  const std::size_t length = std::min<std::size_t>(u8(in, at), capacity);
  return std::string(in.substr(at + 1, length));
}

// Writers put their fields into a zero-filled buffer: unused string tails and padding stay zero.
inline void put8(std::string& out, std::size_t at, std::uint8_t v) { out[at] = static_cast<char>(v); }
inline void put16(std::string& out, std::size_t at, std::uint16_t v) {
  put8(out, at, v & 0xFF);
  put8(out, at + 1, static_cast<std::uint8_t>(v >> 8));
}
inline void put32(std::string& out, std::size_t at, std::uint32_t v) {
  put16(out, at, v & 0xFFFF);
  put16(out, at + 2, static_cast<std::uint16_t>(v >> 16));
}
inline void putI32(std::string& out, std::size_t at, std::int32_t v) { put32(out, at, static_cast<std::uint32_t>(v)); }
inline void putF32(std::string& out, std::size_t at, float v) { put32(out, at, std::bit_cast<std::uint32_t>(v)); }

// Cuts the text to the field and clears the rest of the field.
inline void putText(std::string& out, std::size_t at, std::string_view bytes, std::size_t capacity) {
  const std::size_t length = std::min(bytes.size(), capacity);
  put8(out, at, static_cast<std::uint8_t>(length));
  std::memcpy(out.data() + at + 1, bytes.data(), length);
  std::memset(out.data() + at + 1 + length, 0, capacity - length);
}

}  // namespace alt::le
