/*
 * Builds dump files of three ZelForm layouts from an in-memory image. The constructor sizes memory
 * and writes the device header. addTour writes header, sample and end blocks into a ring of
 * 16-byte blocks that wraps at the end of memory. build serialises the image with an "AFRO" prefix
 * and a checksum. Words are little-endian throughout, and addTour returns positions in build's
 * output.
 */
#include "zel_dump_builder.h"

namespace alt {
namespace {

// Packs the last two decimal digits into a byte: 47 gives 0x47, 123 gives 0x23.
unsigned bcd(int v) { return static_cast<unsigned>((v / 10) % 10 * 16 + v % 10); }

std::string hex4(unsigned w) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // The low 16 bits as four uppercase hex digits.
  return {kDigits[(w >> 12) & 15], kDigits[(w >> 8) & 15], kDigits[(w >> 4) & 15], kDigits[w & 15]};
}

}  // namespace

std::uint16_t ZelSample(int distance10m, int altitudeCode, int pulseNibble) {
  // 6 bits distance, 6 bits altitude, 4 bits pulse; inputs are masked, so a distance of 70 is
  // stored as 6.
  return static_cast<std::uint16_t>((distance10m & 63) | ((altitudeCode & 63) << 6) | ((pulseNibble & 15) << 12));
}

// Text has 32768 bytes with its ring at 304, Pro 65536 at 320; only Zel5 takes the given address,
// which setZel5RingStart also writes to word 18.
ZelDumpBuilder::ZelDumpBuilder(ZelForm form, int zel5RingAddress)
    : form_(form),
      ringAddress_(form == ZelForm::Text ? 304 : form == ZelForm::Pro ? 320 : zel5RingAddress),
      memory_(form == ZelForm::Text ? 32768 : 65536, 0) {
  if (form == ZelForm::Text) setZel4Device("B735", 2024, 8, 15);
  if (form == ZelForm::Pro) setProDevice(2024, 8, 15);
  if (form == ZelForm::Zel5) {
    setWord(128, 0x4F42);
    setZel5RingStart(zel5RingAddress);
  }
}

// Text form: (32768 - 304) / 16 = 2029 blocks.
int ZelDumpBuilder::ringBlocks() const { return (memorySize() - ringAddress_) / 16; }

int ZelDumpBuilder::blockAddress(int index) const {
  const int n = ringBlocks();
  // Indices wrap both ways: -1 gives the last block.
  return ringAddress_ + 16 * (((index % n) + n) % n);
}

int ZelDumpBuilder::positionOf(int address) const {
  // Text output spends five characters per word after a five-character start, which matches a
  // one-character line end: address 304 gives 765. Binary output sits after six prefix bytes.
  return form_ == ZelForm::Text ? address / 2 * 5 + 5 : address + 6;
}

// .at throws std::out_of_range for addresses outside memory.
void ZelDumpBuilder::setByte(int address, unsigned value) { memory_.at(address) = static_cast<std::uint8_t>(value); }

void ZelDumpBuilder::setWord(int address, unsigned value) {
  setByte(address, value & 255);
  setByte(address + 1, (value >> 8) & 255);
}

void ZelDumpBuilder::setLong(int address, std::uint32_t value) {
  setWord(address, value & 0xFFFF);
  setWord(address + 2, value >> 16);
}

// ZEL4 header: block 16 word 0 the code, block 17 words 6 and 7 year and month/day (BCD);
// the XT414M keeps its date in block 16 words 6 and 7.
void ZelDumpBuilder::setZel4Device(const std::string& code, int year, int month, int day) {
  // The code is parsed as hex: "B735" becomes 0xB735.
  setWord(256, std::stoul(code, nullptr, 16));
  const unsigned y = (bcd(year / 100) << 8) | bcd(year % 100);
  const unsigned md = (bcd(month) << 8) | bcd(day);
  if (code == "B723") {
    setWord(256 + 12, md);
    setWord(256 + 14, y);
  } else {
    setWord(272 + 12, y);
    setWord(272 + 14, md);
  }
}

void ZelDumpBuilder::setProDevice(int year, int month, int day) {
  // Date bytes in BCD: day, month, last two year digits, then the century.
  setWord(256, 0xC831);
  setByte(256 + 2, bcd(day));
  setByte(256 + 3, bcd(month));
  setByte(256 + 4, bcd(year % 100));
  setByte(256 + 5, bcd(year / 100));
}

void ZelDumpBuilder::setZel5RingStart(int address) {
  ringAddress_ = address;
  setWord(16 + 2, static_cast<unsigned>(address));
}

