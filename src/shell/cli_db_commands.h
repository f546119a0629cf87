#pragma once
// The command-line tool's commands on the current user's tour databases and year balances:
// the folders, create/select/drop a database, list, take a profile over, delete a record,
// check and repair, show a year and enter a tour into its day. They run the storage operations
// of the database window; questions go through the command-line Prompter.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "model/options.h"
#include "model/workspace.h"
#include "platform/prompter.h"

namespace alt {

inline constexpr const char* kDbCommandsUsage =
    "  folders                           Ordner des aktuellen Benutzers als JSON ausgeben\n"
    "  db create NAME | db select NAME | db drop NAME\n"
    "                                    Datensatzdatei anlegen, zur aktuellen machen, löschen\n"
    "  db list                           aktuelle Datensatzdatei als JSON (Kopf, Gesamtdaten, Touren)\n"
    "  db add DATEI.alp [--hiking]       Profil in die aktuelle Datensatzdatei übernehmen\n"
    "                                    (mit Eintrag in die Jahresbilanz)\n"
    "  db delete N                       Tour N (ab 1, in Dateireihenfolge) mit ihren Bildern löschen\n"
    "  db check | db repair              Datensatzdatei prüfen (1 wenn inkonsistent) oder reparieren\n"
    "  diary show JAHR [--hiking]        belegte Tage der Jahresbilanz als JSON ausgeben\n"
    "  diary enter DATEI.alp [--hiking] [--add | --replace]\n"
    "                                    Tour in ihren Tag der Jahresbilanz eintragen; --add oder\n"
    "                                    --replace beantwortet die Frage, wenn der Tag belegt ist\n";

bool IsDbCommand(const std::string& command);

// The current user as the program finds it at start, with that user's folders.
std::unique_ptr<Workspace> OpenCliUser(const TOptions& options, Prompter& prompter);

// `args` starts with the command. Exit code 0 on success, 1 when the program refused (its message
// on `err`), 2 for a malformed command line.
int RunDbCommand(const std::vector<std::string>& args, const TOptions& options, std::ostream& out, std::ostream& err);

}  // namespace alt
