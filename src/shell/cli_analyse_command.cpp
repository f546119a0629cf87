/*
 * Runs the analyse command. It parses the command line into one profile file and one table choice,
 * loads the file with the shared profile loader, and prints that one table as a single line of
 * JSON on `out`. Each table is built by its analysis builder from the loaded workspace's profile
 * and then turned into JsonObject and JsonArray text. Only the histogram also depends on the
 * HModes the caller passes; ReadStoredHModes reads them from the given settings store or from the
 * program's own. A bad command line prints the usage and gives 2, and a file that cannot be loaded
 * gives 1.
 */
#include "shell/cli_analyse_command.h"

#include <memory>
#include <optional>

#include "analysis/split_table.h"
#include "analysis/stops.h"
#include "analysis/surface_shares.h"
#include "model/workspace.h"
#include "platform/cp1252.h"
#include "platform/cli_prompter.h"
#include "platform/number_format.h"
#include "platform/qsettings_store.h"
#include "shell/cli_profile_commands_json.h"
#include "shell/profile_commands.h"
#include "shell/profile_commands_messages.h"

namespace alt {
namespace {

// The exit codes shared by these commands: 1 when the program refused, 2 when the command line was
// malformed; 0 means success.
constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;

// Which of the four analysis pages is printed; exactly one is chosen per call.
enum class Table { Histogram, Splits, Stops, Surfaces };

// The parsed command line. The defaults never decide the output alone, because ParseArgs only
// succeeds when exactly one table option was seen.
struct AnalyseArgs {
  std::string file;
  Table table = Table::Histogram;
  HistogramKind kind = HistogramKind::Pulse;
};

// Starts at index 1, because args[0] is the command word. A second table option overwrites the
// first in `a.table`, but the `tables` count rejects it: "analyse x.alp --stops --splits" gives
// tables == 2 and nullopt. Only unknown options and a bad histogram kind print a reason here; for
// the other failures the caller's usage text is the only message.
std::optional<AnalyseArgs> ParseArgs(const std::vector<std::string>& args, std::ostream& err) {
  AnalyseArgs a;
  int tables = 0;
  std::vector<std::string> files;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--histogram") {
      // The kind is the next argument and is consumed by ++i. A missing kind fails with no
      // message, while an unknown kind gets its reason from ParseHistogramKind.
      if (i + 1 >= args.size() || !ParseHistogramKind(args[++i], a.kind, err)) return std::nullopt;
      a.table = Table::Histogram;
      ++tables;
    } else if (arg == "--splits" || arg == "--stops" || arg == "--surfaces") {
      a.table = arg == "--splits" ? Table::Splits : arg == "--stops" ? Table::Stops : Table::Surfaces;
      ++tables;
    } else if (arg.rfind("--", 0) == 0) {
      err << "Unerwartetes Argument: " << arg << '\n';
      return std::nullopt;
    } else {
      files.push_back(arg);
    }
  }
  // Needs exactly one file and exactly one table option; "analyse --splits" with no file also ends
  // here.
  if (files.size() != 1 || tables != 1) return std::nullopt;
  a.file = files[0];
  return a;
}

// Gives one object per histogram class. Index k reads values and lowerBounds in parallel, so
// lowerBounds needs an entry for each value. "Punkte" is LastIndex + 1, the point count when the
// last index is zero-based.
std::string HistogramJson(const TProfile& p, HistogramKind kind, const HModes& modes) {
  const Histogram h = BuildHistogram(kind, p, modes);
  std::vector<std::string> classes;
  for (std::size_t k = 0; k < h.values.size(); ++k) {
    classes.push_back(JsonObject()
                          .add("Klasse", JsonNumber(static_cast<long long>(h.lowerBounds[k])))
                          .add("Wert", JsonNumber(h.values[k]))
                          .add("Text", JsonString(HistogramStatusText(h, static_cast<int>(k), p.header.TotalDistance)))
                          .text());
  }
  return JsonObject()
      .add("Histogramm", JsonString(HistogramKindName(kind)))
      .add("Titel", JsonString(h.title))
      .add("Achse", JsonString(h.bottomAxis))
      .add("Einheit", JsonString(h.leftAxis))
      .add("Achsenende", JsonNumber(static_cast<long long>(h.axisTop)))
      .add("Punkte", JsonNumber(static_cast<long long>(p.LastIndex) + 1))
      .add("Klassen", JsonArray(classes))
      .text();
}

// Turns each UTF-8 text into a JSON string and returns them as one JSON array.
std::string Texts(const std::vector<std::string>& utf8) {
  std::vector<std::string> quoted;
  for (const std::string& text : utf8) quoted.push_back(JsonString(text));
  return JsonArray(quoted);
}

// The split page: its fields, the column headers as stored and the rows as the table shows them.
std::string SplitsJson(const TProfile& p) {
  // The rows and comments arrays are filled in step, so comments[k] belongs to rows[k]. Each
  // comment is the point label stored at the row's own point index.
  const SplitTable t = BuildSplitTable(p);
  std::vector<std::string> rows, comments;
  for (const SplitRow& row : t.rows) {
    rows.push_back(Texts({row.cells.begin(), row.cells.end()}));
    comments.push_back(JsonText(p.series.PointLabel[row.point]));
  }
  return JsonObject()
      .add("Startzeit", JsonString(t.startTime))
      .add("Endzeit", JsonString(t.endTime))
      .add("Gesamtfahrzeit", JsonString(t.totalTime))
      .add("Ausgangshöhe", JsonString(t.startAltitude))
      .add("Zwischenzeiten", JsonNumber(static_cast<long long>(t.splitCount)))
      .add("Erholungszeit", JsonString(t.recovery))
      .add("Spalten", Texts({kSplitHeaders.begin(), kSplitHeaders.end()}))
      .add("Zeilen", JsonArray(rows))
      .add("Kommentare", JsonArray(comments))
      .text();
}

