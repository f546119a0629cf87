/*
 * runCli strips --yes/-y wherever they stand, binds the prompter answers to a private error stream
 * that writes through the caller's buffer, and dispatches on the first remaining argument.
 * Commands that need settings receive them from readOptions, which reads through a wrapper that
 * discards every write, so looking at settings never changes the store. Help and version exit with
 * 0, an unknown or malformed command prints usage to the error stream and exits with 2, and other
 * codes come from the commands.
 */
#include "shell/cli.h"

#include <memory>

#include "platform/cli_prompter.h"
#include "platform/clock.h"
#include "platform/qsettings_store.h"
#include "shell/cli_db_commands.h"
#include "shell/cli_analyse_command.h"
#include "shell/cli_archive_commands.h"
#include "shell/cli_dump_commands.h"
#include "shell/cli_export_command.h"
#include "shell/cli_firmware_commands.h"
#include "shell/cli_import_command.h"
#include "shell/cli_profile_commands.h"
#include "shell/cli_render_command.h"
#include "shell/cli_render_chart_forms.h"
#include "shell/cli_xt_commands.h"
#include "shell/cli_user_commands.h"
#include "shell/settings_io.h"
#include "shell/version.h"

namespace alt {
namespace {

// The help text is the concatenation of each module's usage string, printed in the order of the +
// chain.
const std::string kUsage = std::string(
    "Aufruf: altimara-cli <Befehl>\n"
    "\n"
    "Befehle:\n"
    "  settings     alle gespeicherten Einstellungen als Name=Wert ausgeben\n") +
    kProfileCommandsUsage + kRenderCommandUsage + kDumpCommandsUsage + kXTCommandsUsage +
    kAnalyseCommandUsage +
    kRenderChartFormsUsage +
    kDbCommandsUsage +
    kImportCommandUsage +
    kExportCommandUsage +
    kFirmwareCommandsUsage +
    kArchiveCommandsUsage +
    kUserCommandsUsage +
    "  --version    Version ausgeben\n"
    "  --help       diese Hilfe\n"
    "\n"
    "Optionen für jeden Befehl (vor oder nach ihm):\n"
    "  --yes, -y    jede Frage mit der Antwort beantworten, die weitermacht (Ja, OK), z. B. eine\n"
    "               vorhandene Ausgabedatei überschreiben; ohne sie lehnt der Befehl ab und nennt\n"
    "               die Frage auf stderr\n";

// Looking at the settings must not change them: the first-start mark and the deletion of old
// values belong to the program's own start.
class ReadOnlyStore : public ConfigStore {
 public:
  // Holds a reference only; the wrapped store must outlive the wrapper.
  explicit ReadOnlyStore(const ConfigStore& inner) : inner_(inner) {}
  std::optional<std::string> read(std::string_view key, std::string_view name) const override {
    return inner_.read(key, name);
  }
  // Writes and removals are dropped, so the first-start mark and the deletion of old values never
  // reach the store.
  void writeText(std::string_view, std::string_view, const std::string&) override {}
  void writeInt(std::string_view, std::string_view, int) override {}
  void remove(std::string_view, std::string_view) override {}
  std::vector<std::string> names(std::string_view key) const override { return inner_.names(key); }
  // Reports success, so a caller that syncs believes its (dropped) writes were saved.
  bool sync() override { return true; }
  bool readable() const override { return inner_.readable(); }

 private:
  const ConfigStore& inner_;
};

// The settings as the program reads them at start, without changing the store.
TOptions readOptions(ConfigStore* given, std::ostream& err) {
  // Without a given store, a QSettingsStore is created here and lives until readOptions returns,
  // as long as the reference in the wrapper is used.
  std::unique_ptr<ConfigStore> own;
  if (!given) own = std::make_unique<QSettingsStore>();
  ReadOnlyStore store(given ? *given : *own);
  TOptions options;
  // The same reading and start corrections as at program start; each warning goes to err with the
  // prefix "Warnung: ".
  const ReadSettingsResult result = ReadSettings(store, options);
  ApplyStartCorrections(options);
  for (const std::string& warning : result.warnings) err << "Warnung: " << warning << '\n';
  return options;
}

int printSettings(std::ostream& out, std::ostream& err, ConfigStore* given) {
  const TOptions options = readOptions(given, err);
  for (const std::string& line : StoredSettingLines(options)) out << line << '\n';
  return 0;
}

}  // namespace

// Removes every --yes and -y and keeps the rest in order, e.g. {"-y", "import", "x"} gives
// yes=true and args {"import", "x"}.
CliLine SplitGlobalOptions(const std::vector<std::string>& args) {
  CliLine line;
  for (const std::string& arg : args) {
    if (arg == "--yes" || arg == "-y") line.yes = true;
    else line.args.push_back(arg);
  }
  return line;
}

int runCli(const std::vector<std::string>& given, std::ostream& out, std::ostream& callerErr, ConfigStore* store) {
  const CliLine line = SplitGlobalOptions(given);
  const std::vector<std::string>& args = line.args;
  // Every CliPrompter a command makes on this stream answers as --yes says.
  std::ostream err(callerErr.rdbuf());
  // Sharing the caller's buffer keeps output in the same place, while the answers set next belong
  // only to this stream.
  err.copyfmt(callerErr);
  SetCliAnswers(err, line.yes ? CliAnswers::GoAhead : CliAnswers::Refuse);
  // With no arguments the command is empty: no test matches and usage follows with exit code 2,
  // without an "unknown command" line.
  const std::string command = args.empty() ? std::string() : args.front();
  if (command == "--help" || command == "-h") {
    out << kUsage;
    return 0;
  }
  if (command == "--version") {
    out << "altimara-cli " << kVersion << '\n';
    return 0;
  }
  // "settings" with extra arguments falls through to the message at the end.
  if (command == "settings" && args.size() == 1) return printSettings(out, err, store);
  // Tests run in this order and the first match wins; firmware, XT and archive commands get no
  // settings.
  if (IsProfileCommand(command)) return RunProfileCommand(args, readOptions(store, err), out, err);
  if (IsRenderCommand(command))
    return RunRenderCommand(args, readOptions(store, err), out, err, ReadStoredHModes(store));
  if (IsAnalyseCommand(command))
    return RunAnalyseCommand(args, readOptions(store, err), ReadStoredHModes(store), out, err);
  if (IsDumpCommand(command)) return RunDumpCommand(args, readOptions(store, err), SystemClock(), out, err);
  if (IsFirmwareCommand(command)) return RunFirmwareCommand(args, out, err);
  if (IsImportCommand(command)) return RunImportCommand(args, readOptions(store, err), SystemClock(), err);
  if (IsXTCommand(command)) return RunXTCommand(args, out, err);
  if (IsExportCommand(command)) return RunExportCommand(args, readOptions(store, err), out, err);
  if (IsDbCommand(command)) return RunDbCommand(args, readOptions(store, err), out, err);
  if (IsArchiveCommand(command)) return RunArchiveCommand(args, out, err);
  // The user command receives the settings and the store pointer as given, which may be null.
  if (IsUserCommand(command)) return RunUserCommand(args, readOptions(store, err), store, out, err);
  if (command == "settings") err << "settings erwartet keine Parameter.\n\n";
  else if (!command.empty()) err << "Unbekannter Befehl: " << command << "\n\n";
  // Every path that reaches here prints usage to the error stream and exits with 2.
  err << kUsage;
  return 2;
}

}  // namespace alt
