#pragma once
// Reading the settings at start and writing them back: "... als Standard sichern" and the window
// state at close.
#include <string>
#include <string_view>
#include <vector>

#include "model/options.h"
#include "platform/config_store.h"
#include "platform/prompter.h"

namespace alt {

inline constexpr const char* kStoreWriteError = "\rScheibzugriff auf Registry verweigert.";

enum class WindowState { Normal, Maximized, Minimized };

struct ReadSettingsResult {
  // One line for every value that could not be taken; the value kept what it had before.
  std::vector<std::string> warnings;
  // The first start of this version: the start hint is due, then RegisterFileType(false).
  bool firstStart = false;
  // Without a stored ToolPos the toolbar's anchoring is toggled once from its initial state.
  bool toolPosStored = false;
};

// Fills `options` from the store over the defaults already in it. A value that cannot be read
// keeps its default and is reported; the values after it are still read. Marks the first start,
// moves values of older versions into `options.personal` and deletes them from the store.
// A store that cannot be read at all is left untouched.
ReadSettingsResult ReadSettings(ConfigStore& store, TOptions& options);

// Corrections made when the main window is first shown: a maximal heart rate below 100 cannot be
// a person's and becomes 195.
void ApplyStartCorrections(TOptions& options);

// "... als Standard sichern": writes the values of that table and ERWOpt. When the store cannot be
// written, says so through `prompter` and returns false.
bool SaveSettings(ConfigStore& store, const TOptions& options, Prompter& prompter);

// At close: the window and toolbar state. `state` is the main window's state; it decides STA, and
// the window bounds Pos are written only in the normal state. False when the store cannot be written.
bool SaveWindowState(ConfigStore& store, TOptions& options, WindowState state);

// Writes one setting by name (the tip window's Tip, the device-family dialog's CDev).
// False for an unknown name or a store that cannot be written.
bool WriteSetting(ConfigStore& store, const TOptions& options, std::string_view name);

// "Name=value" for every value of both tables, in store order, each in its stored form.
std::vector<std::string> StoredSettingLines(const TOptions& options);

// The altitude-jump threshold of the coordinate editor: read each time it is used, never written.
int ReadAltT(const ConfigStore& store);

}  // namespace alt
