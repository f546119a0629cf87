/*
 * Runs the command-line tool's profile commands. RunProfileCommand dispatches on the first
 * argument to Info, Stats, Convert or Concat. Each of these builds its own heap Workspace from the
 * given settings and loads the profile through LoadProfile via Load, and its reasons for refusing
 * go to `err`. Info prints the header, notes, zone seconds and markers as one JSON object. Stats
 * turns an optional km window into seconds along the tour and prints the value-bar texts as JSON.
 * Convert and Concat save the loaded or appended tour under a new path, and a usage code of 2
 * makes the dispatcher append the command list.
 */
#include "shell/cli_profile_commands.h"

#include <memory>
#include <optional>

#include "model/profile_fields.h"
#include "model/window_stats.h"
#include "model/workspace.h"
#include "platform/cli_prompter.h"
#include "platform/number_format.h"
#include "shell/cli_profile_commands_json.h"
#include "shell/cli_stats_window.h"
#include "shell/profile_commands.h"
#include "shell/profile_commands_messages.h"
#include "shell/view_commands.h"

namespace alt {
namespace {

namespace fs = std::filesystem;

// 1 is returned for a refusal whose reason was already printed, 2 for a malformed call; only 2
// makes RunProfileCommand print the usage text.
constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;

// The workspace is large; it lives on the heap, one per command.
std::unique_ptr<Workspace> MakeWorkspace(const TOptions& options) {
  auto ws = std::make_unique<Workspace>();
  ws->options = options;
  return ws;
}

// Loads `path` as the program's command line would; false after the reason went to `err`.
bool Load(Workspace& ws, Prompter& prompter, const std::string& path, std::ostream& err,
          LoadProfileResult* result = nullptr) {
  // The whole result is copied out before success is tested, so Stats can later read the tour
  // start, zoom range and time-axis flag from it.
  const LoadProfileResult r = LoadProfile(ws, prompter, true, false, path);
  if (result) *result = r;
  if (r.loaded) return true;
  // The program stops on a file of the former product without a word; here someone waits for one.
  if (r.status == ProfileReadStatus::Incompatible) prompter.error(kDkpIncompatibleText);
  // Any detail text follows the prompter's message indented in parentheses; an empty detail adds
  // nothing.
  if (!r.detail.empty()) err << "  (" << r.detail << ")\n";
  return false;
}

// SaveProfile takes no path, so the target goes into the options first: "out/tour.alp" sets
// FileName to "tour.alp" and FullPath to the whole string.
bool SaveTo(Workspace& ws, Prompter& prompter, const std::string& path) {
  ws.options.FileName = fs::path(path).filename().string();
  ws.options.FullPath = path;
  ws.options.SaveToDialogFile = true;
  return SaveProfile(ws, prompter);
}

// Integer header fields are widened to long long so exactly one JsonNumber overload applies;
// floating fields pass as they are, and texts go through JsonText because the records hold
// Windows-1252.
std::string HeaderJson(const Workspace& ws) {
  const THRMGenType& h = ws.profile.header;
  const TOptions& o = ws.options;
  JsonObject j;
  j.add("UserMaxPulse", JsonNumber(static_cast<long long>(h.UserMaxPulse)))
      .add("AvgPulse", JsonNumber(static_cast<long long>(h.AvgPulse)))
      .add("MaxPulse", JsonNumber(static_cast<long long>(h.MaxPulse)))
      .add("Interval", JsonNumber(static_cast<long long>(h.Interval)))
      .add("MaxPulsePercent", JsonNumber(static_cast<long long>(h.MaxPulsePercent)))
      .add("AvgPulsePercent", JsonNumber(static_cast<long long>(h.AvgPulsePercent)))
      .add("TourDate", JsonText(h.TourDate))
      .add("StartTime", JsonText(h.StartTime))
      .add("TotalTime", JsonText(h.TotalTime))
      .add("RidingTime", JsonText(h.RidingTime))
      .add("TourName", JsonText(h.TourName))
      .add("TourUrl", JsonText(h.TourUrl))
      .add("Category", JsonNumber(static_cast<long long>(h.Category)))
      .add("Difficulty", JsonNumber(static_cast<long long>(h.Difficulty)))
      .add("AvgTemperature", JsonNumber(h.AvgTemperature))
      .add("ImportLineCount", JsonNumber(static_cast<long long>(h.ImportLineCount)))
      .add("MinAltitude", JsonNumber(static_cast<long long>(h.MinAltitude)))
      .add("MaxAltitude", JsonNumber(static_cast<long long>(h.MaxAltitude)))
      .add("Climb", JsonNumber(static_cast<long long>(h.Climb)))
      .add("Descent", JsonNumber(static_cast<long long>(h.Descent)))
      .add("MaxSpeed", JsonNumber(h.MaxSpeed))
      .add("AvgSpeed", JsonNumber(h.AvgSpeed))
      .add("NetAvgSpeed", JsonNumber(h.NetAvgSpeed))
      .add("TotalDistance", JsonNumber(h.TotalDistance))
      .add("MinTemperature", JsonNumber(h.MinTemperature))
      .add("MaxTemperature", JsonNumber(h.MaxTemperature))
      .add("MapName", JsonText(h.MapName))
      .add("MapIsbn", JsonText(h.MapIsbn))
      .add("Energy", JsonNumber(static_cast<long long>(h.Energy)));

  // Notes, zone seconds and markers are first encoded one by one; JsonArray only joins the encoded
  // pieces with commas.
  const TProfile& p = ws.profile;
  std::vector<std::string> notes, zones, markers;
  for (const std::string& note : p.Notes) notes.push_back(JsonText(note));
  for (const std::int32_t seconds : p.ZoneSeconds) zones.push_back(JsonNumber(static_cast<long long>(seconds)));
  // Markers are read from index 1 through MarkerCount inclusive, so index 0 of the marker arrays
  // is never reported; a MarkerCount of 0 or less yields an empty array.
  for (int m = 1; m <= p.MarkerCount; ++m) {
    markers.push_back(JsonObject()
                          .add("MarkerPos", JsonNumber(p.series.MarkerPos[m]))
                          .add("MarkerHeight", JsonNumber(static_cast<long long>(p.series.MarkerHeight[m])))
                          .add("MarkerText", JsonText(p.series.MarkerText[m]))
                          .text());
  }
  // The settings fields follow the profile's own fields in the same object.
  j.add("LastIndex", JsonNumber(static_cast<long long>(p.LastIndex)))
      .add("MarkerCount", JsonNumber(static_cast<long long>(p.MarkerCount)))
      .add("Notes", JsonArray(notes))
      .add("ZoneSeconds", JsonArray(zones))
      .add("SourceCode", JsonNumber(static_cast<long long>(o.SourceCode)))
      .add("StoredSourceCode", JsonNumber(static_cast<long long>(o.StoredSourceCode)))
      .add("XSkala", JsonNumber(o.XSkala))
      .add("YSkala", JsonNumber(static_cast<long long>(o.YSkala)))
      .add("SF", JsonNumber(o.SF))
      .add("Phoehe", JsonNumber(static_cast<long long>(o.Phoehe)))
      .add("Pbreite", JsonNumber(static_cast<long long>(o.Pbreite)))
      .add("Markers", JsonArray(markers));
  return j.text();
}

// Exactly the command and one file; any other count is a usage error before any file is touched.
int Info(const std::vector<std::string>& args, const TOptions& options, std::ostream& out, std::ostream& err) {
  if (args.size() != 2) return kExitUsage;
  CliPrompter prompter(err);
  auto ws = MakeWorkspace(options);
  if (!Load(*ws, prompter, args[1], err)) return kExitRefused;
  out << HeaderJson(*ws) << '\n';
  return 0;
}

// The parsed stats command line: the profile path, the --from/--to window in km, each optional,
// and whether --time-axis was given.
struct StatsArgs {
  std::string file;
  KmWindowRequest window;
  bool timeAxis = false;
};

// The arguments of stats; nullopt after the reason, where one can be named, went to `err`.
std::optional<StatsArgs> ParseStatsArgs(const std::vector<std::string>& args, std::ostream& err) {
  StatsArgs a;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--time-axis") {
      a.timeAxis = true;
    } else if (arg == "--from" || arg == "--to") {
      const bool hasValue = i + 1 < args.size();
      // The value is consumed even when it fails to parse, so the message can quote it; a --from
      // or --to at the very end reports without a quote.
      const auto km = hasValue ? parseDecimal(args[++i]) : std::nullopt;
      if (!km) {
        err << arg << " erwartet eine Entfernung in km (etwa 12,5)"
            << (hasValue ? ", nicht \"" + args[i] + "\"" : std::string()) << ".\n";
        return std::nullopt;
      }
      (arg == "--from" ? a.window.fromKm : a.window.toKm) = *km;
    } else if (a.file.empty() && arg.rfind("--", 0) != 0) {
      // The first argument not starting with "--" is the file; a second such argument falls
      // through to the unexpected-argument error.
      a.file = arg;
    } else {
      err << "Unerwartetes Argument: " << arg << '\n';
      return std::nullopt;
    }
  }
  // A missing file gives nullopt without a message of its own; Stats then returns 2 and the
  // dispatcher prints the usage.
  if (a.file.empty()) return std::nullopt;
  // The requested window is checked on its own here, before any file is read; how it fits the
  // loaded tour is checked later in StatsWindow through ClampKmWindow.
  if (const std::string error = KmWindowOrderError(a.window); !error.empty()) {
    err << error << '\n';
    return std::nullopt;
  }
  return a;
}

