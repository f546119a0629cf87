#pragma once
// altimara-cli export: a profile file written in another format, as the main window's export
// commands write it (GPX, TCX, CSV, the HTML page, the text export, an .xlsx workbook).
#include <ostream>
#include <string>
#include <vector>

#include "model/options.h"

namespace alt {

inline constexpr const char* kExportCommandUsage =
    "  export DATEI.alp --to gpx|tcx|csv|html|txt|xlsx -o AUS\n"
    "                                    das Profil in ein anderes Format exportieren (bei html\n"
    "                                    liegen die Bilder neben AUS)\n";

bool IsExportCommand(const std::string& command);
// `args` starts with "export". Exit code 0 when the file was written, 1 when the program refused
// (profile not loaded, the format cannot hold the tour, an existing file not to be replaced, a
// write error), 2 for a malformed command line.
int RunExportCommand(const std::vector<std::string>& args, const TOptions& options, std::ostream& out,
                     std::ostream& err);

}  // namespace alt
