#pragma once
// One 6-byte record of an XT tour file, 20 seconds of the tour: a little-endian word with speed,
// heart rate, altitude change and marker, then cadence and temperature bytes.
#include <cstddef>
#include <cstdint>

#include "xtimport/xt_bytes.h"

namespace alt {

inline constexpr std::size_t kXTRecordSize = 6;
inline constexpr int kXTRecordSeconds = 20;

struct XTRecord {
  int speedCode = 0;           // 0.1 km/h
  int heartRate = 0;
  int altitudeChangeFeet = 0;  // since the previous record
  bool marker = false;
  int cadence = 0;
  int temperature = 0;         // °C
};

// The word 0xFFFFFFFF closes the data.
inline bool IsXTEndWord(const std::uint8_t* p) { return (p[0] & p[1] & p[2] & p[3]) == 0xFF; }

inline XTRecord DecodeXTRecord(const std::uint8_t* p) {
  const std::uint32_t word = xt::Le32(p);
  XTRecord r;
  r.speedCode = static_cast<int>(word & 0x7FF);
  r.heartRate = static_cast<int>((word >> 12) & 0xFF);
  // Sign and magnitude with the sign at 1024: 1025 is one foot down, 1024 itself stays a climb.
  const int change = static_cast<int>((word >> 20) & 0x7FF);
  r.altitudeChangeFeet = change > 1024 ? -(change - 1024) : change;
  r.marker = (word >> 31) != 0;
  r.cadence = p[4];
  r.temperature = (p[5] & 0x80) ? -(p[5] & 0x7F) : p[5];
  return r;
}

}  // namespace alt
