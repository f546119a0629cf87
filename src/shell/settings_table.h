#pragma once
// The table of stored settings: for every value its name, stored form, sub-key and how it moves
// between the store and TOptions. Reading, saving and the command-line listing all walk this one
// table, so a value cannot be saved in one form and read in another.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/options.h"

namespace alt {

// How a value is kept in the store. Int and Bool go in as integers (Bool 0/1); all others as text.
enum class SettingForm {
  Text,
  IntText,      // a whole number as text
  DecimalText,  // "0.0" with the decimal comma
  Int,
  Bool,
  List,         // fields joined by the setting's separator, one text
  Float,        // a decimal number as text, as many places as it needs
};

// Who writes the value.
enum class SettingGroup {
  Standard,     // "... als Standard sichern"
  WindowState,  // the program's close
  Elsewhere,    // the window that owns it (tip of the day, device-family dialog, first start)
};

// When a value of its group is written.
enum class SaveWhen {
  Always,
  ExistingFolder,  // only when the text names an existing folder
  NormalWindow,    // only when the main window is in its normal state
  NotMinimised,    // not when the main window is minimised
};

struct Setting {
  std::string_view name;
  SettingForm form;
  SettingGroup group;
  std::string_view key;  // "" for the main key, else the sub-key
  char separator;        // lists only
  SaveWhen when;
  // The value's stored form (what is written, and what `altimara-cli settings` lists).
  std::string (*stored)(const TOptions&);
  // Takes a stored text into the record; false when it is not a valid value, and then the record
  // is left as it was.
  bool (*load)(TOptions&, std::string_view text);
};

// Every setting, in store order: first the values of "... als Standard sichern", then those
// written at close, then those written elsewhere.
std::span<const Setting> SettingsTable();

// The setting of that name, found without regard to case; nullptr when there is none.
const Setting* FindSetting(std::string_view name);

// The warning for a stored value that was not taken.
std::string UnreadableSettingText(std::string_view name, std::string_view value);

}  // namespace alt
