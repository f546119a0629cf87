#pragma once
// TVelmoDirektImport: the ZEL4 family and the XT414M. Their dump is text: a line "AFRO", then
// 16384 lines of four hexadecimal digits (one memory word each, high byte first), then the
// checksum. After CR LF pairs became single CRs, word k sits at position 5 + 5k.
#include "import/zel_decoder.h"

namespace alt {

class TVelmoDirektImport : public TVelmoDirekt {
 public:
  explicit TVelmoDirektImport(const Clock& clock) : TVelmoDirekt(clock) {}
  int TourClass(const std::string& kindCode) const override;

  static constexpr int kRingStart = 765;
  static constexpr int kRingEnd = 81925;
  static constexpr int kWrapShift = 81920;  // 32 KB of addresses in positions

 protected:
  bool LoadDump() override;
  bool ReadBlockAt(int pos, ZelBlock& block) const override;
  bool ReadDeviceHeader(std::string& line0) override;
  bool Checksums(std::uint32_t& sum, unsigned& stored) const override;
  int BlockLength() const override { return 40; }
  int RingStart() const override { return kRingStart; }
  int RingEnd() const override { return kRingEnd; }
  int ScanStart() const override { return kRingStart; }
  int FollowBlocks() const override { return 2; }
  bool EndPosition(unsigned address, int& position, int& wrapOffset) const override;
  bool BackPointerMatches(unsigned address, int start, int wrapOffset) const override;
  int PeriodOf(const ZelBlock&) const override { return 20; }
  int RemainingSeconds(const ZelBlock& block) const override;
  std::uint8_t SourceCode() const override { return 2; }
  bool DecodesClass(int deviceClass) const override { return deviceClass == 1 || deviceClass == 2; }
  Date DeviceDate() const override;

 private:
  std::optional<unsigned> memoryWord(int index) const;
  unsigned headerWord(int block, int word) const { return memoryWord(block * 8 + word).value_or(0); }
  void readZel4Header(std::string& line0);
  void readXt414Header(std::string& line0);
  Date dateOr(std::optional<int> year, unsigned month, unsigned day) const;
};

}  // namespace alt
