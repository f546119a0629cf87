/*
 * Splits a firmware file's lines into the two processors' raw sections in up to two passes, each
 * ending at an end line. Each pass gets its own Scan. The Scan collects the blocks opened by
 * address lines and the bytes of the data lines under them. Only in finish() does it hand those
 * blocks and its address-line count to the section named by the pass's last header. The first
 * malformed address or data line records its error in the SplitFile and stops all scanning.
 */
#include "firmflash/firmware_sections.h"

#include <optional>

#include "firmflash/firmware_text.h"

namespace alt::firm {
namespace {

// Builds the history line for a malformed line from the 1-based line number and at most 40
// characters of the line, with control characters shown as '?' and "..." added when the line is
// cut.
std::string formatError(std::size_t lineIndex, std::string_view line) {
  std::string excerpt;
  for (char c : line.substr(0, 40)) excerpt += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
  if (line.size() > 40) excerpt += "...";
  return "Line " + std::to_string(lineIndex + 1) + " Format-Error: " + excerpt + "   [ERROR]";
}

class Scan {
 public:
  explicit Scan(SplitFile& file) : file_(file) {}

  // False when a line that would carry image bytes is malformed (the error is in `file_`).
  bool take(std::size_t index, std::string_view line) {
    switch (ClassifyLine(line)) {
      case LineKind::MainHeader: return header(kMainProcessor, line);
      case LineKind::DataHeader: return header(kDataProcessor, line);
      case LineKind::Address: return address(index, line);
      case LineKind::Data: return data(index, line);
      case LineKind::End: return true;
    }
    return true;
  }

  // Appends rather than replaces, so two passes under the same header add up in one section; it
  // runs only for a pass that met no error.
  void finish() {
    RawSection& target = file_.sections[section_];
    target.addressLines += addressLines_;
    for (RawBlock& block : blocks_) target.blocks.push_back(std::move(block));
  }

 private:
  bool header(Processor processor, std::string_view line) {
    section_ = processor;
    file_.sections[processor].title = std::string(line);
    return true;
  }

  bool address(std::size_t index, std::string_view line) {
    // Counted before parsing, and also for information-memory addresses, which open no block.
    ++addressLines_;
    const std::optional<std::uint32_t> at = ParseAddress(line);
    if (!at) {
      file_.error = formatError(index, line);
      return false;
    }
    // Information memory is never part of an image: its data lines are dropped wherever they
    // stand, so that they cannot be appended to the block before them at a wrong address.
    inInfoMemory_ = *at <= kLastInfoAddress;
    if (!inInfoMemory_) blocks_.push_back({*at, std::string(line), {}});
    return true;
  }

  bool data(std::size_t index, std::string_view line) {
    // Data lines before any block or under an information-memory address are dropped without being
    // parsed, so a malformed line there is not an error.
    if (blocks_.empty() || inInfoMemory_) return true;
    const auto bytes = ParseDataLine(line);
    if (!bytes) {
      file_.error = formatError(index, line);
      return false;
    }
    // Consecutive data lines are concatenated onto the block of the latest address line; the
    // address does not advance per line.
    std::vector<std::uint8_t>& into = blocks_.back().bytes;
    into.insert(into.end(), bytes->begin(), bytes->end());
    return true;
  }

  SplitFile& file_;
  Processor section_ = kDataProcessor;
  int addressLines_ = 0;
  bool inInfoMemory_ = false;
  std::vector<RawBlock> blocks_;
};

// Returns lines.size() when no end line follows `from`.
std::size_t nextEnd(const std::vector<std::string_view>& lines, std::size_t from) {
  while (from < lines.size() && ClassifyLine(lines[from]) != LineKind::End) ++from;
  return from;
}

}  // namespace

SplitFile SplitSections(const std::vector<std::string_view>& lines) {
  SplitFile file;
  // Example: for "[DP", "@4400", "01 02", "q", "[MP", "@8000", "03", firstEnd is 3, secondBegin 4
  // and secondEnd 7, the line count.
  const std::size_t firstEnd = nextEnd(lines, 0);
  // With no end line the second range is empty, and its finish() adds nothing to the data
  // processor section.
  const std::size_t secondBegin = firstEnd < lines.size() ? firstEnd + 1 : lines.size();
  const std::size_t secondEnd = nextEnd(lines, secondBegin);
  for (const auto& [begin, end] : {std::pair{std::size_t{0}, firstEnd}, std::pair{secondBegin, secondEnd}}) {
    Scan scan(file);
    // An error returns before finish(), so the blocks of this pass are lost, while a completed
    // first pass stays in `file`.
    for (std::size_t i = begin; i < end; ++i)
      if (!scan.take(i, lines[i])) return file;
    scan.finish();
  }
  return file;
}

}  // namespace alt::firm