// Seconds after the tour start at which the tour first reaches `km` (the last point when never).
std::int32_t ElapsedAt(const TProfile& p, int tourStart, double km) {
  // A linear scan finds the first point at or beyond km and stops at LastIndex: with distances 0,
  // 4.8 and 10.2 and km 5 it stops at index 2.
  int i = 0;
  while (i < p.LastIndex && p.series.Distance[i] < km) ++i;
  const std::int32_t elapsed = p.series.DaySeconds[i] - tourStart;
  // Clock times wrap at midnight: a start at 82800 (23:00) and a point at 1800 (00:30) give
  // -81000, plus 86400 = 5400 seconds.
  return elapsed < 0 ? elapsed + 86400 : elapsed;
}

// The window of the command line in the loaded tour; nullopt after the reason went to `err`.
std::optional<ZoomWindow> StatsWindow(const TProfile& p, const LoadProfileResult& loaded, const StatsArgs& a,
                                      std::ostream& err) {
  // The view starts from the zoom range and time axis the load reported, so without --from or --to
  // the figures cover the loaded window.
  ZoomWindow z;
  z.tourStartSeconds = loaded.tourStartSeconds;
  z.timeAxis = a.timeAxis || loaded.timeAxis;
  // A time axis wraps at midnight: a tour of a day or more stays on distances, as in the window.
  if (a.timeAxis && !loaded.timeAxis && ParseClockField(p.header.TotalTime).value_or(0) >= kMostTimeAxisSeconds) {
    CliPrompter(err).message(MsgKind::Information, kMultiDayTimeAxisText, BtnOk);
    z.timeAxis = false;
  }
  z.startKm = loaded.zoomStartKm;
  z.endKm = loaded.zoomEndKm;
  // The end seconds are set even when no window is given, so a time-axis window always has an end.
  z.endSeconds = ElapsedAt(p, z.tourStartSeconds, z.endKm);
  if (!a.window.fromKm && !a.window.toKm) return z;
  // The request is measured against the loaded end km; a non-empty error refuses with exit 1, and
  // a window that still covers the whole tour leaves zoomed false.
  const KmWindow w = ClampKmWindow(a.window, loaded.zoomEndKm);
  if (!w.error.empty()) {
    err << w.error << '\n';
    return std::nullopt;
  }
  z.zoomed = !w.wholeTour;
  z.startKm = w.startKm;
  z.endKm = w.endKm;
  // Without --from the window starts at 0 seconds, the tour start, rather than at the first point
  // reaching the start km.
  z.startSeconds = a.window.fromKm ? ElapsedAt(p, z.tourStartSeconds, w.startKm) : 0;
  z.endSeconds = ElapsedAt(p, z.tourStartSeconds, w.endKm);
  return z;
}

