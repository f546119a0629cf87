// A database archive from any bytes: the import must not crash, must never write outside the
// user's folders, and must leave no scratch folder behind; the signature view reads it without
// writing anything.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "diary/database_archive.h"
#include "model/folder_layout.h"

namespace fs = std::filesystem;

namespace {

struct Scratch {
  fs::path root = fs::temp_directory_path() / ("altimara-archive-fuzz-" + std::to_string(::getpid()));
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
  alt::TFolders start;
  start.base = scratch.root / "base";
  const alt::TFolders folders = *alt::UserFolders(start, (scratch.root / "alp").string(), "Master");
  alt::CreateUserFolders(folders);
  const fs::path archive = scratch.root / "in.zip";
  std::ofstream(archive, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  alt::ReadArchiveSignature(archive);
  alt::TourDbStore store(folders);
  alt::ImportDatabase(store, archive, alt::Date{2024, 7, 3});

  for (const auto& entry : fs::directory_iterator(scratch.root)) {
    const std::string name = entry.path().filename().string();
    if (name != "base" && name != "alp" && name != "in.zip") std::abort();
  }
  for (const auto& entry : fs::directory_iterator(folders.data)) {
    if (entry.path().filename().string().rfind(".import", 0) == 0) std::abort();
  }
  return 0;
}
