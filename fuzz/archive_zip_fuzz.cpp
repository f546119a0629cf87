// A tour archive from any bytes, read as the archive viewer reads it: listing, grid, and the
// extraction of every member into the temporary folder. No crash, and nothing may appear
// anywhere but directly inside that folder.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "archive/archive_reader.h"
#include "archive/archive_rows.h"

namespace fs = std::filesystem;

namespace {

struct Scratch {
  fs::path root = fs::temp_directory_path() / ("altimara-zip-fuzz-" + std::to_string(::getpid()));
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Scratch scratch;
  std::error_code ec;
  fs::remove_all(scratch.root, ec);
  fs::create_directories(scratch.root / "base" / "temp");
  const fs::path archive = scratch.root / "in.zip";
  std::ofstream(archive, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  const alt::ArchiveListing listing = alt::ReadArchiveListing(archive);
  alt::ArchiveGrid grid = alt::BuildArchiveGrid(listing.members, true);
  alt::SortArchiveGrid(grid, alt::ArchiveColumn::Date, false);
  const std::size_t count = std::min<std::size_t>(listing.members.size(), 16);
  for (std::size_t i = 0; i < count; ++i) {
    if (listing.members[i].uncompressed > (std::uint64_t(1) << 22)) continue;  // keep runs short
    alt::ExtractMember(archive, i, scratch.root / "base" / "temp");
  }

  for (const auto& entry : fs::directory_iterator(scratch.root)) {
    const std::string name = entry.path().filename().string();
    if (name != "base" && name != "in.zip") std::abort();
  }
  for (const auto& entry : fs::directory_iterator(scratch.root / "base")) {
    if (entry.path().filename() != "temp") std::abort();
  }
  for (const auto& entry : fs::directory_iterator(scratch.root / "base" / "temp")) {
    if (!entry.is_regular_file()) std::abort();
  }
  return 0;
}
