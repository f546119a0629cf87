/*
 * Runs the two dump subcommands on a raw file. Both read it through listDump, which tells every
 * problem on `err` itself, so callers only turn its empty result into exit code 1. `list` prints
 * the listing's lines unchanged. `extract` first checks the tour number against the listing. It
 * then imports that tour into a fresh Workspace that carries the given options, points the
 * workspace's file options at the -o path and saves it through SaveProfile, with questions asked
 * through a CliPrompter on `err`.
 */
#include "shell/cli_dump_commands.h"

#include <filesystem>
#include <memory>

#include "import/zel_import.h"
#include "model/workspace.h"
#include "platform/cli_prompter.h"
#include "platform/number_format.h"
#include "shell/profile_commands.h"

namespace alt {
namespace {

namespace fs = std::filesystem;

constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;

// The listing, or the reason there is none already told on `err`.
std::optional<std::pair<DumpImage, ZelListing>> listDump(const std::string& path, const Clock& clock,
                                                         std::ostream& err) {
  // A dump that cannot be read is always reported as missing, whatever ReadDumpFile's reason was.
  auto dump = ReadDumpFile(path, clock);
  if (!dump) {
    err << DumpResultMessage(kDumpMissing, path) << '\n';
    return std::nullopt;
  }
  ZelListing listing = ListDump(*dump, clock);
  // A wrong checksum is told on `err` but still yields the listing; every other result that is not
  // OK ends here with nothing.
  if (listing.result != kDumpOk) err << DumpResultMessage(listing.result, path) << '\n';
  if (listing.result != kDumpOk && listing.result != kDumpChecksumWrong) return std::nullopt;
  return std::make_pair(std::move(*dump), std::move(listing));
}

int list(const std::vector<std::string>& args, const Clock& clock, std::ostream& out, std::ostream& err) {
  if (args.size() != 3) {
    err << "dump list erwartet eine Rohdaten-Datei.\n";
    return kExitUsage;
  }
  const auto listed = listDump(args[2], clock, err);
  if (!listed) return kExitRefused;
  for (const std::string& line : listed->second.lines) out << line << '\n';
  return 0;
}

int extract(const std::vector<std::string>& args, const TOptions& options, const Clock& clock, std::ostream& err) {
  if (args.size() != 6 || args[4] != "-o") {
    err << "dump extract erwartet: Connect.dat N -o AUS.alp\n";
    return kExitUsage;
  }
  // A number that does not parse, or is below 1, is a malformed command line (exit 2) and is
  // rejected before the file is read.
  const auto number = parseInt(args[3]);
  if (!number || *number < 1) {
    err << "dump extract: N ist die Nummer einer Tour der Liste, ab 1, nicht \"" << args[3] << "\".\n";
    return kExitUsage;
  }
  const auto listed = listDump(args[2], clock, err);
  if (!listed) return kExitRefused;
  // The raw-data window offers only the listed tours; a number beyond them is no damaged tour.
  const int tours = static_cast<int>(listed->second.lines.size()) - 1;
  if (*number > tours) {
    err << "Tour " << *number << " gibt es nicht: die Rohdaten enthalten " << tours
        << (tours == 1 ? " Tour.\n" : " Touren.\n");
    return kExitRefused;
  }
  auto ws = std::make_unique<Workspace>();
  ws->options = options;
  RecordingDecodeHost host;
  const ZelImportResult r = ImportZelTour(*ws, listed->first, listed->second, *number, clock, host);
  CliPrompter prompter(err);
  if (!r.ok) {
    prompter.error(r.message);
    return kExitRefused;
  }
  // The save target is set only after a successful import, so a refused tour writes no file;
  // FileName takes just the last path component, FullPath the path as given.
  ws->options.FileName = fs::path(args[5]).filename().string();
  ws->options.FullPath = args[5];
  ws->options.SaveToDialogFile = true;
  return SaveProfile(*ws, prompter) ? 0 : kExitRefused;
}

}  // namespace

bool IsDumpCommand(const std::string& command) { return command == "dump"; }

int RunDumpCommand(const std::vector<std::string>& args, const TOptions& options, const Clock& clock,
                   std::ostream& out, std::ostream& err) {
  // A missing subcommand becomes an empty string and falls through to the usage message.
  const std::string sub = args.size() > 1 ? args[1] : std::string();
  if (sub == "list") return list(args, clock, out, err);
  if (sub == "extract") return extract(args, options, clock, err);
  err << "dump erwartet list oder extract.\n";
  return kExitUsage;
}

}  // namespace alt
