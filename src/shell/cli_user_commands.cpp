/*
 * Runs the `user` command. It checks the subcommand and the argument count, then builds a
 * Workspace whose folders are found from the program's directory and initialises its user list.
 * Each operation is handed to UserAdmin, whose UserResult becomes the exit code. The store is
 * either the caller's or a QSettingsStore owned for the duration of the call.
 */
#include "shell/cli_user_commands.h"

#include <QCoreApplication>
#include <memory>

#include "archive/user_admin.h"
#include "model/folder_layout.h"
#include "model/workspace.h"
#include "platform/cli_prompter.h"
#include "platform/qsettings_store.h"

namespace alt {
namespace {

namespace fs = std::filesystem;

constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;

// Runs one user operation and reports a refusal the way the program words it.
int report(const UserResult& r, std::ostream& err) {
  // A refusal without a message still gives exit code 1 but prints nothing.
  if (r.ok || r.message.empty()) return r.ok ? 0 : kExitRefused;
  std::string text = r.message;
  while (!text.empty() && (text.front() == '\r' || text.front() == '\n')) text.erase(text.begin());
  for (char& c : text) {
    if (c == '\r') c = ' ';
  }
  err << text << '\n';
  return kExitRefused;
}

}  // namespace

bool IsUserCommand(const std::string& command) { return command == "user"; }

int RunUserCommand(const std::vector<std::string>& args, const TOptions& options, ConfigStore* store,
                   std::ostream& out, std::ostream& err) {
  const std::string sub = args.size() > 1 ? args[1] : std::string();
  // list takes no name, rename takes two, add, delete and switch take one each. An unknown sub
  // also gets 3 here but is rejected through `known`.
  const std::size_t wanted = sub == "list" ? 2 : sub == "rename" ? 4 : 3;
  const bool known = sub == "list" || sub == "add" || sub == "rename" || sub == "delete" || sub == "switch";
  if (!known || args.size() != wanted) {
    err << "Aufruf:\n" << kUserCommandsUsage;
    return kExitUsage;
  }
  // Declared before `admin`, so the fallback store outlives the UserAdmin that uses it.
  std::unique_ptr<ConfigStore> own;
  if (!store) {
    own = std::make_unique<QSettingsStore>();
    store = own.get();
  }
  Workspace ws;
  ws.options = options;
  CliPrompter prompter(err);
  // Without a QCoreApplication an empty program path is passed to the start-folder search.
  const fs::path program =
      QCoreApplication::instance() ? fs::path(QCoreApplication::applicationDirPath().toStdString()) : fs::path();
  ws.options.folders = FindStartFolders(StartFolderInputFor(program, ws.options), prompter);
  ws.users.InitUsers();
  UserAdmin admin(ws.users, ws.options, store);

  if (sub == "list") {
    for (const std::string& name : admin.Users()) {
      // The current user gets "* "; the others get two blanks so all names line up.
      out << (name == ws.users.CurrentUser() ? "* " : "  ") << name << '\n';
    }
    return 0;
  }
  if (sub == "add") {
    // An empty name is refused here with its own message, before UserAdmin is asked.
    if (args[2].empty()) {
      err << "Kein Username angegeben; nichts geändert.\n";
      return kExitRefused;
    }
    return report(admin.Add(args[2]), err);
  }
  if (sub == "rename") {
    if (args[3].empty()) {
      err << "Kein Username angegeben; nichts geändert.\n";
      return kExitRefused;
    }
    return report(admin.Rename(args[2], args[3]), err);
  }
  if (sub == "delete") return report(admin.Delete(args[2]), err);
  return report(admin.Switch(args[2]), err);
}

}  // namespace alt
