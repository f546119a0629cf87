/*
 * Implements render. It parses the command line into RenderArgs and then draws one of three
 * pictures to a PNG file. A balance chart comes from the user's year balance file through
 * RenderBalancePicture. Otherwise the profile is loaded and drawn either as a histogram or as the
 * profile chart with its chart forms, its curves and view set up by CurvesAfterLoad and
 * ViewAfterLoad. Every picture goes through WritePng, and a line of text goes to `out`. The exit
 * code is 0, 1 for refusals and 2 for a malformed call.
 */
#include "shell/cli_render_command.h"
#include "shell/load_view.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <filesystem>
#include <memory>
#include <optional>

#include "analysis/charts/histogram_chart.h"
#include "analysis/power_estimate.h"
#include "chart/chart_axes.h"
#include "chart/chart_renderer.h"
#include "model/workspace.h"
#include "platform/atomic_file.h"
#include "platform/cli_prompter.h"
#include "platform/number_format.h"
#include "shell/cli_analyse_command.h"
#include "shell/cli_render_balance.h"
#include "shell/cli_render_chart_forms.h"
#include "shell/profile_commands.h"
#include "shell/profile_commands_messages.h"

namespace alt {
namespace {

namespace fs = std::filesystem;

constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;

// The picture sizes the settings accept.
constexpr int kMinWidth = 600, kMaxWidth = 2500;
constexpr int kMinHeight = 300, kMaxHeight = 1500;

// `file` stays empty for a balance chart; unset width and height mean the settings' chart size, or
// the histogram size for --histogram.
struct RenderArgs {
  std::string file;
  std::string png;
  std::optional<int> width, height;
  bool timeAxis = false;
  std::optional<HistogramKind> histogram;
  std::optional<BalanceRenderArgs> balance;
  ChartFormArgs forms;
};

// A histogram alone is drawn at the size of a chart of the histogram window unless given.
constexpr int kHistogramWidth = 600, kHistogramHeight = 400;

// A picture size within the range the settings accept; nullopt after the reason went to `err`.
std::optional<int> SizeArg(const std::string& option, const std::string& text, int low, int high, std::ostream& err) {
  const auto value = parseInt(text);
  if (!value || *value < low || *value > high) {
    err << option << " erwartet eine ganze Zahl von " << low << " bis " << high << " Pixeln, nicht \"" << text
        << "\".\n";
    return std::nullopt;
  }
  return value;
}

std::optional<RenderArgs> ParseRenderArgs(const std::vector<std::string>& args, std::ostream& err) {
  RenderArgs a;
  std::vector<std::string> files;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Chart-form options are tried first; ParseChartFormArg moves i past their value itself, so
    // Taken only continues the loop.
    const FormArg form = ParseChartFormArg(args, i, a.forms, err);
    if (form == FormArg::Bad) return std::nullopt;
    if (form == FormArg::Taken) continue;
    if (arg == "--time-axis") {
      a.timeAxis = true;
    } else if (arg == "--histogram") {
      HistogramKind kind;
      // A missing histogram kind gives nullopt without a message of its own; the usage text then
      // follows.
      if (i + 1 >= args.size() || !ParseHistogramKind(args[++i], kind, err)) return std::nullopt;
      a.histogram = kind;
    } else if (arg == "--balance" || arg == "--month" || arg == "--day" || arg == "--hiking") {
      if (!ParseBalanceArg(args, i, a.balance, err)) return std::nullopt;
    } else if (arg == "--width" || arg == "--height") {
      const bool width = arg == "--width";
      if (i + 1 >= args.size()) {
        err << arg << " erwartet eine Bildgröße in Pixeln.\n";
        return std::nullopt;
      }
      // --width must lie within 600 to 2500 and --height within 300 to 1500.
      const auto size = width ? SizeArg(arg, args[++i], kMinWidth, kMaxWidth, err)
                              : SizeArg(arg, args[++i], kMinHeight, kMaxHeight, err);
      if (!size) return std::nullopt;
      (width ? a.width : a.height) = size;
    } else if (arg.rfind("--", 0) != 0) {
      files.push_back(arg);
    } else {
      err << "Unerwartetes Argument: " << arg << '\n';
      return std::nullopt;
    }
  }
  if (a.balance) {
    // A balance chart reads the diary, not a profile; a profile named before the picture, as
    // with the other forms of render, is accepted and not read.
    if (files.size() < 1 || files.size() > 2 || !BalanceArgsComplete(*a.balance, err)) return std::nullopt;
    a.png = files.back();
    return a;
  }
  // Outside the balance form exactly a profile and a picture are needed, in that order.
  if (files.size() != 2 || !CheckChartFormArgs(a.forms, err)) return std::nullopt;
  a.file = files[0];
  a.png = files[1];
  return a;
}

// An existing picture is replaced only when the question is answered with Yes (--yes); the new one
// is written beside it and renamed over it, so a failed write leaves the old picture whole.
bool WritePng(const QImage& image, const std::string& path, Prompter& prompter, std::ostream& err) {
  std::error_code ec;
  // If exists fails with an error, the file counts as absent and the write goes ahead without
  // asking.
  if (fs::exists(path, ec)) {
    prompter.beep(MsgKind::Warning);
    // Any answer but Yes, including Abort, keeps the old picture and refuses.
    if (prompter.message(MsgKind::Information, kOverwriteQuestion, BtnYes | BtnAbort) != BtnYes) return false;
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  std::string error;
  // The PNG is encoded in memory first, so the file is only written once the whole picture exists.
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG") ||
      !writeFileAtomic(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), &error)) {
    err << "Bild konnte nicht gespeichert werden: " << path << (error.empty() ? "" : " (" + error + ")") << '\n';
    return false;
  }
  return true;
}

