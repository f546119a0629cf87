// The exported functions of libantlink.so over one AntLink per process, with the system clock,
// the settings file "XT2007.conf" in the user's configuration folder, and the ANT interface
// library loaded by file name.
#include <dlfcn.h>

#include <QStandardPaths>
#include <QString>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "antlink/ant_link.h"
#include "antlink/antlink.h"
#include "antlink/loaded_ant_port.h"
#include "platform/clock.h"
#include "platform/qsettings_store.h"
#include "platform/special_folders.h"

// Gives each export C linkage and default visibility, so the symbols keep their plain names and
// stay visible even when the rest of the library is built with hidden visibility.
#define ANTLINK_EXPORT extern "C" __attribute__((visibility("default")))

namespace alt::ant {
namespace {

// Finds the folder of the shared object holding this code by asking dladdr about one of its own
// functions. The result is an empty path when dladdr cannot tell.
std::filesystem::path ownFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&ownFolder), &info) && info.dli_fname) {
    return std::filesystem::absolute(info.dli_fname).parent_path();
  }
  return {};
}

std::string settingsFile() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::HomeLocation) + "/.config";
  return (folder + "/XT2007.conf").toStdString();
}

// The one state per process. antlink_use_interface writes library, port and key under the mutex,
// and theLink and the port opener read them under it.
struct Library {
  std::mutex mutex;
  SystemClock clock;
  std::unique_ptr<QSettingsStore> store;
  std::unique_ptr<AntLink> link;
  std::optional<std::string> library, port;
  std::optional<NetworkKey> key;
  AntlinkEventCallback callback = nullptr;
  std::string error;
};

Library& state() {
  // A function-local static is built on first use, and C++11 makes that construction thread-safe.
  static Library l;
  return l;
}

// Builds the one AntLink on the first call, under the mutex, and returns the same link afterwards.
// It is built again after antlink_use_interface dropped an uninitialised link.
AntLink& theLink() {
  Library& l = state();
  std::lock_guard lock(l.mutex);
  if (!l.link) {
    l.store = std::make_unique<QSettingsStore>(settingsFile());
    LinkEnvironment env;
    env.clock = &l.clock;
    env.store = l.store.get();
    env.defaultProfileDir = (SpecialFolder(SpecialFolderKind::AppData) / "XT2007" / "profile").string() + "/";
    env.pause = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    // The key is copied here, so a key set later only reaches a link built after it.
    env.networkKey = l.key;
    // Reads library and port anew under the mutex on each call, so later choices apply to the next
    // open. The order is the explicit choice, then the settings file, then "usb" and
    // libANT_Interface.so beside this library.
    env.openPort = [&l](std::string* error) -> std::unique_ptr<AntPort> {
      std::string library, port;
      {
        std::lock_guard inner(l.mutex);
        LinkSettings settings(*l.store);
        library = l.library.value_or(settings.interfaceLibrary().value_or(""));
        port = l.port.value_or(settings.port().value_or("usb"));
      }
      // With an empty ownFolder() this name is relative, and loadAntInterface refuses it as not
      // absolute.
      if (library.empty()) library = (ownFolder() / "libANT_Interface.so").string();
      return loadAntInterface(library, port, error);
    };
    l.link = std::make_unique<AntLink>(std::move(env));
  }
  return *l.link;
}

}  // namespace
}  // namespace alt::ant

using alt::ant::theLink;
using alt::ant::state;

ANTLINK_EXPORT int antlink_use_interface(const char* library, const char* port, const char* networkKey) {
  auto& l = state();
  std::optional<alt::ant::NetworkKey> key;
  if (networkKey) {
    key = alt::ant::parseNetworkKey(networkKey);
    // A malformed key is refused before the lock is taken, leaving every earlier choice unchanged.
    if (!key) return alt::ant::kStartFailed;
  }
  std::lock_guard lock(l.mutex);
  // A null argument keeps the previous choice rather than clearing it.
  if (library) l.library = library;
  if (port) l.port = port;
  if (key) l.key = key;
  // The link reads the key when it is made; make it again if it exists without devices open.
  if (l.link && !l.link->initialised()) l.link.reset();
  return alt::ant::kAccepted;
}

ANTLINK_EXPORT unsigned int antlink_last_error(char* buffer, unsigned int capacity) {
  const std::string text = theLink().lastError();
  if (buffer && capacity > 0) {
    // With a buffer, at most capacity - 1 bytes are copied and a NUL follows. The return is the
    // full length, so a caller can size a buffer. Example: a 10-character text with capacity 4
    // gives three characters and returns 10.
    const std::size_t n = std::min<std::size_t>(text.size(), capacity - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
  }
  return static_cast<unsigned int>(text.size());
}

ANTLINK_EXPORT int DLL_init(AntlinkEventCallback callback, unsigned char* exchange, unsigned int exchangeCapacity) {
  // Wrapping the C callback lets a null callback simply drop events.
  return theLink().init(
      [callback](std::uint32_t id, int event) {
        if (callback) callback(id, event);
      },
      exchange, exchangeCapacity);
}

ANTLINK_EXPORT void DLL_close(void) { theLink().close(); }
ANTLINK_EXPORT int pairing_request(void) { return theLink().pairingRequest(); }
ANTLINK_EXPORT int request_record_number(uint32_t id) { return theLink().requestRecordNumber(id); }
ANTLINK_EXPORT int request_file_header(uint32_t id, uint16_t file, unsigned char* header, unsigned int capacity) {
  return theLink().requestFileHeader(id, file, header, capacity);
}
ANTLINK_EXPORT int request_file(uint32_t id, uint16_t file) { return theLink().requestFile(id, file); }
ANTLINK_EXPORT int delete_all_file(uint32_t id) { return theLink().deleteAllFiles(id); }
ANTLINK_EXPORT int transfer_setting(uint32_t id, const unsigned char* settings, unsigned int size) {
  return theLink().transferSetting(id, settings, size);
}
ANTLINK_EXPORT int end_comm(uint32_t id) { return theLink().endComm(id); }
ANTLINK_EXPORT int file_percentage(uint32_t id) { return theLink().filePercentage(id); }
ANTLINK_EXPORT bool get_profile_path(char* buffer, unsigned int length) { return theLink().profilePath(buffer, length); }
ANTLINK_EXPORT bool change_profile_path(const char* path) { return theLink().changeProfilePath(path); }
