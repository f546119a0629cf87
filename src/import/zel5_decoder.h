#pragma once
// TVelmoDirektImportH5: the ZEL5. Binary dump: "AFRO", 0x03, 0x0D, 64 KB of memory, then the
// checksum as a little-endian word. The ring starts where the device header says.
#include "import/zel_decoder.h"

namespace alt {

class TVelmoDirektImportH5 : public TVelmoDirekt {
 public:
  explicit TVelmoDirektImportH5(const Clock& clock) : TVelmoDirekt(clock) {}
  int TourClass(const std::string& kindCode) const override;

  static constexpr int kDefaultRingStart = 2054;
  // The header, skipped and code blocks take memory bytes 0..1935; the ring scan starts after them.
  static constexpr int kScanStart = 6 + 1936;
  // The lowest ring start accepted: the older layout's code blocks end at memory byte 959.
  static constexpr int kLowestRingAddress = 960;

 protected:
  bool LoadDump() override;
  bool ReadBlockAt(int pos, ZelBlock& block) const override;
  bool ReadDeviceHeader(std::string& line0) override;
  bool Checksums(std::uint32_t& sum, unsigned& stored) const override;
  int BlockLength() const override { return 16; }
  int RingStart() const override { return ringStart_; }
  int RingEnd() const override { return 65542; }
  int ScanStart() const override { return kScanStart; }
  int StartPulseOf(const ZelBlock& header) const override { return header.b[14]; }
  int PulseChange(unsigned nibble) const override;
  int RemainingSeconds(const ZelBlock& block) const override { return block.b[2]; }
  void BlockTemperatures(const ZelBlock& block, const ZelBlock& next, double& t, double& u) const override;
  bool SkipsCadence(const ZelBlock& block, const ZelBlock& next) const override {
    return block.marker() == 0xCC || next.marker() == 0xCC;
  }
  bool DropsDuplicateLastTime() const override { return true; }
  bool TreatsSpeeds() const override { return true; }
  std::uint8_t SourceCode() const override { return 12; }
  bool DecodesClass(int deviceClass) const override { return deviceClass == 4; }
  Date DeviceDate() const override { return DumpDate(); }

 private:
  std::uint32_t memory32(int address) const;
  unsigned memory16(int address) const;
  unsigned memory8(int address) const;
  long long counter(int address) const;
  bool readTotals(unsigned selector);
  int ringStart_ = kDefaultRingStart;
};

}  // namespace alt
