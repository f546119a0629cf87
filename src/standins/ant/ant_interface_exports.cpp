// The stick over USB (libusb) or a serial device: "usb" or empty picks the first USB stick,
// anything else is the path of a tty.
#include <memory>

#include "antlink/ant_codes.h"
#include "standins/ant/ant_c_exports.h"
#include "standins/ant/serial_ant_port.h"
#include "standins/ant/tty_transport.h"
#include "standins/ant/usb_transport.h"

namespace alt::ant {

bool checkExportedPort(const std::string& port, std::string* error) {
  if (port.empty() || port == "usb" || port.front() == '/') return true;
  if (error) *error = "Unbekannter ANT-Anschluss \"" + port + "\": \"usb\" oder der Pfad eines seriellen Geräts.";
  return false;
}

std::unique_ptr<AntPort> makeExportedPort(const std::string& port, std::string* error) {
  if (!checkExportedPort(port, error)) return nullptr;
  if (port.empty() || port == "usb") return std::make_unique<SerialAntPort>(std::make_unique<UsbTransport>());
  return std::make_unique<SerialAntPort>(std::make_unique<TtyTransport>(port, kBaud));
}

}  // namespace alt::ant
