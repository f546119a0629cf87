#pragma once
// Reading and writing the ZIP archives of the tour database: entries named by plain file names
// (Windows-1252 bytes as the archives of other systems carry them, UTF-8 where the archive says
// so), read whole into memory with a limit, written stored or deflated.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace alt {

struct ZipEntryInfo {
  std::string name;  // UTF-8
  std::uint64_t size = 0;
  bool encrypted = false;
};

class ZipReader {
 public:
  ~ZipReader();
  static std::unique_ptr<ZipReader> Open(const std::filesystem::path& archive);

  // Every entry in archive order; nullopt when the directory cannot be read.
  std::optional<std::vector<ZipEntryInfo>> Entries();
  // The bytes of an entry, whole and checked; nullopt when it cannot be read or is larger than
  // `limit`.
  std::optional<std::string> Read(const std::string& name, std::uint64_t limit);

  struct State;

 private:
  explicit ZipReader(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

struct ZipMember {
  std::string name;              // UTF-8, a plain file name
  std::filesystem::path source;  // a file, or
  std::string bytes;             // the contents when there is no file
  bool store = false;            // packed already (profiles, pictures): stored as they are
};

// Writes the archive to a temporary file beside `archive` and renames it over the target once it
// has been read back whole. `cancel` is asked before each member. False with `error` set on failure
// or cancel; the target is then untouched.
bool WriteZip(const std::filesystem::path& archive, const std::vector<ZipMember>& members, std::string& error,
              const std::function<bool(int index)>& cancel = {});

}  // namespace alt
