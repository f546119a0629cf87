#pragma once
// TVelmoDirektImportPro: the ZEL4 Pro. Binary dump: "AFRO", 0x02, 0x0D, 64 KB of memory, then in
// the longer forms 7 or 8 extra parameter blocks, then the checksum as four ASCII hex digits.
#include "import/zel_decoder.h"

namespace alt {

class TVelmoDirektImportPro : public TVelmoDirekt {
 public:
  explicit TVelmoDirektImportPro(const Clock& clock) : TVelmoDirekt(clock) {}
  int TourClass(const std::string& kindCode) const override;

 protected:
  bool LoadDump() override;
  bool ReadBlockAt(int pos, ZelBlock& block) const override;
  bool ReadDeviceHeader(std::string& line0) override;
  bool Checksums(std::uint32_t& sum, unsigned& stored) const override;
  int BlockLength() const override { return 16; }
  int RingStart() const override { return 326; }
  int RingEnd() const override { return 65542; }
  int ScanStart() const override { return 326; }
  bool SkipsCadence(const ZelBlock& block, const ZelBlock&) const override { return block.marker() == 0xCC; }
  void NoteNextBlock(const ZelBlock& next, THRMGenType& header) const override;
  bool DropsDuplicateLastTime() const override { return true; }
  bool TreatsSpeeds() const override { return true; }
  std::uint8_t SourceCode() const override { return 11; }
  bool DecodesClass(int deviceClass) const override { return deviceClass == 3; }

 private:
  int extraBlockCount() const;
  bool extraBlock(int index, ZelBlock& block) const;
  void readExtraBlocks();
};

}  // namespace alt
