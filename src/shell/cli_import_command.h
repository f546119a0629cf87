#pragma once
// The command-line tool's import of a tour file: a Morvidane ".tur" file, one of the program's own
// text exports or an XT text export, read by the same import as the program's window and saved as
// a profile file.
#include <ostream>
#include <string>
#include <vector>

#include "model/options.h"
#include "platform/clock.h"

namespace alt {

inline constexpr const char* kImportCommandUsage =
    "  import DATEI -o AUS.alp           Tourdatei (.tur, Textexport, XT-Textexport, .gpx, .tcx,\n"
    "                                    .fit über gpsbabel) importieren und als Profil speichern\n";

bool IsImportCommand(const std::string& command);
// `args` starts with "import". Exit code 0 when the profile was saved, 1 when the file was refused
// or not saved (the program's message on `err`), 2 for a malformed command line.
int RunImportCommand(const std::vector<std::string>& args, const TOptions& options, const Clock& clock,
                     std::ostream& err);

}  // namespace alt
