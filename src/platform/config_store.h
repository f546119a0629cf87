#pragma once
// The settings store: named values under a main key and its sub-keys ("Printing",
// "Users/<name>"). Names are looked up without regard to case, as the registry does.
// Texts are UTF-8. Integers are written as integers so that a registry keeps them as numbers.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace alt {

class ConfigStore {
 public:
  virtual ~ConfigStore() = default;

  // The value as text (an integer as its decimal text); nullopt when absent.
  // `key` is empty for the main key, else a sub-key path with "/" between levels.
  virtual std::optional<std::string> read(std::string_view key, std::string_view name) const = 0;
  virtual void writeText(std::string_view key, std::string_view name, const std::string& value) = 0;
  virtual void writeInt(std::string_view key, std::string_view name, int value) = 0;
  virtual void remove(std::string_view key, std::string_view name) = 0;
  // The names of the values under a key, as stored.
  virtual std::vector<std::string> names(std::string_view key) const = 0;
  // Flushes pending writes; false when the store cannot be written.
  virtual bool sync() = 0;
  // False when the stored form could not be read at all.
  virtual bool readable() const = 0;
};

// A sub-key name made from a user's name: group separators would split it into two levels.
std::string subKeyName(std::string_view name);

}  // namespace alt
