#pragma once
// The command-line tool's commands on ZIP archives of tours: the archive viewer's listing and the
// extraction of one member, with the viewer's own reading and name checks.
#include <ostream>
#include <string>
#include <vector>

namespace alt {

inline constexpr const char* kArchiveCommandsUsage =
    "  archive list ARCHIV.zip [--all]  Profile des Archivs (mit --all alle Einträge und die Summe)\n"
    "                                    als Name, gepackte und ungepackte Größe, Ratio, Datum/Zeit\n"
    "  archive extract ARCHIV.zip EINTRAG -o AUS\n"
    "                                    einen Eintrag unverändert nach AUS schreiben\n";

bool IsArchiveCommand(const std::string& command);
// `args` starts with "archive". Exit code 0 on success, 1 when the program refused (its message
// on `err`), 2 for a malformed command line.
int RunArchiveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace alt
