// "Profildaten &Importieren...": tour files and raw dumps chosen in a file dialog, told apart by
// the import and handed to the window that shows them (raw-data windows, archive viewer) or taken
// over as the current profile. The first-steps assistant imports its sample tour the same way.
#include <QMenu>
#include <filesystem>
#include <memory>

#include "devices/take_over.h"
#include "import/import_staging.h"
#include "import/tour_file_import.h"
#include "model/workspace.h"
#include "platform/prompter.h"
#include "shell/load_view.h"
#include "shell/ui/main_window.h"
#include "shell/ui/prompter_decode_host.h"

namespace alt {
namespace fs = std::filesystem;
namespace {

// The filters of the import dialog in their fixed order; `FIndex` remembers the last one used.
constexpr const char* kImportFilters[] = {"Tur-Dateien (*.tur)", "Velmo Rohdaten (*.dat)",
                                          "Velmo XT8.x Rohdaten (*.daz)", "Altimara Textexporte (*.txt)",
                                          "Zip-Dateien (*.zip)"};
constexpr const char* kImportExtensions[] = {".tur", ".dat", ".daz", ".txt", ".zip"};
constexpr int kFilterCount = 5;

// The dialog opens on the remembered filter: it comes first, the others keep their order.
std::string ImportFilter(int remembered) {
  if (remembered < 0 || remembered >= kFilterCount) remembered = 0;
  std::string filter = kImportFilters[remembered];
  for (int i = 0; i < kFilterCount; ++i)
    if (i != remembered) filter += ";;" + std::string(kImportFilters[i]);
  return filter;
}

// The filter a chosen file belongs to, found by its extension; -1 when none.
int FilterOfFile(const fs::path& file) {
  std::string ext = file.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (int i = 0; i < kFilterCount; ++i)
    if (ext == kImportExtensions[i]) return i;
  return -1;
}

class WindowTourFileHost : public PrompterDecodeHost<TourFileHost> {
 public:
  WindowTourFileHost(TFormMain& window, Workspace& ws, Prompter& prompter, std::function<bool(const fs::path&)> load)
      : PrompterDecodeHost(prompter), window_(window), ws_(ws), load_(std::move(load)) {}

  void ShowArchive(const fs::path& file) override { window_.openArchiveViewer(file); }
  void ShowXTRawData(const fs::path& file) override { window_.ShowXTRawData(file); }
  void ShowZelRawData(const fs::path& file) override { window_.ShowZelRawData(file); }
  bool LoadProfileFile(const fs::path& file) override { return load_(file); }
  bool AskToSaveChanges() override { return alt::AskToSaveChanges(ws_, prompter_); }

 private:
  TFormMain& window_;
  Workspace& ws_;
  std::function<bool(const fs::path&)> load_;
};

}  // namespace

void TFormMain::addImportCommand(QMenu* m) {
  QAction* a = m->addAction("Profildaten &Importieren...", this, &TFormMain::ProfildatenImportieren1Click);
  a->setObjectName("ProfildatenImportieren1");
}

void TFormMain::ProfildatenImportieren1Click() {
  TOptions& o = ws_.options;
  const auto chosen = prompter_.openFileName("Tourdaten Importieren", o.folders.profile.string(), ImportFilter(o.FIndex));
  if (!chosen) return;
  if (const int filter = FilterOfFile(*chosen); filter >= 0) o.FIndex = filter;
  importTourFile(*chosen);
}

bool TFormMain::importTourFile(const fs::path& file) {
  if (!deviceStaging_) deviceStaging_ = std::make_unique<ImportStaging>();
  WindowTourFileHost host(*this, ws_, prompter_, [this](const fs::path& path) { return loadFrom(path, true); });
  const TourImportResult r = ImportTourFile(ws_, file, deviceClock(), prompter_, host, *deviceStaging_);
  if (!r.imported) return r.kind == TourFileKind::ProfileFile && ws_.options.Loaded;
  showImported(TakeOverResult{true, {}, r.pulseCurveOff, r.noTimeAxis});
  return true;
}

}  // namespace alt
