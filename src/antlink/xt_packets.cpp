/*
 * Builds the 8-byte packets sent to the computer: a command byte, little-endian fields, then
 * zeros. It turns the swapped-BCD file header into the host's binary record. Settings go the other
 * way: parsed from the host's packed record, encoded as BCD and split into a six-packet burst.
 */
#include "antlink/xt_packets.h"

#include <cstdlib>

#include "antlink/ant_codes.h"

namespace alt::ant {

Packet assignIdPacket(std::uint32_t deviceId) {
  Packet p{};
  p[0] = out::kAssignId;
  putLe32(&p[1], deviceId);
  return p;
}

Packet fileHeaderPacket(std::uint16_t fileNumber) {
  Packet p{};
  p[0] = out::kFileHeader;
  putLe16(&p[1], fileNumber);
  return p;
}

Packet fileRequestPacket(std::uint16_t fileNumber, std::uint16_t firstPage) {
  Packet p{};
  p[0] = out::kFileRequest;
  putLe16(&p[1], fileNumber);
  putLe16(&p[3], firstPage);
  return p;
}

// Example: 0x42 gives 2 * 10 + 4 = 24; 0xFA gives 10 * 10 + 15 = 115.
int swappedBcd(std::uint8_t byte) { return (byte & 0x0F) * 10 + (byte >> 4); }

std::array<std::uint8_t, kHostHeaderSize> hostHeaderRecord(const RawHeader& raw) {
  std::array<std::uint8_t, kHostHeaderSize> record{};
  // The first two raw bytes give the high and low two digits: 0x10 and 0x32 give 1 * 100 + 23 =
  // 123.
  putLe16(&record[0], static_cast<std::uint16_t>(swappedBcd(raw[0]) * 100 + swappedBcd(raw[1])));
  for (int i = 0; i < 5; ++i) record[2 + i] = static_cast<std::uint8_t>(swappedBcd(raw[2 + i]));
  // Record byte 7 stays zero, and the page count is copied as it arrived, not converted.
  record[8] = raw[7];
  record[9] = raw[8];
  return record;
}

std::optional<XtSettings> parseSettingsRecord(const std::uint8_t* data, std::size_t size) {
  // Longer input is accepted; only the first 34 bytes are read.
  if (!data || size < kSettingsRecordSize) return std::nullopt;
  XtSettings s;
  const std::uint8_t* p = data;
  s.raw = *p++;
  for (auto& v : s.small) v = *p++;
  for (auto& v : s.words) {
    v = le16(p);
    p += 2;
  }
  for (auto& v : s.longs) {
    v = le32(p);
    p += 4;
  }
  s.last = static_cast<std::int32_t>(le32(p));
  return s;
}

namespace {

// `digits` decimal digits of `value`, two per byte, low digits first; higher digits are dropped.
void putBcd(std::uint8_t*& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    // Example: 1234 in two bytes gives 0x34 then 0x12, while 123456 in two bytes keeps only 0x56
    // 0x34.
    const std::uint32_t two = value % 100;
    value /= 100;
    *out++ = static_cast<std::uint8_t>(((two / 10) << 4) | (two % 10));
  }
}

}  // namespace

std::array<std::uint8_t, kSettingsBcdSize> settingsBcd(const XtSettings& settings) {
  std::array<std::uint8_t, kSettingsBcdSize> bcd{};
  std::uint8_t* p = bcd.data();
  *p++ = settings.raw;
  for (std::uint8_t v : settings.small) putBcd(p, v, 1);
  for (std::uint16_t v : settings.words) putBcd(p, v, 2);
  for (std::uint32_t v : settings.longs) putBcd(p, v, 3);
  // The value is taken as long long so the magnitude of the most negative int32 does not overflow.
  const std::uint32_t magnitude = static_cast<std::uint32_t>(std::llabs(static_cast<long long>(settings.last)));
  // Five digits: the top nibble of the last byte carries the sign.
  putBcd(p, magnitude % 100000, 3);
  // Example: -12345 is written as 0x45 0x23 0x01, and the sign turns the last byte into 0x11.
  if (settings.last < 0) bcd[kSettingsBcdSize - 1] = static_cast<std::uint8_t>(bcd[kSettingsBcdSize - 1] | 0x10);
  return bcd;
}

std::array<std::uint8_t, kSettingsBurstSize> settingsBurst(const XtSettings& settings) {
  const auto bcd = settingsBcd(settings);
  std::array<std::uint8_t, kSettingsBurstSize> burst{};
  std::size_t next = 0;
  // Thirty bytes at 7 per packet fill four packets and two bytes of the fifth. The rest stays
  // zero, including all of the sixth.
  for (int packet = 0; packet < 6; ++packet) {
    burst[packet * 8] = packet < 5 ? out::kSettings : out::kSettingsLast;
    for (int i = 1; i < 8; ++i, ++next) {
      if (next < bcd.size()) burst[packet * 8 + i] = bcd[next];
    }
  }
  return burst;
}

}  // namespace alt::ant
