#pragma once
// altimara-cli analyse: the tables of the analysis windows for a profile file, as JSON with the
// texts the windows show.
#include <ostream>
#include <string>
#include <vector>

#include "analysis/histograms.h"
#include "model/options.h"

namespace alt {

class ConfigStore;

inline constexpr const char* kAnalyseCommandUsage =
    "  analyse DATEI.alp --histogram ART | --splits | --stops | --surfaces\n"
    "                                    eine Auswertung als JSON ausgeben: ein Histogramm\n"
    "                                    (ART: pulse, power, speed, gradient, cadence, climbrate;\n"
    "                                    Geschwindigkeit und Steigung in der gespeicherten Form\n"
    "                                    HModes), die Zwischenzeiten, die Standzeiten oder die\n"
    "                                    Wegeverteilung\n";

bool IsAnalyseCommand(const std::string& command);

// The histogram modes as the window would read them from the settings store (the program's own
// store when `given` is null).
HModes ReadStoredHModes(const ConfigStore* given);

// `args` starts with "analyse". Exit code 0 when the table was printed, 1 when the file could not
// be loaded, 2 for a malformed command line.
int RunAnalyseCommand(const std::vector<std::string>& args, const TOptions& options, const HModes& modes,
                      std::ostream& out, std::ostream& err);

// The ART of "--histogram ART" (analyse and render); false after the reason went to `err`.
bool ParseHistogramKind(const std::string& name, HistogramKind& kind, std::ostream& err);

}  // namespace alt
