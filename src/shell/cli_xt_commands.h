#pragma once
// The command-line tool's commands on XT tour files and archives. They write exactly the bytes
// that the XT import library's exports write, through the same conversions.
#include <ostream>
#include <string>
#include <vector>

namespace alt {

inline constexpr const char* kXTCommandsUsage =
    "  xt list Connect.daz               Tourenliste des XT-Archivs ausgeben\n"
    "  xt convert TOURDATEI -o AUS.txt   XT-Tourdatei in ihren Textexport umwandeln\n"
    "  xt extract Connect.daz TOUR -o AUS.txt\n"
    "                                    eine Tour des Archivs in ihren Textexport umwandeln\n"
    "  xt download --port PORT -o ORDNER [--key SCHLÜSSEL]\n"
    "                                    alle Touren eines XT-Geräts nach ORDNER/Connect.daz laden\n"
    "                                    (PORT: serielles Gerät, usb oder sim[:SZENARIO])\n";

bool IsXTCommand(const std::string& command);
// `args` starts with "xt". Exit code 0 on success, 1 when the library refused (its message on
// `err`), 2 for a malformed command line or an unknown xt command.
int RunXTCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace alt
