// SaveProfile and SaveProfileAs.
#include <algorithm>
#include <cctype>
#include <exception>
#include <system_error>

#include "platform/atomic_file.h"
#include "shell/profile_commands.h"
#include "shell/profile_commands_files.h"
#include "shell/profile_commands_messages.h"

namespace alt {
namespace {

namespace fs = std::filesystem;

// The SourceCode that LoadProfile sets for a profile read from a file.
constexpr std::uint8_t kSourceProfileFile = 5;

std::string LowerExtension(const fs::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

// Builds the whole file in memory, stepping the progress bar per point, then writes it with
// writeFileAtomic. Any std::exception while building or writing counts as a failed write.
// progressEnd runs either way.
bool WriteProfile(Workspace& ws, Prompter& prompter, const fs::path& target) {
  const TProfile& p = ws.profile;
  prompter.progressBegin(p.LastIndex);
  bool written = false;
  try {
    const std::string file =
        BuildProfileFile(p, ChartOf(ws.options), SourceCodeToStore(ws.options), [&](int i) { prompter.progressStep(i); });
    written = writeFileAtomic(target, file);
  } catch (const std::exception&) {
    written = false;
  }
  prompter.progressEnd();
  return written;
}

}  // namespace

// Example: a loaded profile with StoredSourceCode 3 writes 3, while a freshly imported tour writes
// its own SourceCode.
std::uint8_t SourceCodeToStore(const TOptions& o) {
  return o.SourceCode == kSourceProfileFile ? o.StoredSourceCode : o.SourceCode;
}

ProfileChart ChartOf(const TOptions& o) {
  ProfileChart c;
  c.Phoehe = o.Phoehe;
  c.Pbreite = o.Pbreite;
  c.XSkala = o.XSkala;
  c.YSkala = o.YSkala;
  c.SF = o.SF;
  c.LowestAltitude = o.DPAR[2];
  c.Background = o.BackgroundPicture;
  return c;
}

bool SaveProfile(Workspace& ws, Prompter& prompter) {
  TOptions& o = ws.options;
  // Only this save's question decides what the tour-database takeover sees.
  o.SaveAborted = false;
  // Without a file name there is nothing to save, and no question is asked.
  if (o.FileName.empty()) return false;
  fs::path target;
  // After Save As, the exact chosen path is the target. Otherwise the name with ".alp" in the
  // profile folder is used.
  if (o.SaveToDialogFile) {
    target = o.FullPath;
  } else {
    o.FileName = WithAlpExtension(o.FileName);
    target = o.folders.profile / o.FileName;
  }
  std::error_code ec;
  if (fs::exists(target, ec)) {
    prompter.beep(MsgKind::Warning);
    const MsgButton answer = prompter.message(MsgKind::Information, kOverwriteQuestion, BtnYes | BtnNo | BtnAbort);
    // Answering No opens Save As, which calls SaveProfile again with the new name and asks again
    // if that file exists as well.
    if (answer == BtnNo) return SaveProfileAs(ws, prompter);
    // Abort, or any answer other than Yes or No, cancels the save and sets SaveAborted.
    if (answer != BtnYes) {
      o.SaveAborted = true;
      return false;
    }
  }
  o.FullPath = (o.folders.profile / o.FileName).string();
  // A later plain save targets the profile folder again.
  o.SaveToDialogFile = false;
  if (!WriteProfile(ws, prompter, target)) {
    prompter.message(MsgKind::Warning, kSaveFailedText, BtnOk);
    return false;
  }
  // Changed is cleared only after a successful write.
  o.Changed = false;
  return true;
}

bool SaveProfileAs(Workspace& ws, Prompter& prompter) {
  TOptions& o = ws.options;
  const auto chosen = prompter.saveFileName(kSaveAsDialogTitle, o.folders.profile.string(),
                                            fs::path(o.FileName).stem().string(), kSaveAsDialogFilter);
  if (!chosen) return false;
  fs::path path = *chosen;
  // Profile files are ".alp"; a typed name without extension gets it, and names of the import
  // formats are not kept for a profile.
  const std::string ext = LowerExtension(path);
  // Examples: "tour" gives "tour.alp" and "Tour.HRM" gives "Tour.alp", but "tour.txt" stays as it
  // is.
  if (ext.empty() || ext == ".hrm" || ext == ".tur") path.replace_extension(".alp");
  o.FileName = path.filename().string();
  o.FullPath = path.string();
  o.SaveToDialogFile = true;
  // With SaveToDialogFile set, SaveProfile writes to FullPath, and it asks there before
  // overwriting.
  return SaveProfile(ws, prompter);
}

}  // namespace alt
