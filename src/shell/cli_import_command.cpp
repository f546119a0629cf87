#include "shell/cli_import_command.h"

#include <filesystem>
#include <memory>

#include "import/tour_file_import.h"
#include "model/workspace.h"
#include "platform/cli_prompter.h"
#include "shell/load_view.h"
#include "shell/profile_commands.h"

namespace alt {
namespace {

namespace fs = std::filesystem;

constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;

// What the window would open in another window, the command refuses: it makes one profile of one
// tour file. A profile file given to it is loaded as the window would load it.
class CliTourFileHost : public TourFileHost {
 public:
  CliTourFileHost(Workspace& ws, Prompter& prompter, std::ostream& err) : ws_(ws), prompter_(prompter), err_(err) {}

  void progress(int, int) override {}
  void hideProgress() override {}
  void pulseCurveOff() override {}
  void noTimeAxis() override {}
  void ShowArchive(const fs::path& file) override {
    refuse(file, "ist ein ZIP-Archiv; es wird im Archivfenster geöffnet, nicht importiert.");
  }
  void ShowXTRawData(const fs::path& file) override {
    refuse(file, "enthält XT8.x-Rohdaten; eine Tour daraus liefert 'xt extract' als Textexport.");
  }
  void ShowZelRawData(const fs::path& file) override {
    refuse(file, "enthält ZEL-Rohdaten; eine Tour daraus speichert 'dump extract'.");
  }
  bool LoadProfileFile(const fs::path& file) override {
    return LoadProfile(ws_, prompter_, true, false, file).loaded;
  }
  bool AskToSaveChanges() override { return alt::AskToSaveChanges(ws_, prompter_); }

 private:
  void refuse(const fs::path& file, const char* why) { err_ << "Fehler: " << file.string() << ' ' << why << '\n'; }

  Workspace& ws_;
  Prompter& prompter_;
  std::ostream& err_;
};

}  // namespace

bool IsImportCommand(const std::string& command) { return command == "import"; }

int RunImportCommand(const std::vector<std::string>& args, const TOptions& options, const Clock& clock,
                     std::ostream& err) {
  if (args.size() != 4 || args[2] != "-o") {
    err << "import erwartet: DATEI -o AUS.alp\n";
    return kExitUsage;
  }
  auto ws = std::make_unique<Workspace>();
  ws->options = options;
  CliPrompter prompter(err);
  CliTourFileHost host(*ws, prompter, err);
  const TourImportResult r = ImportTourFile(*ws, args[1], clock, prompter, host);
  if (!r.imported) {
    // An XT export too short to be a tour is refused without a message of the program's own.
    if (!r.told && r.kind == TourFileKind::XTTextExport) err << "Fehler: " << args[1] << " enthält keine Tour.\n";
    return kExitRefused;
  }
  ws->options.FileName = fs::path(args[3]).filename().string();
  ws->options.FullPath = args[3];
  ws->options.SaveToDialogFile = true;
  return SaveProfile(*ws, prompter) ? 0 : kExitRefused;
}

}  // namespace alt