int Stats(const std::vector<std::string>& args, const TOptions& options, std::ostream& out, std::ostream& err) {
  // The arguments are parsed before any prompter or workspace exists, so a malformed call reads no
  // file.
  const auto a = ParseStatsArgs(args, err);
  if (!a) return kExitUsage;
  CliPrompter prompter(err);
  auto ws = MakeWorkspace(options);
  LoadProfileResult loaded;
  if (!Load(*ws, prompter, a->file, err, &loaded)) return kExitRefused;
  const auto window = StatsWindow(ws->profile, loaded, *a, err);
  if (!window) return kExitRefused;
  // Every figure printed is a formatted text, so the stats JSON holds strings, not numbers.
  const WindowFigures f = WindowStats(ws->profile, ws->options, *window, WindowFigures{});
  out << JsonObject()
             .add("distance", JsonString(f.distanceText))
             .add("climb", JsonString(f.climbText))
             .add("descent", JsonString(f.descentText))
             .add("ridingTime", JsonString(f.ridingTimeText))
             .add("avgSpeed", JsonString(f.avgSpeedText))
             .add("maxSpeed", JsonString(f.maxSpeedText))
             .add("avgPulse", JsonString(f.avgPulseText))
             .add("maxPulse", JsonString(f.maxPulseText))
             .add("range", JsonString(f.rangeText))
             .text()
      << '\n';
  return 0;
}

