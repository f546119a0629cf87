#pragma once
// A firmware file's lines split into the two processors' sections and their blocks, before the
// blocks are joined into images.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace alt::firm {

enum Processor { kMainProcessor = 0, kDataProcessor = 1 };

// Address lines at or below this belong to the information memory; they open no block.
inline constexpr std::uint32_t kLastInfoAddress = 0x13FF;

struct RawBlock {
  std::uint32_t address = 0;
  std::string addressLine;  // as it stands in the file, for the history
  std::vector<std::uint8_t> bytes;
};

struct RawSection {
  std::string title;  // the last header line seen for the section
  int addressLines = 0;
  std::vector<RawBlock> blocks;
};

struct SplitFile {
  std::array<RawSection, 2> sections;  // indexed by Processor
  std::string error;                   // the history's "[ERROR]" line for a malformed line
};

// Two scans: the lines before the first line that ends a section, then the lines after it up to
// the next one (or the end). In a scan, lines before any header belong to the data processor and
// the last header seen decides which section gets the scan's blocks.
SplitFile SplitSections(const std::vector<std::string_view>& lines);

}  // namespace alt::firm
