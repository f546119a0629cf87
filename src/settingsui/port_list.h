#pragma once
// The port list of the device link: USB adapters of the known kinds first, then the serial ports,
// kept in the stored form of the port setting ("USB" + k, "COM" + n).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace alt::settingsui {

// The adapter descriptions the device link can use.
bool IsKnownAdapter(std::string_view description);

// "COM" + (n + 1) for a system serial device whose name ends in n ("ttyS0", "ttyUSB2",
// "/dev/ttyACM1"), so that the stored name means the same port on the next start; nullopt for a
// name without a number.
std::optional<std::string> SerialPortEntry(std::string_view systemName);

// "USB" + k for every adapter k (1-based) with a known description, in ascending order, then the
// serial ports in the order given; a port that maps to a name already listed appears once.
std::vector<std::string> BuildPortList(const std::vector<std::string>& serialNames,
                                       const std::vector<std::string>& usbDescriptions);

struct PortChoice {
  std::vector<std::string> list;
  std::string text;  // the entry shown; empty when nothing could be shown
};

// The stored port when the list holds it, else "COM1" when the list holds that; otherwise a
// stored name that is not empty is added to the list and shown.
PortChoice ChooseStoredPort(std::vector<std::string> list, const std::string& stored);

inline constexpr const char* kManualPortTitle = "Manuelle ComPort Zuweisung";
inline constexpr const char* kManualPortPrompt = "ComPort eingeben (Nummer)";

// The answer to "ComPort manuell zuweisen": nullopt (cancel) or an empty answer change nothing;
// an answer that is not a port number (no whole number, or below 1) counts as 1. "COM" + number
// is added and shown when the list does not hold it yet; when it does, nothing changes.
// Returns the new choice, or nullopt when nothing changes.
std::optional<PortChoice> ManualPort(const std::optional<std::string>& answer, const PortChoice& current);

}  // namespace alt::settingsui
