/*
 * Dispatches the `xt` subcommands. list prints an archive's tour list. convert and extract turn
 * one tour file, or one entry of an archive, into its text export and save it with
 * SaveXTTextExport. download goes to RunXTDownload. Library result codes become messages through
 * XTResultMessage and exit code 1; a wrongly shaped command line gives 2.
 */
#include "shell/cli_xt_commands.h"

#include <filesystem>

#include "platform/cp1252.h"
#include "shell/cli_xt_download.h"
#include "xtimport/xt_conversion.h"
#include "xtimport/xt_tour_list.h"

namespace alt {
namespace {

namespace fs = std::filesystem;

constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;

int refused(int result, const std::string& subject, std::ostream& err) {
  err << XTResultMessage(result, subject) << '\n';
  return kExitRefused;
}

// Saves the text as the library would and reports the conversion's own result.
int save(const XTTextExport& tour, const std::string& source, const std::string& target, std::ostream& err) {
  const int result = SaveXTTextExport(tour, target);
  if (result == kXTDone) return 0;
  // A write failure names the target file; any other failure names the source.
  return refused(result, result == kXTWriteFailed ? target : source, err);
}

bool sameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  // equivalent catches links and different spellings of existing files. The lexical comparison
  // also covers a target that does not exist yet, where equivalent fails and sets ec.
  return fs::equivalent(a, b, ec) || fs::path(a).lexically_normal() == fs::path(b).lexically_normal();
}

int list(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 3) {
    err << "xt list erwartet ein Archiv.\n";
    return kExitUsage;
  }
  const XTTourList tours = ListXTTourFile(args[2]);
  if (tours.result != kXTDone) return refused(tours.result, args[2], err);
  out.write(tours.text.data(), static_cast<std::streamsize>(tours.text.size()));
  return 0;
}

int convert(const std::vector<std::string>& args, std::ostream& err) {
  if (args.size() != 5 || args[3] != "-o") {
    err << "xt convert erwartet: TOURDATEI -o AUS.txt\n";
    return kExitUsage;
  }
  // Refused before converting, so a tour file is never overwritten by its own export.
  if (sameFile(args[2], args[4])) return refused(kXTSameFile, args[2], err);
  return save(ConvertXTTourFile(args[2]), args[2], args[4], err);
}

int extract(const std::vector<std::string>& args, std::ostream& err) {
  if (args.size() != 6 || args[4] != "-o") {
    err << "xt extract erwartet: Connect.daz TOUR -o AUS.txt\n";
    return kExitUsage;
  }
  const XTTextExport tour = ConvertXTArchiveEntry(args[2], args[3]);
  // A missing archive is named by its path; otherwise the tour name from the command line is
  // named, converted from CP1252 to UTF-8 for the message.
  const std::string subject = tour.result == kXTArchiveMissing ? args[2] : cp1252ToUtf8(args[3]);
  // Empty text counts as a refusal whatever the result code is; non-empty text goes on to saving.
  if (tour.text.empty()) return refused(tour.result, subject, err);
  return save(tour, subject, args[5], err);
}

}  // namespace

bool IsXTCommand(const std::string& command) { return command == "xt"; }

int RunXTCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::string sub = args.size() > 1 ? args[1] : std::string();
  if (sub == "list") return list(args, out, err);
  if (sub == "convert") return convert(args, err);
  if (sub == "extract") return extract(args, err);
  if (sub == "download") return RunXTDownload(args, out, err);
  err << "Unbekannter xt-Befehl: " << sub << "\n" << kXTCommandsUsage;
  return kExitUsage;
}

}  // namespace alt
