/*
 * Runs the archive commands: `list` prints the members of a ZIP archive, and `extract` copies one
 * member out. RunArchiveCommand accepts only exact argument shapes and sends anything else to the
 * usage text. Both paths read the archive through ReadArchiveListing. Extract first checks the
 * member name, then finds the member, asks before overwriting an existing target, and finally
 * writes through ExtractMemberTo.
 */
#include "shell/cli_archive_commands.h"

#include <system_error>

#include "archive/archive_reader.h"
#include "archive/archive_rows.h"
#include "platform/cli_prompter.h"
#include "shell/profile_commands_messages.h"

namespace alt {
namespace {

namespace fs = std::filesystem;

constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;

int usage(std::ostream& err) {
  err << "Aufruf:\n" << kArchiveCommandsUsage;
  return kExitUsage;
}

// Prints one tab-separated line per grid row: name, packed size, unpacked size, ratio and date.
// `all` goes to BuildArchiveGrid, which decides which rows appear.
int list(const fs::path& archive, bool all, std::ostream& out, std::ostream& err) {
  const ArchiveListing listing = ReadArchiveListing(archive);
  if (!listing.ok) {
    err << listing.error << '\n';
    return kExitRefused;
  }
  for (const ArchiveRow& r : BuildArchiveGrid(listing.members, all).rows) {
    out << r.name << '\t' << r.compressed << '\t' << r.uncompressed << '\t' << r.ratio << '\t' << r.date << '\n';
  }
  return 0;
}

int extract(const fs::path& archive, const std::string& entry, const fs::path& target, std::ostream& err) {
  // The name is checked before the archive is opened, so a rejected name fails without reading the
  // file.
  if (!CheckMemberName(entry)) {
    err << kUnsafeMemberText << entry << '\n';
    return kExitRefused;
  }
  const ArchiveListing listing = ReadArchiveListing(archive);
  if (!listing.ok) {
    err << listing.error << '\n';
    return kExitRefused;
  }
  const std::optional<std::size_t> index = FindMember(listing, entry);
  if (!index) {
    err << "Eintrag " << entry << " ist nicht im Archiv.\n";
    return kExitRefused;
  }
  std::error_code ec;
  // If the existence check itself fails, `exists` gives false, so the question is skipped and
  // extraction goes ahead.
  if (fs::exists(target, ec)) {
    CliPrompter prompter(err);
    if (prompter.confirm(kOverwriteQuestion) != BtnYes) return kExitRefused;
  }
  const ExtractResult r = ExtractMemberTo(archive, *index, target);
  if (!r.ok) {
    err << r.error << '\n';
    return kExitRefused;
  }
  return 0;
}

}  // namespace

bool IsArchiveCommand(const std::string& command) { return command == "archive"; }

int RunArchiveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::string sub = args.size() > 1 ? args[1] : std::string();
  // "list" takes either exactly the archive, or the archive followed by "--all". In the second
  // case args.size() == 4 is what means "all".
  if (sub == "list" && (args.size() == 3 || (args.size() == 4 && args[3] == "--all"))) {
    return list(args[2], args.size() == 4, out, err);
  }
  // Accepts only the shape "extract ARCHIVE ENTRY -o OUT"; "-o" must be the fifth argument.
  if (sub == "extract" && args.size() == 6 && args[4] == "-o") return extract(args[2], args[3], args[5], err);
  return usage(err);
}

}  // namespace alt
