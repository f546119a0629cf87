#pragma once
// altimara-cli render: draws the chart of a profile file with the stored settings, as the main
// window would after loading it, and writes it as a PNG picture. Needs a QGuiApplication (fonts);
// the tool's main creates one for this command.
#include <ostream>
#include <string>
#include <vector>

#include "analysis/histograms.h"
#include "model/options.h"

namespace alt {

inline constexpr const char* kRenderCommandUsage =
    "  render DATEI.alp AUS.png [--width B] [--height H] [--time-axis]\n"
    "                                    das Profil mit den gespeicherten Einstellungen als PNG\n"
    "                                    zeichnen (Bildgröße aus der Datei, wenn nicht angegeben;\n"
    "                                    B von 600 bis 2500, H von 300 bis 1500)\n"
    "  render DATEI.alp AUS.png --histogram ART [--width B] [--height H]\n"
    "                                    ein Histogramm zeichnen (ART wie bei analyse;\n"
    "                                    ohne Angabe 600 x 400 Pixel)\n"
    "  render --balance JAHR AUS.png [--month M [--day T]] [--hiking] [--width B] [--height H]\n"
    "                                    Jahresbilanz (mit --month die Monatsbilanz, mit --day\n"
    "                                    die Tagesdetails des Monats) des aktuellen Benutzers\n";

bool IsRenderCommand(const std::string& command);

// `args` starts with "render". Exit code 0 when the picture was written, 1 when the program
// refused (file not loaded, picture not drawn or not written, an existing picture not to be
// replaced), 2 for a malformed command line.
// `modes` are the stored histogram modes, for "--histogram".
int RunRenderCommand(const std::vector<std::string>& args, const TOptions& options, std::ostream& out,
                     std::ostream& err, const HModes& modes = {});

}  // namespace alt
