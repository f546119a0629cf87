// The "E&xport" commands of the main window: the HTML page, the text export and the workbook
// for a spreadsheet program. Each needs a loaded profile and does nothing without one.
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTabBar>
#include <filesystem>

#include "export/html_export.h"
#include "export/spreadsheet_export.h"
#include "export/text_export.h"
#include "model/workspace.h"
#include "platform/atomic_file.h"
#include "platform/process_runner.h"
#include "platform/prompter.h"
#include "shell/ui/chart_view.h"
#include "shell/ui/main_window.h"
#include "shell/version.h"

namespace alt {
namespace {

namespace fs = std::filesystem;

// Command that hands a file to the desktop's default program; used for the HTML page and the
// workbook.
constexpr char kDesktopOpener[] = "xdg-open";
// Events are processed on rows 10, 20, 30 and so on, keeping the window responsive without doing
// it on every row.
constexpr int kEventsEveryRows = 10;

// A folder string under three characters counts as no folder: "ab" does, "abc" does not.
bool tooShort(const std::string& folder) { return folder.size() < 3; }

// The map picture of the current profile: "M" + its file name with ".jpg" in the map folder.
std::optional<fs::path> mapPictureOf(const TOptions& o) {
  // For the file name "Tour.alp", the picture looked for is "MTour.jpg". Without a file name, a
  // map folder or that file, the page is written without a map.
  if (o.FileName.empty() || o.folders.map.empty()) return std::nullopt;
  fs::path name = "M" + fs::path(o.FileName).filename().string();
  name.replace_extension(".jpg");
  std::error_code ec;
  const fs::path file = o.folders.map / name;
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  return file;
}

}  // namespace

void TFormMain::addExportCommands(QMenu* menu) {
  QMenu* exports = menu->addMenu("E&xport");
  exports->setObjectName("Export1");
  exports->addAction("&HTML-Export", this, &TFormMain::HTMLExport1Click)->setObjectName("HTMLExport1");
  exports->addAction("&Textdatei erstellen", this, &TFormMain::TextdateiErstellen1Click)
      ->setObjectName("TextdateiErstellen1");
  exports->addAction("&Excel (97/2000)-Datenübergabe", this, &TFormMain::ExcelDatenuebergabe1Click)
      ->setObjectName("ExcelDatenuebergabe1");
  // Enabling is refreshed each time the menu opens, from Loaded at that moment.
  connect(exports, &QMenu::aboutToShow, this, [this, exports] {
    for (QAction* a : exports->actions()) a->setEnabled(ws_.options.Loaded);
  });
}

void TFormMain::HTMLExport1Click() {
  TOptions& o = ws_.options;
  if (!o.Loaded) return;
  // The export runs only from the first tab; any other tab gets a warning balloon instead.
  if (tabs_ && tabs_->currentIndex() != 0) {
    prompter_.sound(SoundEvent::Warning);
    prompter_.balloon(kHtmlTabOnlyText);
    return;
  }
  if (tooShort(o.HTMLDir)) {
    if (prompter_.message(MsgKind::Confirmation, kHtmlNoPathQuestion, BtnOk | BtnCancel) != BtnOk) return;
    // The settings dialog, reached through its command so this file needs none of its types.
    if (QAction* settings = findChild<QAction*>("Grundeinstellungen1")) settings->trigger();
  }
  // Checked again after the settings command, since the folder may still be unset.
  if (tooShort(o.HTMLDir)) {
    prompter_.message(MsgKind::Information, kHtmlNoPathText, BtnOk);
    return;
  }
  HtmlExportRequest request;
  request.profile = &ws_.profile;
  request.options = &o;
  // Without a chart, an empty picture is passed.
  request.chart = chart_ ? chart_->picture() : QImage();
  request.folder = o.HTMLDir;
  request.profileFileName = o.FileName;
  request.mapPicture = mapPictureOf(o);
  request.generator = "Altimara " + std::string(kVersion);
  prompter_.setBusy(true);
  const HtmlExportResult result = WriteHtmlExport(request);
  prompter_.setBusy(false);
  if (!result.ok) {
    prompter_.error(result.error);
    return;
  }
  prompter_.sound(SoundEvent::Done);
  // The page is opened only when HTMLB is set; a failed start is not reported.
  if (o.HTMLB) runner().startDetached(kDesktopOpener, {result.page.string()});
}

void TFormMain::TextdateiErstellen1Click() {
  const TOptions& o = ws_.options;
  if (!o.Loaded) return;
  // A profile without a file name is exported under "Profil.alp". Directory errors are ignored
  // here; the write reports the failure.
  const fs::path file = TextExportPath(o.folders.personal, o.FileName.empty() ? "Profil.alp" : o.FileName);
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  std::string error;
  if (!writeFileAtomic(file, BuildTextExport(ws_.profile), &error)) {
    prompter_.error(error.empty() ? "Die Textdatei konnte nicht geschrieben werden: " + file.string() : error);
    return;
  }
  prompter_.sound(SoundEvent::Done);
  prompter_.message(MsgKind::Information,
                    kTextExportDoneBegin + file.parent_path().string() + "/" + file.filename().string() +
                        kTextExportDoneEnd,
                    BtnOk);
}

void TFormMain::ExcelDatenuebergabe1Click() {
  const TOptions& o = ws_.options;
  if (!o.Loaded) return;
  fs::path file = TextExportPath(o.folders.personal, o.FileName.empty() ? "Profil.alp" : o.FileName);
  file.replace_extension(".xlsx");
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  const PointRange range = SpreadsheetRange(ws_.profile, view_.zoom);
  // One progress step per point: a range from 100 to 199 gives 100 steps.
  prompter_.progressBegin(range.last - range.first + 1);
  // The callback always returns true, so the writer is never stopped early; the second argument is
  // unused.
  const SpreadsheetResult result = WriteSpreadsheet(ws_.profile, range, file, [this](int row, int) {
    prompter_.progressStep(row);
    if (row % kEventsEveryRows == 0) QCoreApplication::processEvents();
    return true;
  });
  prompter_.progressEnd();
  if (!result.ok) {
    prompter_.error(result.error);
    return;
  }
  // When the workbook cannot be opened, the user is told, but the written file stays. The done
  // sound plays only after a successful start.
  if (!runner().startDetached(kDesktopOpener, {file.string()})) {
    prompter_.message(MsgKind::Information, kSpreadsheetOpenFailedText, BtnOk);
    return;
  }
  prompter_.sound(SoundEvent::Done);
}

}  // namespace alt
