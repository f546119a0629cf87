/*
 * Produces the bytes of an XT tour file from a spec: a header of two clocks, BCD altitude, mode,
 * record count and BCD distance, followed by six-byte records and an optional end mark of 0xFF
 * bytes. The layout matches what DecodeXTHeader reads: start clock at byte 0, altitude at bytes 7
 * to 9, mode at 12, count at 13 and 14, end clock at 15, and distance at 22 to 24.
 */
#include "xtimport/xt_tour_builder.h"

#include <cstdint>
#include <cstdlib>

namespace alt {
namespace {

// Only the last two decimal digits are kept: 47 gives 0x47 here and 0x74 in swappedBcd, which puts
// the units in the high nibble.
char bcd(int n) { return static_cast<char>(((n / 10 % 10) << 4) | (n % 10)); }
char swappedBcd(int n) { return static_cast<char>(((n % 10) << 4) | (n / 10 % 10)); }

void appendClock(std::string& out, const XTClock& c) {
  // The clock takes seven bytes: the year as two digit pairs (2007 as 0x02 and 0x70), then month,
  // day, hour, minute and second.
  out += swappedBcd(c.year / 100);
  out += swappedBcd(c.year % 100);
  for (int v : {c.month, c.day, c.hour, c.minute, c.second}) out += swappedBcd(v);
}

}  // namespace

std::string EncodeXTRecord(const XTRecord& r) {
  // A negative change sets bit 10 (1024) above its magnitude, so −5 feet becomes 1029, 0x405.
  const std::uint32_t change = r.altitudeChangeFeet < 0 ? 1024u + static_cast<std::uint32_t>(-r.altitudeChangeFeet)
                                                        : static_cast<std::uint32_t>(r.altitudeChangeFeet);
  // The speed code goes in bits 0–10, heart rate in 12–19, altitude change in 20–30 and the marker
  // in bit 31; the word is written least significant byte first, followed by cadence and then
  // temperature with 0x80 as its sign (−3 °C is 0x83).
  const std::uint32_t word = (static_cast<std::uint32_t>(r.speedCode) & 0x7FF) |
                             ((static_cast<std::uint32_t>(r.heartRate) & 0xFF) << 12) | ((change & 0x7FF) << 20) |
                             (r.marker ? 0x80000000u : 0u);
  std::string out;
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((word >> shift) & 0xFF);
  out += static_cast<char>(r.cadence & 0xFF);
  out += static_cast<char>(r.temperature < 0 ? 0x80 | (-r.temperature & 0x7F) : r.temperature & 0x7F);
  return out;
}

std::string BuildXTTourFile(const XTTourFileSpec& spec) {
  std::string out;
  out.reserve(kXTHeaderSize + (spec.records.size() + 1) * kXTRecordSize);
  appendClock(out, spec.start);
  const int altitude = spec.altitudeDigits % 1000000;
  // The altitude digits go least significant pair first, so 12345 is stored as 0x45, 0x23, 0x01.
  out += bcd(altitude % 100);  // byte 7: the last two digits
  out += bcd(altitude / 100 % 100);
  out += bcd(altitude / 10000);
  out += '\0';
  out += '\0';
  out += static_cast<char>(spec.mode & 0x0F);
  out += static_cast<char>(spec.count & 0xFF);
  out += static_cast<char>((spec.count >> 8) & 0xFF);
  appendClock(out, spec.end);
  const int distance = spec.distance100 % 1000000;
  out += bcd(distance % 100);  // byte 22: the decimals
  out += bcd(distance / 100 % 100);
  out += bcd(distance / 10000);
  out += '\0';
  for (const XTRecord& r : spec.records) out += EncodeXTRecord(r);
  if (spec.endMark) out.append(kXTRecordSize, static_cast<char>(0xFF));
  return out;
}

}  // namespace alt
