// Our device-reading library in place of the maker's: the four exports the program binds.
#include <cstring>
#include <string>

#include "device_read.h"
#include "port_map.h"
#include "velmo_import.h"

// C linkage and default visibility let the host look the functions up by their plain, unmangled
// names.
#define VELMO_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// A null text becomes empty, so a null port selects the USB path and a null folder is refused
// below.
std::string text(const char* s) { return s ? s : ""; }

// A missing rectangle logs as "none"; otherwise its four values left, top, right, bottom.
std::string rectText(const int32_t* r) {
  if (!r) return "none";
  return std::to_string(r[0]) + "," + std::to_string(r[1]) + "," + std::to_string(r[2]) + "," + std::to_string(r[3]);
}

// Shared by both read exports. Builds one log line from every argument and refuses an empty
// folder. Otherwise it reads through ReadDeviceMemory with its default 3000 ms gap, logs the
// outcome and maps it to 1 or 0. nzel, rect, mode and one are only logged.
int read(const char* call, const char* connectFolder, const std::string& port, int32_t nzel, const int32_t* rect,
         int32_t mode, int32_t one, int32_t kind, int32_t baud) {
  const std::string folder = text(connectFolder);
  std::string line = std::string(call) + " folder=" + folder + " port=" + port + " nzel=" + std::to_string(nzel) +
                     " rect=" + rectText(rect) + " mode=" + std::to_string(mode) + " one=" + std::to_string(one) +
                     " kind=" + std::to_string(kind) + " baud=" + std::to_string(baud);
  if (folder.empty()) {
    alt::zellink::LogCall(line + " -> 0 (no folder)");
    return 0;
  }
  // PortPath turns the port text into a device or dump path; deviceKind and baud pass through
  // unchanged.
  const auto outcome = alt::zellink::ReadDeviceMemory(alt::zellink::PortPath(port), kind, baud, folder);
  alt::zellink::LogCall(line + (outcome.ok ? " -> 1" : " -> 0 (" + outcome.error + ")"));
  return outcome.ok ? 1 : 0;
}

}  // namespace

VELMO_EXPORT int ReadVelmoDevice(void*, const char* connectFolder, const char* port, int32_t nzel,
                                 const int32_t* hostRect, int32_t mode, int32_t one, int32_t deviceKind,
                                 int32_t baud) {
  return read("ReadVelmoDevice", connectFolder, text(port), nzel, hostRect, mode, one, deviceKind, baud);
}

VELMO_EXPORT int ReadVelmoDeviceViaUSB(void*, const char* connectFolder, const char*, int32_t nzel,
                                       const int32_t* hostRect, int32_t mode, int32_t one, int32_t deviceKind,
                                       int32_t baud) {
  // The caller's port argument is ignored; "" makes PortPath choose VELMO_IMPORT_USB, then
  // VELMO_IMPORT_PORT, then /dev/ttyUSB0.
  return read("ReadVelmoDeviceViaUSB", connectFolder, "", nzel, hostRect, mode, one, deviceKind, baud);
}

// The adapters are listed afresh on each call, so this count and a later GetDeviceDescription
// index can disagree if adapters come or go in between.
VELMO_EXPORT int GetNumberOfUSBDevices() { return static_cast<int>(alt::zellink::AdapterDescriptions().size()); }

VELMO_EXPORT int GetDeviceDescription(int32_t index, char* buffer) {
  if (!buffer) return 0;
  const auto adapters = alt::zellink::AdapterDescriptions();
  if (index < 0 || index >= static_cast<int32_t>(adapters.size())) return 0;
  const std::string& d = adapters[static_cast<std::size_t>(index)];
  // At most 255 characters are copied so the zero still fits the 256-byte buffer; a 300-character
  // description copies 255 and puts the zero at buffer[255].
  const std::size_t n = std::min<std::size_t>(d.size(), VELMO_DESCRIPTION_SIZE - 1);
  std::memcpy(buffer, d.data(), n);
  buffer[n] = '\0';
  return 1;
}
