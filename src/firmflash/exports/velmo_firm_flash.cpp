// The firmware flasher library's exports.
#include "firmflash/exports/velmo_firm_flash.h"

#include "firmflash/flasher_texts.h"
#include "firmflash/ui/flasher_entry.h"

// extern "C" with default visibility keeps the names unmangled and visible in the dynamic symbol
// table, so the program can look them up by name.
#define FF_EXPORT extern "C" __attribute__((visibility("default")))

FF_EXPORT int GetVers() { return alt::firm::kFlasherVersion; }

// Serial-port entry: copies the arguments into a FlasherCall and leaves usb at its default.
FF_EXPORT int UpdateZel5(void* hostWindow, char* fileName, std::int32_t fileNameCapacity, std::int32_t comPort,
                         const std::int32_t* hostRect, std::int32_t language, std::int32_t baud) {
  alt::firm::FlasherCall call;
  call.hostWindow = hostWindow;
  call.fileName = fileName;
  call.fileNameCapacity = fileNameCapacity;
  call.comPort = comPort;
  call.hostRect = hostRect;
  call.language = language;
  call.baud = baud;
  return alt::firm::RunFlasher(call);
}

// USB entry: the same as the serial one, but with usb set and a description instead of a port
// number.
FF_EXPORT int UpdateZel5ViaUSB(void* hostWindow, char* fileName, std::int32_t fileNameCapacity,
                               const char* usbDescription, const std::int32_t* hostRect, std::int32_t language,
                               std::int32_t baud) {
  alt::firm::FlasherCall call;
  call.hostWindow = hostWindow;
  call.fileName = fileName;
  call.fileNameCapacity = fileNameCapacity;
  call.usb = true;
  // A null description becomes empty, which the flasher treats as "detect the adapter".
  call.usbDescription = usbDescription ? usbDescription : "";
  call.hostRect = hostRect;
  call.language = language;
  call.baud = baud;
  return alt::firm::RunFlasher(call);
}
