#pragma once
// The values of the settings dialog's controls as plain data, keyed by the control's name, and the
// two moves between them and the settings record: filling the dialog and applying it. Applying
// checks every field first and changes nothing when one cannot be read, so a half-applied
// dialog never leaves the settings in a mix of old and new values.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "model/options.h"
#include "settingsui/curve_checks.h"

namespace alt::settingsui {

struct SettingsForm {
  std::map<std::string, std::string, std::less<>> text;   // edit fields and editable lists
  std::map<std::string, bool, std::less<>> check;         // check boxes
  std::map<std::string, int, std::less<>> choice;         // lists and radio groups: the index

  std::string textOf(std::string_view key) const;
  bool checkOf(std::string_view key) const;
  int choiceOf(std::string_view key, int fallback = 0) const;
};

// Pages in their fixed order; the help topic of a page is 800 + its index.
enum Page : int {
  kPageGraphics = 0,
  kPageColours,
  kPageLegend,
  kPageFolders,
  kPageAnimation,
  kPageTransfer,
  kPageZones,
  kPagePrint,
  kPageImportExport,
  kPageOther,
  kPageUsers,
  kPageAdministration,
  kPageCount,
};
inline constexpr int kFirstHelpTopic = 800;

// The `Colors` slot edited by the list named "Color" + slot.
std::string ColourKey(int slot);

// The form of the current settings; `curves` are the main window's curve switches ("Zweite HM-Skala"
// is the stored fourth value of `WE` and comes from the settings).
SettingsForm FillForm(const TOptions& options, const CurveBoxes& curves);

struct FieldError {
  int page = 0;
  std::string key;
  std::string message;
};

// The first field that cannot be applied: a whole number or print field that is empty or no number.
std::optional<FieldError> ValidateForm(const SettingsForm& form);

// What the caller has to do besides the record being changed.
struct ApplyEffects {
  CurveBoxes curves;                // the main window's curve switches to take over
  bool profileFolderChanged = false;
};

// Takes every field into `options` (the caller has validated the form). `shown` is the form the
// dialog was filled with: the administration folders are taken only when they were changed.
ApplyEffects ApplyForm(const SettingsForm& form, const SettingsForm& shown, TOptions& options);

// The German text of a conversion error.
std::string NotANumberText(std::string_view text, bool decimal);

}  // namespace alt::settingsui
