#pragma once
// The glue of "ALP-Dateien ver&ketten..." and of key F7 around ConcatenateProfile and SaveProfile.
#include <string>

#include "model/workspace.h"
#include "platform/prompter.h"
#include "shell/view_commands.h"

namespace alt {

inline constexpr char kConcatDialogTitle[] = "ALP-Dateien verketten";
inline constexpr char kConcatDialogFilter[] = "ALP-Dateien (*.alp)|*.alp";
inline constexpr char kConcatDeleteQuestion[] = "Soll die verkettete ALP-Datei gelöscht werden?";
inline constexpr char kConcateFileName[] = "000_ConcateFile.alp";

struct ConcatCommandResult {
  bool joined = false;          // the chosen file was appended
  bool appendedDeleted = false; // ... and deleted on request
  ViewEffects effects;          // what the window renews (the unzoom)
};

// Needs a loaded profile. `shiftHeld` is the Shift key's state when the command started: with it
// the person is asked whether the appended file is to be deleted.
ConcatCommandResult ConcatenateCommand(Workspace& ws, Prompter& prompter, ViewCommands& view, bool shiftHeld);

// F7: saves the current profile as "000_ConcateFile.alp" in the profile folder. On failure the
// profile keeps its former file name. True when written; the window then renews its title.
bool SaveConcateFile(Workspace& ws, Prompter& prompter);

}  // namespace alt
