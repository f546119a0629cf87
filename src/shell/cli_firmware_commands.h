#pragma once
// The command-line tool's firmware commands: check a ZEL5 firmware file the way the flasher
// loads it, and write it into a ZEL5 over a serial port or the USB adapter.
#include <ostream>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace alt {

namespace firm {
class Timebase;
}

inline constexpr const char* kFirmwareCommandsUsage =
    "  firmware check DATEI              ZEL5-Firmwaredatei laden und das Ergebnis als JSON ausgeben\n"
    "  firmware flash DATEI --port PORT [--baud N]\n"
    "                                    ZEL5-Firmware schreiben; PORT ist eine Gerätedatei\n"
    "                                    (/dev/ttyUSB0), COMn oder USB (erkannter Adapter) bzw.\n"
    "                                    USB:Beschreibung; N 4800, 9600 (Vorgabe) ... 115200.\n"
    "                                    Fortschritt auf stderr, Verlauf auf stdout\n";

bool IsFirmwareCommand(const std::string& command);

// What a firmware command depends on from outside; tests give virtual time.
struct FirmwareCommandContext {
  firm::Timebase& time;
  const Clock& clock;
  std::string libraryFolder;  // where the USB adapter library lies; "" for the program's folder
};

// `args` starts with "firmware". Exit code 0 on success, 1 when the file or the update failed,
// 2 for a malformed command line.
int RunFirmwareCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunFirmwareCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                       FirmwareCommandContext& context);

}  // namespace alt
