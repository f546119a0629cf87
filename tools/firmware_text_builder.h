#pragma once
// ZEL5 firmware files written from a description, for tests, fuzz seeds and benchmarks:
//   FirmwareText f;
//   f.header("[DP Datenprozessor V1.05]").block(0xC000, bytes).end();
//   f.header("[MP Hauptprozessor V1.05]").block(0x1400, more).end("q");
//   std::string text = f.text();
#include <cstdint>
#include <string>
#include <vector>

namespace alt::tools {

class FirmwareText {
 public:
  explicit FirmwareText(std::string lineEnd = "\r\n") : eol_(std::move(lineEnd)) {}

  FirmwareText& line(const std::string& text);
  FirmwareText& header(const std::string& title) { return line(title); }
  // "@XXXX" and the bytes in lines of `perLine` pairs.
  FirmwareText& block(std::uint32_t address, const std::vector<std::uint8_t>& bytes, int perLine = 16);
  // The line that ends a section: "q" by default, "" for an empty line.
  FirmwareText& end(const std::string& text = "q") { return line(text); }
  const std::string& text() const { return text_; }

 private:
  std::string eol_;
  std::string text_;
};

// `count` bytes that differ from page to page (so a misplaced page shows).
std::vector<std::uint8_t> PatternBytes(std::size_t count, std::uint8_t seed = 1);

// A complete two-section file: the data processor from `dataStart`, the main processor from
// `mainStart`, each up to 0x10000.
std::string TwoSectionFirmware(std::uint32_t dataStart, std::uint32_t mainStart);

// gzip-packs `text` (one member).
std::string GzipText(const std::string& text);

}  // namespace alt::tools
