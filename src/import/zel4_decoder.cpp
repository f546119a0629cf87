/*
 * Reads the text dump of the ZEL4 family and the XT414M for the TVelmoDirekt base: it checks and
 * normalises the dump, fetches memory words from their fixed text positions, and builds 16-byte
 * blocks, checksums and header fields from them. A word k sits at position 5 + 5k, so every
 * address and block position here goes through that layout. The device header comes from words of
 * blocks 16 to 18: code B723 takes the XT414 layout, every other code the ZEL4 one, and an unknown
 * device class is treated as B715.
 */
#include "import/zel4_decoder.h"

#include <cmath>

#include "model/rounding.h"

namespace alt {
namespace {

// Position of word 0, just past the four letters and their line end.
constexpr int kFirstWord = 5;
constexpr int kWordCount = 16384;
// Only a CR LF dump of exactly this size is collapsed to single CRs; others are read as they
// stand.
constexpr int kNormalisedCrLfSize = 98316;

// The position of a memory byte address; odd addresses fall between two words.
std::optional<int> positionOf(unsigned address) {
  // Each word covers two byte addresses: address 0x10 is word 8, at 8 · 5 + 5 = 45.
  if (address % 2 != 0) return std::nullopt;
  return static_cast<int>(address / 2) * 5 + kFirstWord;
}

std::string joined(std::initializer_list<unsigned> bytes) {
  std::string text;
  // Each value is cut to its low byte before HexByte, so a whole word passed in yields only its
  // low byte's text.
  for (unsigned b : bytes) text += (text.empty() ? "" : ":") + HexByte(b & 255);
  return text;
}

}  // namespace

bool TVelmoDirektImport::LoadDump() {
  const std::string_view d = Dump();
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
  // Only the 'A' must be upper case; the next three letters match either case. The size test comes
  // first so d[4] and d[5] exist.
  if (d.size() < 6 || d[0] != 'A' || upper(d[1]) != 'F' || upper(d[2]) != 'R' || upper(d[3]) != 'O') {
    SetError(kDumpNotADump);
    return false;
  }
  if (d[4] == '\r' && d[5] == '\n' && d.size() == kNormalisedCrLfSize) {
    std::string single;
    single.reserve(d.size());
    for (size_t i = 0; i < d.size(); ++i)
      if (!(d[i] == '\n' && i > 0 && d[i - 1] == '\r')) single += d[i];
    ReplaceDump(std::move(single));
  }
  // Every word and the four checksum digits must be there before anything is read.
  if (Dump().size() < static_cast<size_t>(kRingEnd + 4)) {
    SetError(kDumpNotADump);
    return false;
  }
  return true;
}

std::optional<unsigned> TVelmoDirektImport::memoryWord(int index) const {
  // Out-of-range indices and text too short for the word both give nullopt, which headerWord turns
  // into 0.
  if (index < 0 || index >= kWordCount) return std::nullopt;
  const size_t at = kFirstWord + 5 * static_cast<size_t>(index);
  if (at + 4 > Dump().size()) return std::nullopt;
  return HexWord(Dump().substr(at, 4));
}

bool TVelmoDirektImport::ReadBlockAt(int pos, ZelBlock& block) const {
  // A position must fall on the start of a word.
  if (pos < kFirstWord || (pos - kFirstWord) % 5 != 0) return false;
  const int first = (pos - kFirstWord) / 5;
  for (int j = 0; j < 8; ++j) {
    const auto w = memoryWord(first + j);
    if (!w) return false;
    // Low byte first: word 0x1234 gives b[2j] = 0x34 and b[2j+1] = 0x12.
    block.b[2 * j] = static_cast<std::uint8_t>(*w & 255);
    block.b[2 * j + 1] = static_cast<std::uint8_t>(*w >> 8);
  }
  return true;
}

bool TVelmoDirektImport::Checksums(std::uint32_t& sum, unsigned& stored) const {
  sum = 0;
  for (int k = 0; k < kWordCount; ++k) {
    const auto w = memoryWord(k);
    if (!w) return false;
    // 16384 words of at most 65535 sum to about 1.07e9, within uint32.
    sum += *w;
  }
  const auto s = HexWord(Dump().substr(kRingEnd, 4));
  if (!s) return false;
  stored = *s;
  return true;
}

// An address past 32 KB is a wrapped one: both pointers of such a tour carry the same shift.
bool TVelmoDirektImport::EndPosition(unsigned address, int& position, int& wrapOffset) const {
  const auto p = positionOf(address);
  if (!p) return false;
  position = *p;
  wrapOffset = 0;
  // 81920 positions are 16384 words, 32 KB of addresses: address 0x8200 lands at 83205 and shifts
  // to 1285, where 0x0200 also lies.
  if (position >= kRingEnd + 6) {
    position -= kWrapShift;
    wrapOffset = kWrapShift;
  }
  return InRingAligned(position);
}

bool TVelmoDirektImport::BackPointerMatches(unsigned address, int start, int wrapOffset) const {
  const auto p = positionOf(address);
  if (!p) return false;
  // A negative shift means the tour's shift is not known, so either position is accepted.
  if (wrapOffset < 0) return *p == start || *p == start + kWrapShift;
  return *p - wrapOffset == start;
}

int TVelmoDirektImport::RemainingSeconds(const ZelBlock& block) const {
  // B715 keeps the remaining seconds in byte 2, the others in byte 3.
  return kopf_.DeviceCode == "B715" ? block.b[2] : block.b[3];
}

Date TVelmoDirektImport::DeviceDate() const {
  // B715 gives no date; the tour gets the last day of the dump's year.
  if (kopf_.DeviceCode == "B715") return {DumpDate().year, 12, 31};
  return {kopf_.Year, kopf_.Month, kopf_.Day};
}

Date TVelmoDirektImport::dateOr(std::optional<int> year, unsigned month, unsigned day) const {
  // An unreadable year or a month or day that is not BCD falls back to today.
  if (!year || !IsBcd(month) || !IsBcd(day)) return Today();
  return {*year, Bcd(month), Bcd(day)};
}

bool TVelmoDirektImport::ReadDeviceHeader(std::string& line0) {
  kopf_ = TKopfdatenZel{};
  std::string code = HexWordText(headerWord(16, 0));
  const int cls = DeviceClassOfCode(code);
  // Any code whose device class is neither 1 nor 2 is read as B715, so the ZEL4 layout applies.
  if (cls != 1 && cls != 2) code = "B715";
  kopf_.DeviceCode = code;
  kopf_.Wheel1 = static_cast<int>(headerWord(16, 1));
  kopf_.StartAltitudeRaw = SignedAbove60000(headerWord(16, 3));
  kopf_.StartAltitude = kopf_.StartAltitudeRaw;
  // B723 uses the XT414 header layout; every other code uses the ZEL4 one.
  if (code == "B723") readXt414Header(line0);
  else readZel4Header(line0);
  return true;
}

void TVelmoDirektImport::readXt414Header(std::string& line0) {
  TKopfdatenZel& k = kopf_;
  k.Wheel2 = static_cast<int>(headerWord(16, 2));
  k.TotalWeight = static_cast<int>(headerWord(16, 4));
  const unsigned md = headerWord(16, 6), y = headerWord(16, 7);
  const Date date = dateOr(Bcd4(y >> 8, y & 255), md >> 8, md & 255);
  k.Year = date.year, k.Month = date.month, k.Day = date.day;
  k.Climb1 = headerWord(17, 4);
  k.Climb2 = headerWord(17, 5);
  k.Km1 = std::to_string(headerWord(18, 2));
  k.Km2 = std::to_string(headerWord(18, 3));
  const unsigned w4 = headerWord(18, 4), w5 = headerWord(18, 5), w6 = headerWord(18, 6), w7 = headerWord(18, 7);
  // Ride times are built from high bytes of two words and the low byte of one, joined with ':'.
  k.RideTime1 = joined({w6 >> 8, w4 >> 8, w4});
  k.RideTime2 = joined({w7 >> 8, w5 >> 8, w5});
  // Semicolon-separated summary line; the descent field of bike 1 is fixed at 0.
  line0 = k.DeviceCode + ';' + k.RideTime1 + ';' + k.Km1 + ';' + std::to_string(k.Climb1) + ";0;" +
          DeviceDateText(date) + ';' + k.RideTime2 + ';' + k.Km2 + ';' + std::to_string(k.Climb2) + ";;;;";
}

void TVelmoDirektImport::readZel4Header(std::string& line0) {
  TKopfdatenZel& k = kopf_;
  k.TotalWeight = static_cast<int>(headerWord(16, 2));
  // "B734" counts its altitude in tens of feet.
  if (k.DeviceCode == "B734") k.StartAltitude = static_cast<int>(RoundHalfEven(k.StartAltitudeRaw * 3.048));
  k.HrUpper1 = static_cast<int>(headerWord(16, 4));
  k.HrLower1 = static_cast<int>(headerWord(16, 5));
  k.HrUpper2 = static_cast<int>(headerWord(16, 6));
  k.HrLower2 = static_cast<int>(headerWord(16, 7));
  const unsigned c1 = headerWord(17, 0), c2 = headerWord(17, 1);
  // Each countdown is two hex texts, high byte first.
  k.Countdown1 = {HexByte(c1 >> 8), HexByte(c1 & 255)};
  k.Countdown2 = {HexByte(c2 >> 8), HexByte(c2 & 255)};
  k.Odometer = headerWord(17, 4);
  k.TotalClimb = headerWord(18, 0);
  k.TotalDescent = headerWord(18, 1);
  Date date;
  if (k.DeviceCode == "B715") {
    k.RideTime1 = "00:00";
    date = DeviceDate();
  } else {
    const unsigned y = headerWord(17, 6), md = headerWord(17, 7);
    date = dateOr(Bcd4(y >> 8, y & 255), md >> 8, md & 255);
    const unsigned w3 = headerWord(18, 3), w4 = headerWord(18, 4);
    // With a zero low byte the hours are the high byte's hex text; otherwise the low byte leads
    // and the pair is read as four BCD digits when valid, else kept as hex text.
    std::string hours = (w3 & 255) == 0 ? HexByte(w3 >> 8) : HexByte(w3 & 255) + HexByte(w3 >> 8);
    if ((w3 & 255) != 0) {
      if (const auto value = Bcd4(w3 & 255, w3 >> 8)) hours = std::to_string(*value);
    }
    // Minutes are the hex text of the low byte of the next word.
    k.RideTime1 = hours + ':' + HexByte(w4 & 255);
  }
  k.Year = date.year, k.Month = date.month, k.Day = date.day;
  line0 = k.DeviceCode + ';' + k.RideTime1 + ';' + std::to_string(k.Odometer) + ';' + std::to_string(k.TotalClimb) +
          ';' + std::to_string(k.TotalDescent) + ';' + DeviceDateText(date) + ";;0;0;;;;";
}

int TVelmoDirektImport::TourClass(const std::string& code) const {
  // Codes outside all three lists fall to class 2.
  for (const char* c : {"A1", "61", "E1", "27", "67", "3E", "FE", "B1"})
    if (code == c) return 0;
  if (code == "2E" || code == "EE") return 1;
  if (code == "91" || code == "17") return 3;
  return 2;
}

}  // namespace alt