// Exactly an input and an output path: the profile is loaded and saved under the output name with
// nothing changed in between.
int Convert(const std::vector<std::string>& args, const TOptions& options, std::ostream& err) {
  if (args.size() != 3) return kExitUsage;
  CliPrompter prompter(err);
  auto ws = MakeWorkspace(options);
  if (!Load(*ws, prompter, args[1], err)) return kExitRefused;
  return SaveTo(*ws, prompter, args[2]) ? 0 : kExitRefused;
}

int Concat(const std::vector<std::string>& args, const TOptions& options, std::ostream& err) {
  // The form is fixed as concat A B -o OUT, with -o at args[3]; any other order is a usage error.
  if (args.size() != 5 || args[3] != "-o") return kExitUsage;
  CliPrompter prompter(err);
  auto ws = MakeWorkspace(options);
  if (!Load(*ws, prompter, args[1], err)) return kExitRefused;
  // B is appended into A's loaded workspace; if the append fails, nothing is saved.
  if (!ConcatenateProfile(*ws, prompter, args[2]).ok) return kExitRefused;
  ws->options.Changed = true;
  return SaveTo(*ws, prompter, args[4]) ? 0 : kExitRefused;
}

}  // namespace

// Must name the same commands that RunProfileCommand dispatches on; a name only here would end in
// the usage error.
bool IsProfileCommand(const std::string& command) {
  return command == "info" || command == "stats" || command == "convert" || command == "concat";
}

int RunProfileCommand(const std::vector<std::string>& args, const TOptions& options, std::ostream& out,
                      std::ostream& err) {
  // `args` must not be empty, since front() on an empty vector is undefined.
  const std::string& command = args.front();
  // Starting at the usage code makes an unknown command fall through to the usage text.
  int rc = kExitUsage;
  if (command == "info") rc = Info(args, options, out, err);
  else if (command == "stats") rc = Stats(args, options, out, err);
  else if (command == "convert") rc = Convert(args, options, err);
  else if (command == "concat") rc = Concat(args, options, err);
  // The usage is printed for every 2, whether the command was unknown or its arguments malformed;
  // a refusal (1) shows only its own reason.
  if (rc == kExitUsage) err << "Falscher Aufruf von " << command << ".\n\nBefehle:\n" << kProfileCommandsUsage;
  return rc;
}

}  // namespace alt
