#include "shell/settings_io.h"

#include <filesystem>
#include <system_error>

#include "platform/number_format.h"
#include "shell/legacy_settings.h"
#include "shell/settings_table.h"

namespace alt {
namespace {

constexpr int kDefaultMaxHF = 195;
constexpr int kLowestMaxHF = 100;
constexpr int kDefaultFillColor3D = 9;
constexpr int kLastPaletteColor = 14;
constexpr int kAskForDevice = 3;
constexpr int kDefaultAltT = 80;

// An empty path is false without touching the filesystem; the error_code overload makes a
// filesystem error count as "not a folder" instead of throwing.
bool isExistingFolder(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_directory(path, ec);
}

void writeValue(ConfigStore& store, const Setting& s, const std::string& text) {
  // Int and Bool entries go in as integers; stored text that does not parse is written as 0, so
  // "abc" becomes 0.
  if (s.form == SettingForm::Int || s.form == SettingForm::Bool) {
    store.writeInt(s.key, s.name, parseInt(text).value_or(0));
  } else {
    store.writeText(s.key, s.name, text);
  }
}

bool shouldWrite(const Setting& s, const std::string& text, WindowState state) {
  switch (s.when) {
    case SaveWhen::Always: return true;
    case SaveWhen::ExistingFolder: return isExistingFolder(text);
    case SaveWhen::NormalWindow: return state == WindowState::Normal;
    case SaveWhen::NotMinimised: return state != WindowState::Minimized;
  }
  // Reached only for a value outside the four enumerators; such an entry is written.
  return true;
}

// The whole table is walked, so the write order is the table order within the group.
void writeGroup(ConfigStore& store, const TOptions& o, SettingGroup group, WindowState state) {
  for (const Setting& s : SettingsTable()) {
    if (s.group != group) continue;
    const std::string text = s.stored(o);
    if (shouldWrite(s, text, state)) writeValue(store, s, text);
  }
}

// Step one of the start: an old or missing first-start marker means this version has not run yet.
bool markFirstStart(ConfigStore& store) {
  const auto stored = store.read("", "FStart");
  const auto mark = stored ? parseInt(*stored) : std::nullopt;
  // A missing or unparsable marker counts as a first start, and so does any marker below
  // kFirstStartMark; the new marker is written at once.
  if (mark && *mark >= kFirstStartMark) return false;
  store.writeInt("", "FStart", kFirstStartMark);
  return true;
}

// Every entry is read, whatever its group. A name missing from the store leaves its value
// silently; a rejected text adds one warning, and reading goes on.
void readTable(const ConfigStore& store, TOptions& o, std::vector<std::string>& warnings) {
  for (const Setting& s : SettingsTable()) {
    const auto text = store.read(s.key, s.name);
    if (text && !s.load(o, *text)) warnings.push_back(UnreadableSettingText(s.name, *text));
  }
}

// A stored device family is only believed when HSet says it was stored on purpose.
void correctAfterReading(const ConfigStore& store, TOptions& o) {
  const auto hset = store.read("", "HSet");
  // Runs after readTable so it overrides any stored HMode; a missing, unparsable or zero HSet sets
  // HMode to kAskForDevice.
  if (!hset || parseInt(*hset).value_or(0) == 0) o.HMode = kAskForDevice;
  // A fill color outside 0..14 becomes 9; for example, a stored 15 is reset.
  if (o.FRP < 0 || o.FRP > kLastPaletteColor) o.FRP = kDefaultFillColor3D;
}

}  // namespace

ReadSettingsResult ReadSettings(ConfigStore& store, TOptions& options) {
  ReadSettingsResult result;
  // Returning before markFirstStart keeps the store untouched: no marker and no sync.
  if (!store.readable()) {
    // Writing now would replace a file we could not understand; keep the defaults and leave it.
    result.warnings.push_back("Die gespeicherten Einstellungen sind nicht lesbar, es gelten die Standardwerte.");
    return result;
  }
  result.firstStart = markFirstStart(store);
  readTable(store, options, result.warnings);
  correctAfterReading(store, options);
  // Asks the store, not the record, because the record's default cannot tell a stored value from
  // an absent one.
  result.toolPosStored = store.read("", "ToolPos").has_value();
  const bool moved = MoveLegacySettings(store, options.personal, result.warnings);
  // The sync runs only when the marker or legacy values were written; the short circuit skips it
  // otherwise.
  if ((result.firstStart || moved) && !store.sync()) {
    result.warnings.push_back("Die Einstellungen können nicht geschrieben werden.");
  }
  return result;
}

void ApplyStartCorrections(TOptions& options) {
  // For example, 60 becomes 195, while 100 is kept.
  if (options.personal.MaxHF < kLowestMaxHF) options.personal.MaxHF = kDefaultMaxHF;
}

bool SaveSettings(ConfigStore& store, const TOptions& options, Prompter& prompter) {
  // Normal is passed because Standard entries are written on Always or ExistingFolder, and neither
  // of these looks at the window state.
  writeGroup(store, options, SettingGroup::Standard, WindowState::Normal);
  if (store.sync()) return true;
  prompter.error(kStoreWriteError);
  return false;
}

bool SaveWindowState(ConfigStore& store, TOptions& options, WindowState state) {
  // Maximized sets STA to 1 and Normal to 0; Minimized leaves it, and the NotMinimised rule then
  // keeps the stored STA as it was.
  if (state != WindowState::Minimized) options.STA = state == WindowState::Maximized ? 1 : 0;
  writeGroup(store, options, SettingGroup::WindowState, state);
  return store.sync();
}

bool WriteSetting(ConfigStore& store, const TOptions& options, std::string_view name) {
  const Setting* s = FindSetting(name);
  if (!s) return false;
  // Ignores the entry's group and save condition; the name match ignores case.
  writeValue(store, *s, s->stored(options));
  return store.sync();
}

std::vector<std::string> StoredSettingLines(const TOptions& options) {
  std::vector<std::string> lines;
  for (const Setting& s : SettingsTable()) {
    // Elsewhere entries are left out, so only Standard and WindowState values are listed.
    if (s.group == SettingGroup::Elsewhere) continue;
    lines.push_back(std::string(s.name) + "=" + s.stored(options));
  }
  return lines;
}

int ReadAltT(const ConfigStore& store) {
  const auto text = store.read("", "AltT");
  // A missing or unparsable value gives 80.
  return text ? parseInt(*text).value_or(kDefaultAltT) : kDefaultAltT;
}

}  // namespace alt