// Builds one row of the stop table or the surface table. `valueKey` names the value field: "Zeit"
// for stops and "km" for surfaces.
std::string RowJson(const std::string& caption, const std::string& value, const char* valueKey,
                    const std::string& share) {
  return JsonObject()
      .add("Feld", JsonString(caption))
      .add(valueKey, JsonString(value))
      .add("Anteil", JsonString(share))
      .text();
}

// The three percentages are cast to whole numbers for JSON, and the table rows use the shared
// RowJson shape.
std::string StopsJson(const TProfile& p) {
  const StopPage page = BuildStopPage(p);
  std::vector<std::string> rows;
  for (const StopRow& row : page.rows) rows.push_back(RowJson(row.caption, row.time, "Zeit", row.share));
  return JsonObject()
      .add("Titel", JsonString(kStopDiagramTitle))
      .add("Tabelle", JsonArray(rows))
      .add("Fahrt", JsonNumber(static_cast<long long>(page.ridingPercent)))
      .add("Pausen", JsonNumber(static_cast<long long>(page.pausePercent)))
      .add("Kurzstopps", JsonNumber(static_cast<long long>(page.shortStopPercent)))
      .add("Legende", Texts({page.legend.begin(), page.legend.end()}))
      .add("Hinweis", JsonString(kStopNote))
      .text();
}

// The only table that needs the options, because BuildSurfacePage takes them. "Kreis" holds the
// pie's percentages as whole numbers, in page order.
std::string SurfacesJson(const TProfile& p, const TOptions& o) {
  const SurfacePage page = BuildSurfacePage(p, o);
  std::vector<std::string> rows, percents;
  for (const SurfaceRow& row : page.rows) rows.push_back(RowJson(row.caption, row.km, "km", row.share));
  for (int percent : page.percents) percents.push_back(JsonNumber(static_cast<long long>(percent)));
  return JsonObject()
      .add("Titel", JsonString(kSurfaceDiagramTitle))
      .add("Tabelle", JsonArray(rows))
      .add("Kreis", JsonArray(percents))
      .text();
}

}  // namespace

// The command word is matched exactly; "Analyse" or "analyze" does not match.
bool IsAnalyseCommand(const std::string& command) { return command == "analyse"; }

// Makes a QSettingsStore only when no store is given; `own` keeps that store alive until the read
// is done. When the "HModes" key is missing from the empty group, the result is a default HModes.
HModes ReadStoredHModes(const ConfigStore* given) {
  std::unique_ptr<ConfigStore> own;
  if (!given) own = std::make_unique<QSettingsStore>();
  const ConfigStore& store = given ? *given : *own;
  const auto stored = store.read("", "HModes");
  return stored ? ParseHModes(*stored) : HModes{};
}

// A thin wrapper over HistogramKindFromName. It exists so that analyse and render print the same
// refusal, which lists every accepted name.
bool ParseHistogramKind(const std::string& name, HistogramKind& kind, std::ostream& err) {
  if (HistogramKindFromName(name, kind)) return true;
  err << "--histogram erwartet pulse, power, speed, gradient, cadence oder climbrate, nicht \"" << name << "\".\n";
  return false;
}

// Parses first, then loads, then prints. A malformed line never touches the file, and nothing goes
// to `out` unless the load succeeded.
int RunAnalyseCommand(const std::vector<std::string>& args, const TOptions& options, const HModes& modes,
                      std::ostream& out, std::ostream& err) {
  const auto a = ParseArgs(args, err);
  if (!a) {
    err << "Falscher Aufruf von analyse.\n\nBefehle:\n" << kAnalyseCommandUsage;
    return kExitUsage;
  }
  // The prompter writes to `err`, so any question or message raised during loading stays out of
  // the JSON on `out`.
  CliPrompter prompter(err);
  auto ws = std::make_unique<Workspace>();
  ws->options = options;
  const LoadProfileResult loaded = LoadProfile(*ws, prompter, true, false, a->file);
  if (!loaded.loaded) {
    // Only the Incompatible status adds the incompatibility text. Any other failure shows just
    // what the loader itself reported, plus the detail in parentheses when there is one.
    if (loaded.status == ProfileReadStatus::Incompatible) prompter.error(kDkpIncompatibleText);
    if (!loaded.detail.empty()) err << "  (" << loaded.detail << ")\n";
    return kExitRefused;
  }
  // Each case prints its JSON followed by a newline, so a successful run writes exactly one line
  // to `out`.
  switch (a->table) {
    case Table::Histogram: out << HistogramJson(ws->profile, a->kind, modes) << '\n'; break;
    case Table::Splits: out << SplitsJson(ws->profile) << '\n'; break;
    case Table::Stops: out << StopsJson(ws->profile) << '\n'; break;
    case Table::Surfaces: out << SurfacesJson(ws->profile, ws->options) << '\n'; break;
  }
  return 0;
}

}  // namespace alt