bool MultiDayTour(const TProfile& p) {
  const auto total = parseTime(p.header.TotalTime);
  return total && *total / 3600 >= 25;
}

int Render(const RenderArgs& a, const TOptions& options, const HModes& modes, std::ostream& out, std::ostream& err) {
  // Drawing needs a QGuiApplication; under a plain core application render refuses with 1 before
  // reading anything.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    err << "render braucht eine grafische Anwendung (QGuiApplication).\n";
    return kExitRefused;
  }
  CliPrompter prompter(err);
  // Balance charts never load a profile, even when one was named.
  if (a.balance) {
    const QImage image = RenderBalancePicture(*a.balance, options, a.width, a.height, prompter, out, err);
    return !image.isNull() && WritePng(image, a.png, prompter, err) ? 0 : kExitRefused;
  }
  auto ws = std::make_unique<Workspace>();
  ws->options = options;
  // The profile is loaded and its errors are reported the same way as in Load of the profile
  // commands.
  const LoadProfileResult loaded = LoadProfile(*ws, prompter, true, false, a.file);
  if (!loaded.loaded) {
    if (loaded.status == ProfileReadStatus::Incompatible) prompter.error(kDkpIncompatibleText);
    if (!loaded.detail.empty()) err << "  (" << loaded.detail << ")\n";
    return kExitRefused;
  }
  if (a.histogram) {
    const Histogram chart = BuildHistogram(*a.histogram, ws->profile, modes);
    // A histogram is 600 by 400 unless --width or --height is given; the settings' chart size is
    // not used here.
    const QSize size(a.width.value_or(kHistogramWidth), a.height.value_or(kHistogramHeight));
    const QImage image = RenderHistogram(chart, size);
    if (!WritePng(image, a.png, prompter, err)) return kExitRefused;
    out << chart.title << '\n';
    return 0;
  }
  bool timeAxis = a.timeAxis;
  // A time axis asked for on a multi-day tour is dropped after an information message, and the
  // chart is drawn over distance.
  if (timeAxis && MultiDayTour(ws->profile)) {
    prompter.message(MsgKind::Information, kMultiDayText, BtnOk);
    timeAxis = false;
  }
  TOptions& o = ws->options;
  // Sizes from the command line override only this workspace's copy of the settings.
  if (a.width) o.Pbreite = *a.width;
  if (a.height) o.Phoehe = *a.height;
  CurvesAfterLoad(o, loaded);
  // The view is first set as after a load; forms.prepare may then switch it to the overlay, 3D or
  // section mode.
  ChartViewState view = ViewAfterLoad(ws->profile, loaded, timeAxis);
  ChartForms forms;
  if (!forms.prepare(a.forms, *ws, prompter, view)) return kExitRefused;
  QImage background;
  // A background that fails to load stays null and is simply not attached.
  if (!loaded.background.empty()) background.load(QString::fromStdString(loaded.background.string()));
  ChartRequest request{ws->profile, o, view};
  if (!background.isNull()) request.backgroundPicture = &background;
  // install must come after the request exists, and `forms` stays alive until RenderChart returns.
  forms.install(request, o);
  const ChartDrawing drawing = RenderChart(request);
  if (!drawing.ok()) {
    err << "Das Profil konnte nicht gezeichnet werden.\n";
    return kExitRefused;
  }
  if (!WritePng(drawing.image, a.png, prompter, err)) return kExitRefused;
  // The point and interval status texts are printed back to back on one line.
  out << drawing.status.points << drawing.status.interval << '\n';
  return 0;
}

}  // namespace

bool IsRenderCommand(const std::string& command) { return command == "render"; }

int RunRenderCommand(const std::vector<std::string>& args, const TOptions& options, std::ostream& out,
                     std::ostream& err, const HModes& modes) {
  const auto a = ParseRenderArgs(args, err);
  if (!a) {
    // Every parse failure ends here with both usage texts, after any specific reason the parsers
    // printed.
    err << "Falscher Aufruf von render.\n\nBefehle:\n" << kRenderCommandUsage << kRenderChartFormsUsage;
    return kExitUsage;
  }
  return Render(*a, options, modes, out, err);
}

}  // namespace alt