ZelPlacement ZelDumpBuilder::addTour(const ZelTourSpec& t) {
  const int headerAddress = blockAddress(t.headerBlock);
  const int count = static_cast<int>(t.blocks.size());
  const int endAddress = blockAddress(t.headerBlock + 1 + count);
  const unsigned shift = t.highAddresses ? 0x8000 : 0;
  // Defaults are the end and header block addresses, plus 0x8000 for highAddresses; values set in
  // the spec override them.
  const unsigned endPointer = t.endPointer.value_or(endAddress + shift);
  const unsigned backPointer = t.backPointer.value_or(headerAddress + shift);
  setByte(headerAddress, 0xAA);
  setByte(headerAddress + 1, t.kind);
  setWord(headerAddress + 2, endPointer);
  setByte(headerAddress + 4, bcd(t.minute));
  setByte(headerAddress + 5, bcd(t.hour));
  setByte(headerAddress + 6, bcd(t.day));
  setByte(headerAddress + 7, bcd(t.month));
  // Negative altitudes are stored as 16-bit two's complement: -20 gives 0xFFEC.
  setWord(headerAddress + 12, static_cast<unsigned>(t.startAltitude) & 0xFFFF);
  setWord(headerAddress + 14, static_cast<unsigned>(t.startPulse));
  for (int n = 0; n < count; ++n) {
    const ZelSampleBlock& b = t.blocks[n];
    const int a = blockAddress(t.headerBlock + 1 + n);
    std::uint8_t flag = b.flag;
    // End markers replace the flags of the last two sample blocks; with one block only 0xCC is
    // set.
    if (t.endMarkers && n == count - 2) flag = 0xBB;
    if (t.endMarkers && n == count - 1) flag = 0xCC;
    setByte(a, flag);
    setByte(a + 1, b.temperature);
    setByte(a + 2, b.cadence);
    setByte(a + 3, b.marker);
    for (int s = 0; s < 6; ++s) setWord(a + 4 + 2 * s, b.samples[s]);
  }
  // Overwrites the flag byte of the second sample block for Text and of the first otherwise.
  if (t.followMarker) setByte(blockAddress(t.headerBlock + (form_ == ZelForm::Text ? 2 : 1)), 0xBB);
  // The end block follows the samples and wraps like them.
  setByte(endAddress, 0xEE);
  setWord(endAddress + 2, backPointer);
  return {positionOf(headerAddress), positionOf(endAddress)};
}

std::uint16_t ZelDumpBuilder::checksum() const {
  std::uint32_t sum = 0;
  // All little-endian words of memory and of the extra rows, plus checksumDelta_, truncated to 16
  // bits.
  for (size_t a = 0; a < memory_.size(); a += 2) sum += memory_[a] | (memory_[a + 1] << 8);
  for (int i = 0; i < extraCount_; ++i)
    for (int j = 0; j < 16; j += 2) sum += extra_[i][j] | (extra_[i][j + 1] << 8);
  return static_cast<std::uint16_t>(sum + checksumDelta_);
}

std::string ZelDumpBuilder::build(LineEnd lineEnd) const {
  std::string out = "AFRO";
  if (form_ == ZelForm::Text) {
    const std::string sep = lineEnd == LineEnd::CrLf ? "\r\n" : lineEnd == LineEnd::Cr ? "\r" : "\n";
    out += sep;
    for (size_t a = 0; a < memory_.size(); a += 2) out += hex4(memory_[a] | (memory_[a + 1] << 8)) + sep;
    out += hex4(checksum()) + sep;
    return out;
  }
  // Binary forms: form byte 2 for Pro and 3 for Zel5, then 0x0D.
  out += form_ == ZelForm::Pro ? '\x02' : '\x03';
  out += '\x0D';
  out.append(memory_.begin(), memory_.end());
  if (form_ == ZelForm::Zel5) {
    // Zel5 ends with the checksum, low byte first.
    out += static_cast<char>(checksum() & 255);
    out += static_cast<char>(checksum() >> 8);
    return out;
  }
  for (int i = 0; i < extraCount_; ++i) out.append(extra_[i].begin(), extra_[i].end());
  out += hex4(checksum());
  // Pro output is padded with zero bytes, or cut, to a length chosen by extraCount_: with no extra
  // rows the 6 + 65536 + 4 = 65546 bytes are padded to 65547.
  const size_t size = extraCount_ == 0 ? 65547 : extraCount_ == 7 ? 65675 : 65691;
  out.resize(size, '\0');
  return out;
}

}  // namespace alt
