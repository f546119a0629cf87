/*
 * Loads a firmware text file, gzip-packed or plain, into per-processor memory images with a
 * line-by-line log. LoadFirmware either unpacks or checks the size limit, then Loader::run splits
 * the text into sections. For each section that has address lines, assemble joins the blocks with
 * 0xFF gaps and pads the start and end to kAlignment. It then checks that the image ends exactly
 * at kImageEnd. The first failure records `error` and stops, and `ok` is set only after every
 * present section passed.
 */
#include "firmflash/firmware_image.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "firmflash/firmware_text.h"
#include "firmflash/gzip_inflate.h"
#include "firmflash/hex_text.h"

namespace alt::firm {
namespace {

const std::string kOk = "   [OK]";
const std::string kError = "   [ERROR]";

// Writes into the caller's FirmwareLoad. fail puts a line both in `error` and in the log, so the
// last failure is what `error` holds.
class Loader {
 public:
  explicit Loader(FirmwareLoad& result) : r_(result) {}

  void log(std::string line) { r_.log.push_back(std::move(line)); }
  void fail(std::string line) {
    r_.error = line;
    log(std::move(line));
  }

  void run(std::string_view fileName, std::string_view text) {
    log("Read File: " + std::string(fileName) + kOk);
    const std::vector<std::string_view> lines = SplitLines(text);
    SplitFile split = SplitSections(lines);
    // A splitting error stops before any section is assembled.
    if (!split.error.empty()) return fail(split.error);
    RawSection& data = split.sections[kDataProcessor];
    RawSection& main = split.sections[kMainProcessor];
    if (data.addressLines == 0 && main.addressLines == 0)
      return fail("Firmware file contains no datablocks!" + kError);
    r_.dataAddressLines = data.addressLines;
    // The data processor goes first, so a failure there leaves the main processor unassembled.
    for (Processor p : {kDataProcessor, kMainProcessor}) {
      RawSection& raw = split.sections[p];
      if (raw.addressLines == 0) continue;
      // assemble has already logged the failure.
      if (!assemble(p, raw)) return;
    }
    r_.ok = true;
    log("--- End Loading Firmware ---");
    log("");
  }

 private:
  bool assemble(Processor processor, RawSection& raw) {
    log("");
    log(raw.title);
    FirmwareSection s;
    s.processor = processor;
    s.title = raw.title;
    s.addressLines = raw.addressLines;
    s.blocks = static_cast<int>(raw.blocks.size());
    if (!join(raw, s)) return false;
    align(s);
    if (!check(s)) return false;
    // The page count assumes the aligned image is a multiple of kPageSize; totalPages sums over
    // all sections.
    s.pages = static_cast<int>(s.image.size() / kPageSize);
    r_.totalPages += s.pages;
    r_.sections.push_back(std::move(s));
    return true;
  }

  // Blocks follow each other in the file; the space between two is filled with 0xFF. A block
  // that starts below the end of the one before it would land at a wrong address, so it is refused.
  bool join(RawSection& raw, FirmwareSection& s) {
    std::uint32_t end = 0;
    for (std::size_t i = 0; i < raw.blocks.size(); ++i) {
      RawBlock& block = raw.blocks[i];
      if (i == 0) {
        s.start = block.address;
      } else if (block.address < end) {
        fail("Block Order/Overlap-Error: " + block.addressLine + kError);
        return false;
      } else {
        // Example: a block at 0x100 with 0x20 bytes, then one at 0x140, gets 0x20 bytes of 0xFF
        // between them.
        s.image.insert(s.image.end(), block.address - end, 0xFF);
      }
      s.image.insert(s.image.end(), block.bytes.begin(), block.bytes.end());
      end = block.address + static_cast<std::uint32_t>(block.bytes.size());
      log("Read Block: " + block.addressLine + kOk);
    }
    return true;
  }

  void align(FirmwareSection& s) {
    // Pads the front with lead bytes and lowers the start by the same amount, so every byte keeps
    // its address.
    if (const std::uint32_t lead = s.start % kAlignment; lead != 0) {
      s.image.insert(s.image.begin(), lead, 0xFF);
      s.start -= lead;
      log("Aligned StartAdress to: 0x" + Hex4(s.start) + kOk);
    }
    // Pads the end up to the next multiple of kAlignment.
    if (const std::size_t tail = (s.start + s.image.size()) % kAlignment; tail != 0) {
      s.image.insert(s.image.end(), kAlignment - tail, 0xFF);
      log("Aligned EndAdress" + kOk);
    }
  }

  bool check(const FirmwareSection& s) {
    const std::size_t end = s.start + s.image.size();
    if (s.start % kAlignment != 0) {
      fail("StartAdress/512-Error: " + Hex4(s.start) + kError);
      return false;
    }
    if (s.image.size() % kAlignment != 0) {
      fail("Data Range/512-Error: " + Hex4(s.image.size()) + kError);
      return false;
    }
    // The image must end exactly at kImageEnd and must not be empty.
    if (end != kImageEnd || s.image.empty()) {
      fail("Datas Range: 0x" + Hex4(end) + kError);
      return false;
    }
    log("Data Range: 0x" + Hex4(end) + kOk);
    return true;
  }

  FirmwareLoad& r_;
};

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

const FirmwareSection* FirmwareLoad::section(Processor processor) const {
  for (const FirmwareSection& s : sections)
    if (s.processor == processor) return &s;
  return nullptr;
}

// The name must be longer than the extension and matches in any case: "a.gz" matches but ".gz"
// alone does not.
bool HasPackedExtension(std::string_view fileName) {
  const std::string name = upper(fileName);
  for (std::string_view ext : {".GZ", ".TGZ", ".TIHEZ"})
    if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0) return true;
  return false;
}

FirmwareLoad LoadFirmware(std::string_view fileName, std::string_view bytes) {
  FirmwareLoad result;
  Loader loader(result);
  loader.log("--- Start Loading Firmware ---");
  // Unpacks only when both the name and the content say gzip. A packed name with plain content is
  // read as text, under the size limit.
  if (HasPackedExtension(fileName) && LooksLikeGzip(bytes)) {
    const Inflated inflated = InflateGzip(bytes);
    if (!inflated.text) {
      loader.fail("Read File: " + std::string(fileName) + " (" + inflated.problem + ")" + kError);
      return result;
    }
    loader.run(fileName, *inflated.text);
    return result;
  }
  if (bytes.size() > kMaxFirmwareText) {
    loader.fail("Read File: " + std::string(fileName) + " (file larger than 4 MB)" + kError);
    return result;
  }
  loader.run(fileName, bytes);
  return result;
}

FirmwareLoad LoadFirmwareFile(const std::filesystem::path& path) {
  const std::string name = path.string();
  std::ifstream in(path, std::ios::binary);
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // The size is checked before reading. A failed open or size query is reported as unreadable,
  // anything else as too large.
  if (!in || ec || size > kMaxFirmwareText) {
    FirmwareLoad result;
    result.log.push_back("--- Start Loading Firmware ---");
    result.error = "Read File: " + name + (ec || !in ? " (cannot be read)" : " (file larger than 4 MB)") + kError;
    result.log.push_back(result.error);
    return result;
  }
  // Reads the whole file into memory in binary mode.
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return LoadFirmware(name, bytes);
}

}  // namespace alt::firm
