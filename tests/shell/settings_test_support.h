/*
 * Provides the test helpers: a temporary folder removed on destruction, whole-file text write and
 * read, and a ConfigStore kept in a map. MemoryStore lowercases the group and value name into one
 * map key, so lookups ignore case as the tests expect. Each value records whether it came through
 * writeText or writeInt, and a counter tallies every write and removal. Flags let a test make sync
 * fail or the store report itself unreadable.
 */
#pragma once
// Small fixtures for the settings tests: a temporary folder, an INI store in it, and an in-memory
// store that remembers in which form each value was written.
#include <stdlib.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/config_store.h"

namespace alt::testing {

namespace fs = std::filesystem;

class TempDir {
 public:
  TempDir() {
    std::string name = (fs::temp_directory_path() / "altimara-shell-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer in place, which is why it gets name.data() and not
    // a copy.
    path_ = ::mkdtemp(name.data());
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing when removal fails.
    fs::remove_all(path_, ec);
  }
  // Copying is deleted so that only one object removes the folder.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

inline void writeText(const fs::path& file, const std::string& text) {
  // Missing parent folders are created first, so tests can write into subfolders.
  fs::create_directories(file.parent_path());
  // The temporary stream is flushed and closed at the end of the statement. Binary mode writes the
  // text byte for byte.
  std::ofstream(file, std::ios::binary) << text;
}

inline std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A ConfigStore in memory. Names are kept as written; lookups ignore case like the real stores.
class MemoryStore : public ConfigStore {
 public:
  // Records which write call stored a value, so tests can check that numbers are written as
  // integers.
  enum class Kind { Text, Int };
  struct Value {
    std::string text;
    Kind kind;
  };

  std::map<std::string, Value> values;  // "key|name" in lower case
  bool failSync = false;
  bool isReadable = true;
  // Counts writeText, writeInt and remove calls alike, including the ones a test makes during
  // setup.
  int writes = 0;

  // Joins group and name with a bar and lowercases the result. The cast to unsigned char keeps
  // tolower defined for bytes above 127.
  static std::string id(std::string_view key, std::string_view name) {
    std::string s = std::string(key) + "|" + std::string(name);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  }
  std::optional<std::string> read(std::string_view key, std::string_view name) const override {
    const auto it = values.find(id(key, name));
    if (it == values.end()) return std::nullopt;
    return it->second.text;
  }
  void writeText(std::string_view key, std::string_view name, const std::string& value) override {
    ++writes;
    values[id(key, name)] = {value, Kind::Text};
  }
  void writeInt(std::string_view key, std::string_view name, int value) override {
    ++writes;
    values[id(key, name)] = {std::to_string(value), Kind::Int};
  }
  void remove(std::string_view key, std::string_view name) override {
    ++writes;
    values.erase(id(key, name));
  }
  // Always returns an empty list, whatever group is asked for.
  std::vector<std::string> names(std::string_view) const override { return {}; }
  bool sync() override { return !failSync; }
  bool readable() const override { return isReadable; }

  // Unlike read, returns the whole Value with its Kind, or null when the name was never written or
  // was removed.
  const Value* find(std::string_view key, std::string_view name) const {
    const auto it = values.find(id(key, name));
    return it == values.end() ? nullptr : &it->second;
  }
};

}  // namespace alt::testing
