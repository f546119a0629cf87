#pragma once
// Loading a ZEL5 firmware file: the text (or its gzip-packed form) becomes one flat image per
// processor, starting on a 512-byte boundary and ending exactly at 0x10000, and every step is
// written to the flasher's history.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "firmflash/firmware_sections.h"

namespace alt::firm {

inline constexpr std::uint32_t kImageEnd = 0x10000;
inline constexpr std::uint32_t kAlignment = 512;
inline constexpr std::uint32_t kPageSize = 128;

struct FirmwareSection {
  Processor processor = kDataProcessor;
  std::string title;
  int addressLines = 0;
  int blocks = 0;
  std::uint32_t start = 0;
  std::vector<std::uint8_t> image;  // start .. 0x10000
  int pages = 0;

  const char* name() const { return processor == kMainProcessor ? "MP" : "DP"; }
};

struct FirmwareLoad {
  bool ok = false;
  std::vector<std::string> log;   // the history lines, in order
  std::string error;              // the "[ERROR]" line that ended a failed load
  // The sections that passed their checks, data processor first.
  std::vector<FirmwareSection> sections;
  int dataAddressLines = 0;       // status panel 3 shows "B:" + this while loading
  int totalPages = 0;             // then "P:" + this

  const FirmwareSection* section(Processor processor) const;
};

// `fileName` decides whether the bytes may be gzip-packed and is named in the history.
FirmwareLoad LoadFirmware(std::string_view fileName, std::string_view bytes);
// Reads the file first; a file that cannot be read or is far too large fails with its line.
FirmwareLoad LoadFirmwareFile(const std::filesystem::path& path);

// True for the extensions that may hold gzip-packed text: ".GZ", ".TGZ", ".TIHEZ", any case.
bool HasPackedExtension(std::string_view fileName);

}  // namespace alt::firm
