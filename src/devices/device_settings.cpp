/*
 * Reads the port, the device family and the connect-folder settings from TOptions. It also creates
 * the connect folder when a command needs it, telling the user through the Prompter when that
 * fails.
 */
#include "devices/device_settings.h"

#include "platform/number_format.h"
#include "platform/prompter.h"

namespace alt {

namespace fs = std::filesystem;

PortChoice PortChoiceOf(const std::string& com) {
  PortChoice c;
  // compare on a shorter string compares the whole string without throwing, so "USB2" is USB while
  // "US" is not.
  if (com.compare(0, 3, "USB") == 0) {
    c.usb = true;
    return c;
  }
  // "COM12" gives 12; "COM", "COM0" or letters after the prefix give 1.
  const auto n = com.size() > 3 ? parseInt(std::string_view(com).substr(3)) : std::nullopt;
  c.number = n && *n > 0 ? *n : 1;
  return c;
}

std::optional<DeviceFamily> FamilyOfHMode(int hMode) {
  switch (hMode) {
    case 0: return DeviceFamily::Zel5;
    case 1: return DeviceFamily::Zel4;
    case 2: return DeviceFamily::XT;
    default: return std::nullopt;
  }
}

DeviceFamily FamilyOfCDev(int cDev) {
  if (cDev == 0) return DeviceFamily::Zel4;
  if (cDev == 1) return DeviceFamily::Zel5;
  return DeviceFamily::XT;
}

int CDevOf(DeviceFamily family) {
  switch (family) {
    case DeviceFamily::Zel4: return 0;
    case DeviceFamily::Zel5: return 1;
    case DeviceFamily::XT: return 2;
  }
  // Reached only for a value outside the enumerators; it maps to 2, like XT.
  return 2;
}

fs::path ConnectFolder(const TOptions& options) { return options.folders.personal / "Connect"; }

bool EnsureConnectFolder(const TOptions& options, Prompter& prompter) {
  const fs::path folder = ConnectFolder(options);
  std::error_code ec;
  // An existing directory is accepted as it is; create_directory makes only the last level.
  if (fs::is_directory(folder, ec)) return true;
  // A false return without an error code is reported with the "Datei vorhanden" text.
  if (fs::create_directory(folder, ec) && !ec) return true;
  prompter.error("Der Ordner " + folder.string() + " kann nicht angelegt werden: " +
                 (ec ? ec.message() : std::string("Datei vorhanden")));
  return false;
}

fs::path InitialRawFile(const TOptions& options) {
  return ConnectFolder(options) / (options.RawFile == 1 ? "Connect.daz" : "Connect.dat");
}

}  // namespace alt
