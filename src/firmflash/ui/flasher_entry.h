#pragma once
// What the library's two update exports do: ask for the firmware file, then show the flasher
// window modally, centred on the host's window. Kept apart from the exports so that they need
// no window headers.
#include <cstdint>
#include <string>

namespace alt::firm {

struct FlasherCall {
  void* hostWindow = nullptr;       // the host's QWidget*, or null
  char* fileName = nullptr;         // in: the folder to start in; out: the chosen file
  std::int32_t fileNameCapacity = 0;
  bool usb = false;
  std::int32_t comPort = 1;         // serial: the port is "COM" + this
  std::string usbDescription;       // USB: empty to detect the adapter
  const std::int32_t* hostRect = nullptr;  // left, top, right, bottom
  std::int32_t language = 0;
  std::int32_t baud = 4800;
};

// The window's modal result (1 after Exit, 0 when closed otherwise); -1 without a window
// application, or when the chosen file name did not fit the caller's buffer.
int RunFlasher(const FlasherCall& call);

}  // namespace alt::firm
