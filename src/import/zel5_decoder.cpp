/*
 * Reads the ZEL5 binary dump. LoadDump checks its fixed size and signature, and memory8/16/32 read
 * little-endian fields at memory-relative addresses. ReadDeviceHeader takes the ring start from
 * the device header, then has readTotals fill kopf_ from one of two totals layouts, and builds the
 * device line that ScanDump lists first. Checksums, BlockTemperatures, PulseChange and TourClass
 * supply this device's readings to the shared walk in TVelmoDirekt.
 */
#include "import/zel5_decoder.h"

#include <cstring>

#include "model/time_arithmetic.h"
#include "platform/number_format.h"

namespace alt {
namespace {

// Dump bytes 0..5 hold "AFRO" and the two device bytes, so memory address a sits at dump position
// a + 6. Memory ends at 65542, and the 16-bit checksum that follows makes up the 65544 bytes
// LoadDump demands.
constexpr int kMemoryStart = 6;
constexpr int kMemorySize = 65536;
constexpr int kMemoryEnd = kMemoryStart + kMemorySize;
constexpr unsigned kCurrentLayout = 0x4F42;

// Metres become kilometres with two decimals, e.g. 12340 gives 12.34.
std::string km(long long metres) { return formatFixed(metres / 1000.0, 2); }

// Whole years: the year difference, one less while day falls before the birthday in its year.
// Invalid dates or a negative result give 0.
int ageAt(const Date& birth, const Date& day) {
  if (!isValidDate(birth) || !isValidDate(day)) return 0;
  int age = day.year - birth.year;
  if (day.month < birth.month || (day.month == birth.month && day.day < birth.day)) --age;
  return age < 0 ? 0 : age;
}

}  // namespace

bool TVelmoDirektImportH5::LoadDump() {
  const std::string_view d = Dump();
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
  // The size must match exactly; the first letter must be upper-case, the other three may be
  // either case.
  if (d.size() != 65544 || d[0] != 'A' || upper(d[1]) != 'F' || upper(d[2]) != 'R' || upper(d[3]) != 'O') {
    SetError(kDumpNotADump);
    return false;
  }
  if (d[4] != 0x03 || d[5] != 0x0D) {
    SetError(kDumpUnknownDevice);
    return false;
  }
  return true;
}

bool TVelmoDirektImportH5::ReadBlockAt(int pos, ZelBlock& block) const {
  // Blocks reaching past memory are refused, so the checksum word is never read as a block.
  if (pos < kMemoryStart || pos + 16 > kMemoryEnd || static_cast<size_t>(pos + 16) > Dump().size()) return false;
  std::memcpy(block.b.data(), Dump().data() + pos, 16);
  return true;
}

unsigned TVelmoDirektImportH5::memory8(int address) const {
  return static_cast<std::uint8_t>(Dump()[kMemoryStart + address]);
}
unsigned TVelmoDirektImportH5::memory16(int address) const {
  return LittleEndian16(reinterpret_cast<const std::uint8_t*>(Dump().data()) + kMemoryStart + address);
}
std::uint32_t TVelmoDirektImportH5::memory32(int address) const {
  return LittleEndian32(reinterpret_cast<const std::uint8_t*>(Dump().data()) + kMemoryStart + address);
}
// Read as signed and floored at 0, so an all-ones word gives 0 rather than -1.
long long TVelmoDirektImportH5::counter(int address) const {
  const auto value = static_cast<std::int32_t>(memory32(address));
  return value < 0 ? 0 : value;
}

bool TVelmoDirektImportH5::Checksums(std::uint32_t& sum, unsigned& stored) const {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(Dump().data());
  sum = 0;
  // All 32768 memory words are added into a 32-bit sum; ScanDump compares only its low 16 bits
  // with the word after memory.
  for (int at = kMemoryStart; at < kMemoryEnd; at += 2) sum += LittleEndian16(bytes + at);
  stored = LittleEndian16(bytes + kMemoryEnd);
  return true;
}

// Four-bit two's complement, not doubled as in the base: 7 gives 7, 9 gives -7.
int TVelmoDirektImportH5::PulseChange(unsigned nibble) const {
  const int v = static_cast<int>(nibble & 15);
  return v > 7 ? v - 16 : v;
}

void TVelmoDirektImportH5::BlockTemperatures(const ZelBlock& block, const ZelBlock& next, double& t, double& u) const {
  const int st = static_cast<std::int8_t>(block.b[1]);
  int su = static_cast<std::int8_t>(next.b[1]);
  // A next block marked 0xDD, a drop of more than 15, or a zero next value all hold the
  // temperature flat. For example, 20 then 3 gives u = 20.
  if (next.marker() == 0xDD) su = st;
  if (st - su > 15 || su == 0) su = st;
  t = st;
  u = su;
}

bool TVelmoDirektImportH5::ReadDeviceHeader(std::string& line0) {
  kopf_ = TKopfdatenZel{};
  TKopfdatenZel& k = kopf_;
  const unsigned ringAddress = memory16(16 + 2);
  // A ring start outside the memory past the header would make the ring empty or negative.
  if (ringAddress % 16 != 0 || ringAddress < kLowestRingAddress || ringAddress > kMemorySize - 32) return false;
  // This is kept as a dump position because RingStart() returns it; it is set before readTotals,
  // so it stays even if the totals are refused.
  ringStart_ = static_cast<int>(ringAddress) + kMemoryStart;
  // The word at memory 128 selects the totals layout.
  if (!readTotals(memory16(128))) return false;
  k.FirmwareMajor = static_cast<int>(memory16(8));
  k.FirmwareMinor = static_cast<int>(memory16(10));
  // Memory bytes 21..24 form the birth date, with byte 24 × 100 + byte 23 as the first field.
  const Date birth{static_cast<int>(memory8(16 + 8) * 100 + memory8(16 + 7)), static_cast<int>(memory8(16 + 6)),
                   static_cast<int>(memory8(16 + 5))};
  const Date today = DeviceDate();
  k.Age = ageAt(birth, today);
  k.BodyWeight = static_cast<int>(memory8(16 + 9));
  k.Sex = static_cast<int>(memory8(16 + 10));
  k.Fitness = static_cast<int>(memory8(16 + 11));
  k.HrLower1 = static_cast<int>(memory8(16 + 12));
  k.HrUpper1 = static_cast<int>(memory8(16 + 13));
  k.Year = today.year, k.Month = today.month, k.Day = today.day;
  // Semicolon-joined: the device code; time, km, climb and descent of the first totals; the device
  // date; then the same four fields for the second and third totals.
  line0 = k.DeviceCode + ';' + k.RideTime1 + ';' + k.Km1 + ';' + std::to_string(k.Climb1) + ';' +
          std::to_string(k.Descent1) + ';' + DeviceDateText(today) + ';' + k.RideTime2 + ';' + k.Km2 + ';' +
          std::to_string(k.Climb2) + ';' + std::to_string(k.Descent2) + ';' + k.RideTimeRds + ';' + k.KmRds + ';' +
          std::to_string(k.ClimbRds) + ';' + std::to_string(k.DescentRds);
  return true;
}

bool TVelmoDirektImportH5::readTotals(unsigned selector) {
  TKopfdatenZel& k = kopf_;
  const bool current = selector == kCurrentLayout;
  // In the current layout the code read is the selector itself, so the check always passes. The
  // older layout reads its code at memory 896 and also accepts 0xFFFF.
  const unsigned code = memory16(current ? 128 : 896);
  if (code != kCurrentLayout && code != 0xFFFF) return false;
  k.DeviceCode = "4F42";
  long long time1, dist1, time2, dist2, timeRds, distRds;
  if (current) {
    time1 = counter(130), dist1 = counter(134), time2 = counter(138), dist2 = counter(142);
    timeRds = counter(146), distRds = counter(150);
    k.Climb1 = counter(154), k.Descent1 = counter(158), k.Climb2 = counter(162), k.Descent2 = counter(166);
    k.ClimbRds = counter(170), k.DescentRds = counter(174);
    k.Calories = static_cast<int>(counter(202));
  } else {
    // The older layout keeps each total's time, distance, climb and descent together, with
    // calories after the first group.
    time1 = counter(900), dist1 = counter(904), k.Climb1 = counter(908), k.Descent1 = counter(912);
    k.Calories = static_cast<int>(counter(916));
    time2 = counter(920), dist2 = counter(924), k.Climb2 = counter(928), k.Descent2 = counter(932);
    timeRds = counter(936), distRds = counter(944), k.ClimbRds = counter(948), k.DescentRds = counter(952);
  }
  k.RideTime1 = SecondsToClock(time1), k.RideTime2 = SecondsToClock(time2), k.RideTimeRds = SecondsToClock(timeRds);
  k.Km1 = km(dist1), k.Km2 = km(dist2), k.KmRds = km(distRds);
  return true;
}

int TVelmoDirektImportH5::TourClass(const std::string& kindCode) const {
  // The code must be exactly two hex digits of either case; anything else gives class 0.
  const auto hi = kindCode.size() == 2 ? HexDigit(kindCode[0]) : std::nullopt;
  const auto lo = kindCode.size() == 2 ? HexDigit(kindCode[1]) : std::nullopt;
  if (!hi || !lo) return 0;
  const unsigned code = *hi * 16 + *lo;
  // Codes above 79 give 0, which keeps the index within 0..4. For example, "2A" is 42, 42 / 16 =
  // 2, so the class is 4.
  if (code > 79) return 0;
  static constexpr int kClasses[5] = {0, 1, 4, 3, 2};
  return kClasses[code / 16];
}

}  // namespace alt
