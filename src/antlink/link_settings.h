#pragma once
// The link library's own settings: the download folder, the last linked computer, one pair byte
// per paired computer (named by its device id), and how the radio is reached (interface library,
// stick, network key). The network key is only ever read here and handed to the stick.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/config_store.h"

namespace alt::ant {

using NetworkKey = std::array<std::uint8_t, 8>;

class LinkSettings {
 public:
  explicit LinkSettings(ConfigStore& store) : store_(store) {}

  // Writes `defaultDir` as "profile_dir" when there is none yet.
  void ensureProfileDir(const std::string& defaultDir);
  std::string profileDir() const;
  // Stores `path` with a trailing "/" added when missing; false for an empty path or a failed write.
  bool setProfileDir(const std::string& path);

  void storeLink(std::uint32_t deviceId, std::uint8_t pairByte);
  std::optional<std::uint32_t> lastConnect() const;
  std::optional<int> pairByte(std::uint32_t deviceId) const;
  bool knowsDevice(std::uint32_t deviceId) const;

  // "network_key": 16 hexadecimal digits. nullopt when missing or malformed.
  std::optional<NetworkKey> networkKey() const;
  // "ant_library": absolute file name of the ANT interface library; "ant_port": which stick.
  std::optional<std::string> interfaceLibrary() const;
  std::optional<std::string> port() const;

 private:
  ConfigStore& store_;
};

// A network key from its 16 hexadecimal digits (blanks allowed between byte pairs).
std::optional<NetworkKey> parseNetworkKey(const std::string& text);

}  // namespace alt::ant
