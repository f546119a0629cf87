/*
 * Implements the export command. parseArgs reads the profile path, the `--to` format and the `-o`
 * output. RunExportCommand asks before replacing an existing output and loads the profile into a
 * fresh Workspace through LoadProfile, then exportProfile picks the writer by format. GPX, TCX,
 * CSV and text are built as strings and written through writeFileAtomic, while xlsx is written by
 * WriteSpreadsheet itself. For html, the chart is first rendered with the view that ViewAfterLoad
 * derives from the load, and a running QGuiApplication is required.
 */
#include "shell/cli_export_command.h"

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include "chart/chart_renderer.h"
#include "export/csv_writer.h"
#include "export/gpx_writer.h"
#include "export/html_export.h"
#include "export/spreadsheet_export.h"
#include "export/tcx_writer.h"
#include "export/text_export.h"
#include "export/tour_instants.h"
#include "model/workspace.h"
#include "platform/atomic_file.h"
#include "platform/cli_prompter.h"
#include "shell/load_view.h"
#include "shell/profile_commands.h"
#include "shell/profile_commands_messages.h"
#include "shell/version.h"

namespace alt {
namespace {

namespace fs = std::filesystem;

constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;

struct ExportArgs {
  std::string file, format, out;
};

// Options may come in any order: the first argument not starting with '-' is the profile file. A
// second such argument, an unknown option, or `--to`/`-o` as the last argument makes the line
// malformed. A repeated `--to` or `-o` keeps its last value.
std::optional<ExportArgs> parseArgs(const std::vector<std::string>& args) {
  ExportArgs a;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if ((args[i] == "--to" || args[i] == "-o") && i + 1 < args.size()) {
      (args[i] == "--to" ? a.format : a.out) = args[i + 1];
      ++i;
    } else if (a.file.empty() && args[i].rfind("-", 0) != 0) {
      a.file = args[i];
    } else {
      return std::nullopt;
    }
  }
  static const std::vector<std::string> kFormats{"gpx", "tcx", "csv", "html", "txt", "xlsx"};
  // Without `--to` the format stays empty and is refused here like an unknown one.
  if (a.file.empty() || a.out.empty() || std::find(kFormats.begin(), kFormats.end(), a.format) == kFormats.end())
    return std::nullopt;
  return a;
}

bool writeText(const std::string& path, const std::string& bytes, std::ostream& err) {
  std::string error;
  if (writeFileAtomic(path, bytes, &error)) return true;
  // The reason from writeFileAtomic is added in parentheses only when it gave one.
  err << "Fehler: " << path << " konnte nicht geschrieben werden" << (error.empty() ? "" : " (" + error + ")") << ".\n";
  return false;
}

int exportHtml(Workspace& ws, const LoadProfileResult& loaded, const ExportArgs& a, std::ostream& err) {
  // The check runs before anything is drawn, so an application without a GUI gets exit 1 instead
  // of a render attempt.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    err << "export --to html braucht eine grafische Anwendung (QGuiApplication).\n";
    return kExitRefused;
  }
  // Called before the request is built, because the request reads ws.options.
  CurvesAfterLoad(ws.options, loaded);
  const ChartViewState view = ViewAfterLoad(ws.profile, loaded, false);
  ChartRequest request{ws.profile, ws.options, view};
  const ChartDrawing drawing = RenderChart(request);
  if (!drawing.ok()) {
    err << "Das Profil konnte nicht gezeichnet werden.\n";
    return kExitRefused;
  }
  HtmlExportRequest r;
  r.profile = &ws.profile;
  r.options = &ws.options;
  r.chart = drawing.image;
  // The page name and its folder come from the absolute form of `-o`, so a bare name such as
  // tour.html lands in the current directory, with its images beside it.
  const fs::path out = fs::absolute(a.out);
  r.folder = out.parent_path();
  r.pageName = out.filename().string();
  r.profileFileName = fs::path(a.file).filename().string();
  r.generator = "Altimara " + std::string(kVersion);
  const HtmlExportResult result = WriteHtmlExport(r);
  if (!result.ok) {
    err << "Fehler: " << result.error << '\n';
    return kExitRefused;
  }
  return 0;
}

int exportProfile(Workspace& ws, const LoadProfileResult& loaded, const ExportArgs& a, std::ostream& err) {
  const TProfile& p = ws.profile;
  // The offset is computed once and handed only to the GPX and TCX writers.
  const int offset = LocalUtcOffsetAtStart(p);
  if (a.format == "gpx") return writeText(a.out, BuildGpx(p, {offset}), err) ? 0 : kExitRefused;
  if (a.format == "csv") return writeText(a.out, BuildCsv(p), err) ? 0 : kExitRefused;
  if (a.format == "txt") return writeText(a.out, BuildTextExport(p), err) ? 0 : kExitRefused;
  if (a.format == "tcx") {
    const auto tcx = BuildTcx(p, {offset});
    // An empty result from BuildTcx is reported as a tour without clock times.
    if (!tcx) {
      err << "Fehler: Die Tour hat keine Uhrzeiten; eine TCX-Datei braucht sie (GPX schreibt sie als Route).\n";
      return kExitRefused;
    }
    return writeText(a.out, *tcx, err) ? 0 : kExitRefused;
  }
  if (a.format == "xlsx") {
    // The range from 0 to LastIndex hands the whole tour to the workbook.
    const SpreadsheetResult r = WriteSpreadsheet(p, {0, p.LastIndex}, a.out);
    if (!r.ok) err << "Fehler: " << r.error << '\n';
    return r.ok ? 0 : kExitRefused;
  }
  // Only html reaches this line, because parseArgs accepts no other format.
  return exportHtml(ws, loaded, a, err);
}

}  // namespace

bool IsExportCommand(const std::string& command) { return command == "export"; }

int RunExportCommand(const std::vector<std::string>& args, const TOptions& options, std::ostream&,
                     std::ostream& err) {
  const auto a = parseArgs(args);
  if (!a) {
    err << "export erwartet: DATEI.alp --to gpx|tcx|csv|html|txt|xlsx -o AUS\n";
    return kExitUsage;
  }
  CliPrompter prompter(err);
  std::error_code ec;
  // The question comes before the profile is loaded; any answer but Yes ends with exit 1 and
  // writes nothing. An error inside `exists` counts as no file, so no question is asked.
  if (fs::exists(a->out, ec)) {
    prompter.beep(MsgKind::Warning);
    if (prompter.message(MsgKind::Information, kOverwriteQuestion, BtnYes | BtnAbort) != BtnYes) return kExitRefused;
  }
  auto ws = std::make_unique<Workspace>();
  ws->options = options;
  const LoadProfileResult loaded = LoadProfile(*ws, prompter, true, false, a->file);
  if (!loaded.loaded) {
    // Only the Incompatible status gets its text here; LoadProfile's detail, when present, follows
    // indented in parentheses.
    if (loaded.status == ProfileReadStatus::Incompatible) prompter.error(kDkpIncompatibleText);
    if (!loaded.detail.empty()) err << "  (" << loaded.detail << ")\n";
    return kExitRefused;
  }
  return exportProfile(*ws, loaded, *a, err);
}

}  // namespace alt
