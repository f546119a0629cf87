#pragma once
// Writes raw dumps "Connect.dat" of the three ZEL forms from a memory image and tour descriptions,
// with the right checksum, so that tests and fuzz seeds need no stored binary files and can lay
// tours out any way they like (wrapping the ring, several markers, midnight, no heart rate).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace alt {

enum class ZelForm { Text, Pro, Zel5 };
enum class LineEnd { CrLf, Cr, Lf };

// One sample word: distance in 10 m, altitude code -32..31, heart-rate nibble 0..15.
std::uint16_t ZelSample(int distance10m, int altitudeCode, int pulseNibble);

struct ZelSampleBlock {
  std::uint8_t flag = 0;           // b0; the builder sets 0xBB/0xCC for end markers
  std::uint8_t temperature = 20;   // b1, raw byte
  std::uint8_t cadence = 0;        // b2
  std::uint8_t marker = 0;         // b3: marker second, or remaining seconds in the last block
  std::array<std::uint16_t, 6> samples{};
};

struct ZelTourSpec {
  int headerBlock = 0;          // index of the header block inside the ring
  std::uint8_t kind = 0xA3;     // Pro and ZEL5: bits 0..1 the period (3 = 20 s)
  int hour = 10, minute = 0, day = 1, month = 6;
  int startAltitude = 100;
  int startPulse = 100;
  std::vector<ZelSampleBlock> blocks;  // the sample blocks
  bool endMarkers = true;       // 0xBB, 0xCC on the last two sample blocks
  bool followMarker = false;    // 0xBB on the follow block: a tour that needs no end markers
  bool highAddresses = false;   // ZEL4: both pointers written 32 KB up
  std::optional<unsigned> endPointer;   // overrides
  std::optional<unsigned> backPointer;
};

// Where a tour went, as positions in the built dump (CR LF text dumps: after CR LF became CR).
struct ZelPlacement {
  int headerPosition = 0;
  int endPosition = 0;
};

class ZelDumpBuilder {
 public:
  explicit ZelDumpBuilder(ZelForm form, int zel5RingAddress = 2048);

  ZelForm form() const { return form_; }
  int ringAddress() const { return ringAddress_; }
  int ringBlocks() const;
  int memorySize() const { return static_cast<int>(memory_.size()); }
  // Memory byte address of ring block `index` (taken modulo the ring).
  int blockAddress(int index) const;
  int positionOf(int address) const;

  void setByte(int address, unsigned value);
  void setWord(int address, unsigned value);  // little-endian, as the devices store it
  void setLong(int address, std::uint32_t value);
  unsigned byteAt(int address) const { return memory_[address]; }

  // Device codes and dates in the header blocks.
  void setZel4Device(const std::string& code, int year, int month, int day);
  void setProDevice(int year, int month, int day);
  void setZel5RingStart(int address);

  ZelPlacement addTour(const ZelTourSpec& tour);

  // Extra parameter blocks of the Pro form: 0, 7 or 8.
  void setProExtraBlocks(int count) { extraCount_ = count; }
  std::array<std::uint8_t, 16>& extraBlock(int index) { return extra_[index]; }

  void setChecksumError(int delta) { checksumDelta_ = delta; }
  std::uint16_t checksum() const;
  std::string build(LineEnd lineEnd = LineEnd::CrLf) const;

 private:
  ZelForm form_;
  int ringAddress_;
  std::vector<std::uint8_t> memory_;
  std::array<std::array<std::uint8_t, 16>, 8> extra_{};
  int extraCount_ = 0;
  int checksumDelta_ = 0;
};

}  // namespace alt
