#pragma once
// The command-line tool's commands on profile files: info, stats, convert, concat. They run the
// same commands as the main window, with the settings the program would read.
#include <ostream>
#include <string>
#include <vector>

#include "model/options.h"

namespace alt {

inline constexpr const char* kProfileCommandsUsage =
    "  info DATEI.alp                    Kopfdaten, Marker und Notizen als JSON ausgeben\n"
    "  stats DATEI.alp [--from KM --to KM] [--time-axis]\n"
    "                                    die Werte der Werteleiste als JSON ausgeben\n"
    "                                    (mit --time-axis über der Zeit; KM dann an den Punkten\n"
    "                                    dieser Distanzen in Zeiten umgerechnet)\n"
    "  convert EIN.alp AUS.alp           Profil laden und neu speichern\n"
    "  concat A.alp B.alp -o AUS.alp     B an A anhängen und als AUS speichern\n";

bool IsProfileCommand(const std::string& command);

// `args` starts with the command. Messages of the program go to `err`; the exit code is 0 on
// success, 1 when the program refused, 2 for a malformed command line.
int RunProfileCommand(const std::vector<std::string>& args, const TOptions& options, std::ostream& out,
                      std::ostream& err);

}  // namespace alt
