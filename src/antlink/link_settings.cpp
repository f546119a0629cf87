/*
 * Keeps link settings as keys in the root group of a ConfigStore, syncing after each write. Values
 * come back as text and are parsed here, and an empty library or port counts as unset.
 */
#include "antlink/link_settings.h"

#include <cctype>

#include "platform/number_format.h"

namespace alt::ant {

namespace {
constexpr const char* kProfileDir = "profile_dir";
constexpr const char* kLastConnect = "LastConnect";
constexpr const char* kNetworkKey = "network_key";
constexpr const char* kLibrary = "ant_library";
constexpr const char* kPort = "ant_port";

// Returns the value of one hexadecimal digit in either case, or -1.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<std::string> nonEmpty(std::optional<std::string> v) {
  if (v && v->empty()) return std::nullopt;
  return v;
}
}  // namespace

void LinkSettings::ensureProfileDir(const std::string& defaultDir) {
  // Only a missing key is filled in; an existing value stays, even an empty one.
  if (!store_.read("", kProfileDir)) {
    store_.writeText("", kProfileDir, defaultDir);
    store_.sync();
  }
}

std::string LinkSettings::profileDir() const { return store_.read("", kProfileDir).value_or(std::string()); }

bool LinkSettings::setProfileDir(const std::string& path) {
  if (path.empty()) return false;
  std::string dir = path;
  // Example: "/data/tours" is stored as "/data/tours/".
  if (dir.back() != '/') dir += '/';
  store_.writeText("", kProfileDir, dir);
  return store_.sync();
}

void LinkSettings::storeLink(std::uint32_t deviceId, std::uint8_t pairByte) {
  // The pair byte is kept under the device id in decimal, e.g. key "123456", and the id also goes
  // to LastConnect.
  store_.writeInt("", std::to_string(deviceId), pairByte);
  store_.writeInt("", kLastConnect, static_cast<int>(deviceId));
  store_.sync();
}

std::optional<std::uint32_t> LinkSettings::lastConnect() const {
  const auto v = store_.read("", kLastConnect);
  if (!v) return std::nullopt;
  const auto n = parseInteger(*v);
  // Non-numbers and values outside 0..0xFFFFFFFF are rejected rather than wrapped.
  if (!n || *n < 0 || *n > 0xFFFFFFFFLL) return std::nullopt;
  return static_cast<std::uint32_t>(*n);
}

std::optional<int> LinkSettings::pairByte(std::uint32_t deviceId) const {
  const auto v = store_.read("", std::to_string(deviceId));
  if (!v) return std::nullopt;
  return parseInt(*v);
}

bool LinkSettings::knowsDevice(std::uint32_t deviceId) const {
  return store_.read("", std::to_string(deviceId)).has_value();
}

// Separators may stand anywhere, even inside a byte pair. Each digit shifts into byte digits / 2,
// so "01:23" gives 0x01 and 0x23. A seventeenth digit or any other character fails at once, and
// fewer than 16 digits fail at the end.
std::optional<NetworkKey> parseNetworkKey(const std::string& text) {
  NetworkKey key{};
  std::size_t digits = 0;
  for (char c : text) {
    if (c == ' ' || c == ':' || c == '-') continue;
    const int d = hexDigit(c);
    if (d < 0 || digits >= 16) return std::nullopt;
    key[digits / 2] = static_cast<std::uint8_t>((key[digits / 2] << 4) | d);
    ++digits;
  }
  if (digits != 16) return std::nullopt;
  return key;
}

std::optional<NetworkKey> LinkSettings::networkKey() const {
  const auto v = store_.read("", kNetworkKey);
  if (!v) return std::nullopt;
  return parseNetworkKey(*v);
}

std::optional<std::string> LinkSettings::interfaceLibrary() const { return nonEmpty(store_.read("", kLibrary)); }
std::optional<std::string> LinkSettings::port() const { return nonEmpty(store_.read("", kPort)); }

}  // namespace alt::ant
