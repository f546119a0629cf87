#pragma once
// The command-line tool's commands on raw ZEL dumps: list the tours as the raw-data window shows
// them, and turn one tour into a profile file through the same import as the program.
#include <ostream>
#include <string>
#include <vector>

#include "model/options.h"
#include "platform/clock.h"

namespace alt {

inline constexpr const char* kDumpCommandsUsage =
    "  dump list Connect.dat             Geräte- und Tourenliste der Rohdaten ausgeben\n"
    "                                    (Zeile 0 die Gerätesummen, dann eine Zeile je Tour)\n"
    "  dump extract Connect.dat N -o AUS.alp\n"
    "                                    Tour N (ab 1, in Listenreihenfolge) als Profil speichern\n";

bool IsDumpCommand(const std::string& command);
// `args` starts with "dump". Exit code 0 on success, 1 when the dump or the tour was refused,
// 2 for a malformed command line.
int RunDumpCommand(const std::vector<std::string>& args, const TOptions& options, const Clock& clock,
                   std::ostream& out, std::ostream& err);

}  // namespace alt
