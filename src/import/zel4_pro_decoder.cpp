/*
 * Reads the binary dump of the C831 device for the TVelmoDirekt base. After a six-byte start come
 * 64 KB of raw memory, read as 16-byte blocks, then either no extra blocks or seven or eight, and
 * a four-hex-digit checksum; the dump's total size decides the count. The header comes from memory
 * blocks 16 to 19, with BCD dates and times and counters split into ten-thousands and remainder,
 * and the extra blocks then supply wheel and rider parameters. TourClass decides from bits of the
 * kind code rather than a list.
 */
#include "import/zel4_pro_decoder.h"

#include <cstring>

#include "model/time_arithmetic.h"
#include "platform/number_format.h"

namespace alt {
namespace {

constexpr int kMemoryStart = 6;
constexpr int kMemorySize = 65536;
constexpr int kMemoryEnd = kMemoryStart + kMemorySize;

bool isDumpStart(std::string_view d) {
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
  return d.size() >= 6 && d[0] == 'A' && upper(d[1]) == 'F' && upper(d[2]) == 'R' && upper(d[3]) == 'O';
}

std::string clockText(int hours, int minutes, int seconds) {
  auto two = [](int v) { return v < 10 ? "0" + std::to_string(v) : std::to_string(v); };
  return two(hours) + ':' + two(minutes) + ':' + two(seconds);
}

}  // namespace

bool TVelmoDirektImportPro::LoadDump() {
  const std::string_view d = Dump();
  // Only three sizes are accepted, and extraBlockCount tells them apart by size again.
  if (!isDumpStart(d) || (d.size() != 65547 && d.size() != 65675 && d.size() != 65691)) {
    SetError(kDumpNotADump);
    return false;
  }
  // A wrong byte 4 or a wrong byte 5 is enough: either means another device's layout.
  if (d[4] != 0x02 || d[5] != 0x0D) {
    SetError(kDumpUnknownDevice);
    return false;
  }
  return true;
}

bool TVelmoDirektImportPro::ReadBlockAt(int pos, ZelBlock& block) const {
  // A block must lie wholly inside the memory area and inside the dump.
  if (pos < kMemoryStart || pos + 16 > kMemoryEnd || static_cast<size_t>(pos + 16) > Dump().size()) return false;
  std::memcpy(block.b.data(), Dump().data() + pos, 16);
  return true;
}

int TVelmoDirektImportPro::extraBlockCount() const {
  if (Dump().size() == 65675) return 7;
  if (Dump().size() == 65691) return 8;
  return 0;
}

bool TVelmoDirektImportPro::extraBlock(int index, ZelBlock& block) const {
  // Extra blocks follow memory directly, 16 bytes each.
  const size_t at = kMemoryEnd + 16 * static_cast<size_t>(index);
  if (index >= extraBlockCount() || at + 16 > Dump().size()) return false;
  for (int k = 0; k < 16; ++k) block.b[k] = static_cast<std::uint8_t>(Dump()[at + k]);
  return true;
}

bool TVelmoDirektImportPro::Checksums(std::uint32_t& sum, unsigned& stored) const {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(Dump().data());
  sum = 0;
  // 32768 words of at most 65535, plus at most 64 extra words, stay below 2^32.
  for (int at = kMemoryStart; at < kMemoryEnd; at += 2) sum += LittleEndian16(bytes + at);
  ZelBlock extra;
  for (int i = 0; i < extraBlockCount(); ++i) {
    if (!extraBlock(i, extra)) return false;
    for (int j = 0; j < 8; ++j) sum += extra.word(j);
  }
  // The checksum text follows the last extra block, or memory itself when there are none.
  const size_t at = kMemoryEnd + 16 * static_cast<size_t>(extraBlockCount());
  if (at + 4 > Dump().size()) return false;
  const auto s = HexWord(Dump().substr(at, 4));
  if (!s) return false;
  stored = *s;
  return true;
}

void TVelmoDirektImportPro::NoteNextBlock(const ZelBlock& next, THRMGenType& header) const {
  // Only a following block with marker 0xDD carries energy; BCD that does not read gives 0.
  if (next.marker() == 0xDD) header.Energy = Bcd4(next.b[7], next.b[6]).value_or(0);
}

bool TVelmoDirektImportPro::ReadDeviceHeader(std::string& line0) {
  kopf_ = TKopfdatenZel{};
  TKopfdatenZel& k = kopf_;
  ZelBlock b16, b17, b18, b19;
  // Block n starts at 6 + 16n: block 16 at byte 262.
  auto blockAt = [&](int n, ZelBlock& b) { return ReadBlockAt(kMemoryStart + 16 * n, b); };
  if (!blockAt(16, b16) || !blockAt(17, b17) || !blockAt(18, b18) || !blockAt(19, b19)) return false;
  auto w = [](const ZelBlock& b, int byte) { return static_cast<long long>(b.b[byte] | (b.b[byte + 1] << 8)); };
  k.DeviceCode = HexByte(b16.b[1]) + HexByte(b16.b[0]);
  // Any other device code stops the header read.
  if (k.DeviceCode != "C831") return false;
  const auto year = Bcd4(b16.b[5], b16.b[4]);
  Date date = Today();
  // Day in byte 2, month in byte 3, BCD year in bytes 5 and 4; any part that does not read keeps
  // today's date.
  if (year && IsBcd(b16.b[2]) && IsBcd(b16.b[3])) date = {*year, Bcd(b16.b[3]), Bcd(b16.b[2])};
  k.Year = date.year, k.Month = date.month, k.Day = date.day;
  // Hundredths in one byte plus a split counter: byte 25, words 1 and 2345 give 0.25 + 10000 +
  // 2345 = 12345.25.
  k.Km1 = formatFixed(b16.b[6] * 0.01 + w(b17, 10) * 10000.0 + w(b17, 14), 2);
  k.Km2 = formatFixed(b16.b[8] * 0.01 + w(b17, 12) * 10000.0 + w(b18, 0), 2);
  // Ten-thousands word and remainder word: 1 and 500 give 10500.
  k.Climb1 = w(b17, 2) * 10000 + w(b16, 10);
  k.Descent1 = w(b19, 8) * 10000 + w(b19, 0);
  k.Climb2 = w(b17, 4) * 10000 + w(b16, 12);
  k.Descent2 = w(b19, 10) * 10000 + w(b19, 2);
  // Hours take two BCD bytes, the higher one counting hundreds.
  k.RideTime2 = clockText(Bcd(b18.b[6]) + 100 * Bcd(b18.b[7]), Bcd(b18.b[3]), Bcd(b18.b[2]));
  // Bike 1 keeps its minutes and seconds in the first word of block 18, as bike 2 does in the second.
  k.RideTime1 = clockText(Bcd(b18.b[4]) + 100 * Bcd(b18.b[5]), Bcd(b18.b[1]), Bcd(b18.b[0]));
  // Eight BCD digits in two halves; a half that does not read counts as 0.
  k.Calories = Bcd4(b18.b[15], b18.b[14]).value_or(0) * 10000 + Bcd4(b18.b[13], b18.b[12]).value_or(0);
  readExtraBlocks();
  line0 = k.DeviceCode + ';' + k.RideTime1 + ';' + k.Km1 + ';' + std::to_string(k.Climb1) + ';' +
          std::to_string(k.Descent1) + ';' + DeviceDateText(date) + ';' + k.RideTime2 + ';' + k.Km2 + ';' +
          std::to_string(k.Climb2) + ';' + std::to_string(k.Descent2) + ";;;";
  return true;
}

// Wheel circumferences are words (millimetres pass 255); the other parameters are single bytes.
void TVelmoDirektImportPro::readExtraBlocks() {
  TKopfdatenZel& k = kopf_;
  ZelBlock e0, e1, e2;
  // With fewer than three extra blocks the parameters keep their zeroed values.
  if (!extraBlock(0, e0) || !extraBlock(1, e1) || !extraBlock(2, e2)) return;
  k.StartAltitudeRaw = k.StartAltitude = SignedAbove60000(e0.word(0));
  k.Wheel1 = static_cast<int>(e0.word(3));
  k.Wheel2 = static_cast<int>(e0.word(4));
  k.TotalWeight = e0.b[12];
  // Bit 0x10 set gives 0, clear gives 1.
  k.Sex = (e0.b[11] & 0x10) ? 0 : 1;
  k.BodyWeight = e1.b[0];
  k.Age = e1.b[2];
  k.Fitness = e1.b[4];
  k.RestingHr = e1.b[8];
  k.HrUpper1 = e1.b[10];
  k.HrLower1 = e1.b[12];
  k.HrUpper2 = e1.b[14];
  k.HrLower2 = e2.b[0];
  k.Countdown1 = {HexByte(e2.b[3]), HexByte(e2.b[2])};
  k.Countdown2 = {HexByte(e2.b[5]), HexByte(e2.b[4])};
}

int TVelmoDirektImportPro::TourClass(const std::string& kindCode) const {
  const auto hi = kindCode.size() == 2 ? HexDigit(kindCode[0]) : std::nullopt;
  const auto lo = kindCode.size() == 2 ? HexDigit(kindCode[1]) : std::nullopt;
  // Anything but two hex digits falls to class 2.
  if (!hi || !lo) return 2;
  const unsigned code = *hi * 16 + *lo;
  const bool bit4 = code & 0x10, bit5 = code & 0x20, bit6 = code & 0x40;
  // Bit 0x20 first, then bit 0x10: "3E" has both and gives 0, "2E" lacks 0x10 and gives 1.
  if (bit5) return bit4 ? 0 : 1;
  return bit6 ? 3 : 2;
}

}  // namespace alt
