/*
 * Writes firmware text line by line into one string, each line followed by the chosen line end.
 * block adds an "@" address line followed by the bytes as hex pairs. PatternBytes and
 * TwoSectionFirmware produce content for it, and GzipText packs a finished text.
 */
#include "firmware_text_builder.h"

#include <zlib.h>

#include <cstdio>

namespace alt::tools {

FirmwareText& FirmwareText::line(const std::string& text) {
  text_ += text;
  text_ += eol_;
  return *this;
}

FirmwareText& FirmwareText::block(std::uint32_t address, const std::vector<std::uint8_t>& bytes, int perLine) {
  char head[16];
  // At least four uppercase hex digits: 0x1400 gives "@1400".
  std::snprintf(head, sizeof head, "@%04X", address);
  line(head);
  // perLine must be above zero, as the loop steps by it; 20 bytes at 16 per line give one line of
  // 16 pairs and one of 4.
  for (std::size_t i = 0; i < bytes.size(); i += static_cast<std::size_t>(perLine)) {
    std::string data;
    for (std::size_t k = i; k < bytes.size() && k < i + static_cast<std::size_t>(perLine); ++k) {
      char pair[4];
      std::snprintf(pair, sizeof pair, "%02X", bytes[k]);
      if (!data.empty()) data += ' ';
      data += pair;
    }
    line(data);
  }
  return *this;
}

std::vector<std::uint8_t> PatternBytes(std::size_t count, std::uint8_t seed) {
  std::vector<std::uint8_t> bytes(count);
  // i / 128 adds one per 128-byte page: byte 128 gets seed + 129 modulo 256, one more than the
  // 7-step alone.
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7 + i / 128);
  return bytes;
}

std::string TwoSectionFirmware(std::uint32_t dataStart, std::uint32_t mainStart) {
  FirmwareText f;
  // Each section runs up to 0x10000: a start of 0xC000 gives 0x4000 bytes.
  f.header("[DP ZEL5 Datenprozessor V1.05]").block(dataStart, PatternBytes(0x10000 - dataStart, 3)).end();
  f.header("[MP ZEL5 Hauptprozessor V1.05]").block(mainStart, PatternBytes(0x10000 - mainStart, 5)).end();
  return f.text();
}

std::string GzipText(const std::string& text) {
  z_stream zs{};
  // windowBits 16 + MAX_WBITS selects the gzip wrapper; level 9.
  deflateInit2(&zs, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // Sized above deflateBound so the single Z_FINISH call has room for the whole output.
  std::string out(deflateBound(&zs, text.size()) + 32, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  zs.avail_in = static_cast<uInt>(text.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

}  // namespace alt::tools
