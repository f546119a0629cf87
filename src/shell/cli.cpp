#include "shell/cli.h"

#include <memory>

#include "platform/qsettings_store.h"
#include "shell/settings_io.h"
#include "shell/version.h"

namespace alt {
namespace {

constexpr const char* kUsage =
    "Aufruf: altimara-cli <Befehl>\n"
    "\n"
    "Befehle:\n"
    "  settings     alle gespeicherten Einstellungen als Name=Wert ausgeben\n"
    "  --version    Version ausgeben\n"
    "  --help       diese Hilfe\n";

// Looking at the settings must not change them: the first-start mark and the deletion of old
// values belong to the program's own start.
class ReadOnlyStore : public ConfigStore {
 public:
  explicit ReadOnlyStore(const ConfigStore& inner) : inner_(inner) {}
  std::optional<std::string> read(std::string_view key, std::string_view name) const override {
    return inner_.read(key, name);
  }
  void writeText(std::string_view, std::string_view, const std::string&) override {}
  void writeInt(std::string_view, std::string_view, int) override {}
  void remove(std::string_view, std::string_view) override {}
  std::vector<std::string> names(std::string_view key) const override { return inner_.names(key); }
  bool sync() override { return true; }
  bool readable() const override { return inner_.readable(); }

 private:
  const ConfigStore& inner_;
};

int printSettings(std::ostream& out, std::ostream& err, ConfigStore* given) {
  std::unique_ptr<ConfigStore> own;
  if (!given) own = std::make_unique<QSettingsStore>();
  ReadOnlyStore store(given ? *given : *own);
  TOptions options;
  const ReadSettingsResult result = ReadSettings(store, options);
  ApplyStartCorrections(options);
  for (const std::string& warning : result.warnings) err << "Warnung: " << warning << '\n';
  for (const std::string& line : StoredSettingLines(options)) out << line << '\n';
  return 0;
}

}  // namespace

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, ConfigStore* store) {
  const std::string command = args.empty() ? std::string() : args.front();
  if (command == "--help" || command == "-h") {
    out << kUsage;
    return 0;
  }
  if (command == "--version") {
    out << "altimara-cli " << kVersion << '\n';
    return 0;
  }
  if (command == "settings" && args.size() == 1) return printSettings(out, err, store);
  if (command == "settings") err << "settings erwartet keine Parameter.\n\n";
  else if (!command.empty()) err << "Unbekannter Befehl: " << command << "\n\n";
  err << kUsage;
  return 2;
}

}  // namespace alt
