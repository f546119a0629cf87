#pragma once
// What the device commands read from the settings: the port, the device family of a direct import
// and the connect folder.
#include <filesystem>
#include <optional>
#include <string>

#include "model/options.h"

namespace alt {

class Prompter;

// `COM`: "COM" + number, or a name beginning with "USB" for the USB adapter. The number is what
// follows the first three characters; 1 when that is not a positive number.
struct PortChoice {
  bool usb = false;
  int number = 1;
};
PortChoice PortChoiceOf(const std::string& com);

enum class DeviceFamily { Zel4, Zel5, XT };
// By `HMode` (0 ZEL5, 1 ZEL4 family, 2 XT8.x); nullopt for 3 and anything else: ask.
std::optional<DeviceFamily> FamilyOfHMode(int hMode);
// `CDev` (0 ZEL4 family, 1 ZEL5, 2 XT8.x) and back; anything else reads as XT8.x.
DeviceFamily FamilyOfCDev(int cDev);
int CDevOf(DeviceFamily family);

// Personal folder + "Connect".
std::filesystem::path ConnectFolder(const TOptions& options);
// Creates the connect folder (one level) when missing; false after the file error was told.
bool EnsureConnectFolder(const TOptions& options, Prompter& prompter);
// Connect folder + "Connect.daz" with `RawFile` 1, else + "Connect.dat".
std::filesystem::path InitialRawFile(const TOptions& options);

}  // namespace alt
