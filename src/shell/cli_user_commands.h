#pragma once
// The command-line tool's commands on the users of the installation: list, create, rename,
// delete and switch, with the user window's rules and transactions.
#include <ostream>
#include <string>
#include <vector>

#include "model/options.h"

namespace alt {

class ConfigStore;

inline constexpr const char* kUserCommandsUsage =
    "  user list                         alle User ausgeben, der aktuelle mit \"* \" markiert\n"
    "  user add NAME | user switch NAME  User anlegen (wird aktuell) bzw. zum aktuellen machen\n"
    "  user rename ALT NEU | user delete NAME\n"
    "                                    User umbenennen (mit Ordnern und Listendatei) bzw. löschen\n";

bool IsUserCommand(const std::string& command);
// `args` starts with "user". Exit code 0 on success, 1 when the program refused (its message on
// `err`), 2 for a malformed command line. `store` holds the users' settings groups; null: the
// program's own settings.
int RunUserCommand(const std::vector<std::string>& args, const TOptions& options, ConfigStore* store,
                   std::ostream& out, std::ostream& err);

}  // namespace alt
