// "ALP-Dateien ver&ketten..." and F7.
#include "shell/concat_commands.h"

#include <system_error>

#include "shell/load_view.h"
#include "shell/profile_commands.h"

namespace alt {

// Returns an empty result when no profile is loaded, the save question is declined or the dialog
// is cancelled. Once a file has been chosen, the view is renewed even if the concatenation failed.
ConcatCommandResult ConcatenateCommand(Workspace& ws, Prompter& prompter, ViewCommands& view, bool shiftHeld) {
  ConcatCommandResult out;
  TOptions& o = ws.options;
  if (!o.Loaded) return out;
  if (!AskToSaveChanges(ws, prompter)) return out;
  const auto chosen = prompter.openFileName(kConcatDialogTitle, o.folders.profile.string(), kConcatDialogFilter);
  if (!chosen) return out;
  const ConcatOutcome joined = ConcatenateProfile(ws, prompter, *chosen);
  if (joined.ok) {
    o.Changed = true;
    // When the outcome says the pulse curve is off, KV[0] is set to 0.
    if (joined.pulseCurveOff) o.KV[0] = 0;
    out.joined = true;
  }
  out.effects = view.afterConcatenation();
  // Deletion is offered only after a successful join. A failed remove just leaves appendedDeleted
  // false, without a message.
  if (joined.ok && shiftHeld && prompter.confirm(kConcatDeleteQuestion) == BtnYes) {
    std::error_code ec;
    out.appendedDeleted = std::filesystem::remove(*chosen, ec);
  }
  return out;
}

bool SaveConcateFile(Workspace& ws, Prompter& prompter) {
  TOptions& o = ws.options;
  if (!o.Loaded) return false;
  const std::string fileName = o.FileName;
  const std::string fullPath = o.FullPath;
  const bool toDialogFile = o.SaveToDialogFile;
  // FileName, FullPath and SaveToDialogFile were copied first so that all three can be set back
  // when SaveProfile fails.
  o.FileName = kConcateFileName;
  o.SaveToDialogFile = false;
  if (SaveProfile(ws, prompter)) return true;
  o.FileName = fileName;
  o.FullPath = fullPath;
  o.SaveToDialogFile = toDialogFile;
  return false;
}

}  // namespace alt
