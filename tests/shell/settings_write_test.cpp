/*
 * Tests how settings are written. Every setting in SettingsTable is given a value other than its
 * default, saved to an INI file and read back unchanged. Other tests use MemoryStore to check the
 * stored form of each value, which values each save command writes and leaves alone, and how the
 * window state at close decides STA and Pos. StoredSettingLines and WriteSetting are checked for
 * order, for the names they leave out, and for refusing unknown names.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "platform/qsettings_store.h"
#include "platform/scripted_prompter.h"
#include "settings_test_support.h"
#include "shell/settings_io.h"
#include "shell/settings_table.h"

namespace alt {
namespace {

using testing::MemoryStore;
using testing::TempDir;

// Another valid value in the same stored form: every number moves by one (down where that stays
// valid for the usual rules, else up), a switch flips, a text or a list of names grows.
std::string otherValue(const Setting& s, const std::string& text) {
  // For non-text, non-switch forms, digit runs are walked from right to left, and each run is
  // replaced by its value moved one.
  if (s.form == SettingForm::Bool) return text == "0" ? "1" : "0";
  if (s.form == SettingForm::Text) return text + "_x";
  std::string out = text;
  for (std::size_t end = out.size(); end > 0;) {
    if (!std::isdigit(static_cast<unsigned char>(out[end - 1]))) {
      --end;
      continue;
    }
    std::size_t begin = end;
    while (begin > 0 && std::isdigit(static_cast<unsigned char>(out[begin - 1]))) --begin;
    const std::string digits = out.substr(begin, end - begin);
    const long long n = std::stoll(digits);
    // Positive runs go down and zero goes up. For example, "10,0" becomes "09,1", and "-16777208"
    // becomes "-16777207" because the sign is not a digit.
    std::string moved = std::to_string(n > 0 ? n - 1 : n + 1);
    // Leading zeros keep the run's width, so "00" becomes "01" and the list keeps its shape.
    if (moved.size() < digits.size()) moved.insert(0, digits.size() - moved.size(), '0');
    out.replace(begin, end - begin, moved);
    end = begin;
  }
  // A value without any digits, such as a list of colour names, comes back unchanged from the loop
  // and gets "_x" appended.
  return out == text ? text + "_x" : out;  // a list of names
}

TEST(SaveSettings, EverySettingComesBackAsItWasWritten) {
  TempDir dir;
  const TOptions defaults;
  TOptions written;
  for (const Setting& s : SettingsTable()) {
    if (s.name == "HSet") continue;  // a constant
    const std::string other = otherValue(s, s.stored(defaults));
    // load must accept the changed text, and its stored form must differ from the default, so
    // every setting is really exercised.
    ASSERT_TRUE(s.load(written, other)) << s.name << "=" << other;
    ASSERT_NE(s.stored(written), s.stored(defaults)) << s.name;
  }
  // The folders must exist, since folder choices for missing folders are not written.
  written.AdDir = (dir.path() / "base").string();
  written.AdDirP = (dir.path() / "personal").string();
  std::filesystem::create_directories(written.AdDir);
  std::filesystem::create_directories(written.AdDirP);
  // 420 keeps the re-read from counting as a first start.
  written.FStart = 420;

  const std::string file = (dir.path() / "Altimara.conf").string();
  {
    QSettingsStore store(file);
    ScriptedPrompter prompter;
    ASSERT_TRUE(SaveSettings(store, written, prompter));
    ASSERT_TRUE(SaveWindowState(store, written, WindowState::Normal));
    // FStart, Tip and CDev are not part of SaveSettings or StoredSettingLines, so they are written
    // one by one.
    for (const char* name : {"FStart", "Tip", "CDev"}) ASSERT_TRUE(WriteSetting(store, written, name));
    EXPECT_TRUE(prompter.messages.empty());
  }
  QSettingsStore store(file);
  TOptions read;
  const ReadSettingsResult r = ReadSettings(store, read);
  EXPECT_TRUE(r.warnings.empty());
  EXPECT_FALSE(r.firstStart);
  // The line lists are compared first because a mismatch there names the setting, while operator==
  // would only report false.
  EXPECT_EQ(StoredSettingLines(read), StoredSettingLines(written));
  EXPECT_TRUE(read == written);
}

TEST(SaveSettings, WritesNumbersAsIntegersAndListsAsOneTextWithTheDecimalComma) {
  MemoryStore store;
  ScriptedPrompter prompter;
  TOptions o;
  o.XSkala = 2.5;
  o.PLS = 1.25;
  o.PrintSettings = {3.5, 4, 9, 13.25};
  ASSERT_TRUE(SaveSettings(store, o, prompter));
  struct Expect {
    const char* key;
    const char* name;
    const char* text;
    MemoryStore::Kind kind;
  };
  using K = MemoryStore::Kind;
  // Switch-like values are expected as integers. Everything else, DW included, is expected as
  // text, with decimal commas and PrintSettings as two-decimal fields joined by dashes.
  for (const Expect& e : {Expect{"", "HMode", "3", K::Int}, Expect{"", "HSet", "1", K::Int},
                          Expect{"", "BEM", "0", K::Int}, Expect{"", "APA", "1", K::Int},
                          Expect{"", "DW", "65", K::Text}, Expect{"", "XSkala", "2,5", K::Text},
                          Expect{"", "PLS", "1,25", K::Text}, Expect{"", "SF", "10", K::Text},
                          Expect{"", "ACol", "-16777208", K::Text}, Expect{"", "TICol", "0", K::Text},
                          Expect{"", "UVW", "0,0", K::Text}, Expect{"", "RP", "1,600,1000", K::Text},
                          Expect{"", "PrintSettings", "3,50-4,00-9,00-13,25", K::Text},
                          Expect{"", "HTMLColor2", "clred,clblack,clsilver", K::Text},
                          Expect{"Printing", "ERWOpt", "1,0,0,0", K::Text}}) {
    const MemoryStore::Value* v = store.find(e.key, e.name);
    ASSERT_NE(v, nullptr) << e.name;
    EXPECT_EQ(v->text, e.text) << e.name;
    EXPECT_EQ(v->kind, e.kind) << e.name;
  }
  // ERWOpt is expected only under the Printing group.
  EXPECT_EQ(store.find("", "ERWOpt"), nullptr);
  // Values of the window state and of other windows are not this command's.
  EXPECT_EQ(store.find("", "Pos"), nullptr);
  EXPECT_EQ(store.find("", "Dataname"), nullptr);
  EXPECT_EQ(store.find("", "FStart"), nullptr);
}

// AdDir points to an existing folder and is written. AdDirP points to a missing one and is not.
TEST(SaveSettings, FolderChoicesAreWrittenOnlyWhenTheFolderExists) {
  TempDir dir;
  MemoryStore store;
  ScriptedPrompter prompter;
  TOptions o;
  o.AdDir = dir.path().string();
  o.AdDirP = (dir.path() / "gone").string();
  ASSERT_TRUE(SaveSettings(store, o, prompter));
  ASSERT_NE(store.find("", "AdDir"), nullptr);
  EXPECT_EQ(store.find("", "AdDir")->text, o.AdDir);
  EXPECT_EQ(store.find("", "AdDirP"), nullptr);
}

TEST(SaveSettings, AStoreThatCannotBeWrittenIsReported) {
  TempDir dir;
  testing::writeText(dir.path() / "file", "x");
  // The store's folder would have to be created inside a plain file.
  QSettingsStore store((dir.path() / "file" / "Altimara.conf").string());
  ScriptedPrompter prompter;
  EXPECT_FALSE(SaveSettings(store, TOptions{}, prompter));
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0].kind, MsgKind::Error);
  EXPECT_EQ(prompter.messages[0].text, "\rScheibzugriff auf Registry verweigert.");
  EXPECT_EQ(prompter.messages[0].buttons, BtnOk);
}

struct CloseCase {
  WindowState state;
  const char* sta;  // nullptr: STA keeps what was stored before
  bool posWritten;
};

// STA is preset to 1. Normal writes STA 0 and Pos, Maximized writes STA 1 without Pos, and
// Minimized leaves STA as it was and writes no Pos. Tool2 is always written, but never HMode.
TEST(SaveWindowState, StateAtCloseDecidesStaAndPos) {
  for (const CloseCase& c : {CloseCase{WindowState::Normal, "0", true}, CloseCase{WindowState::Maximized, "1", false},
                             CloseCase{WindowState::Minimized, nullptr, false}}) {
    MemoryStore store;
    store.writeText("", "STA", "1");
    TOptions o;
    o.Pos = {10, 20, 300, 400};
    ASSERT_TRUE(SaveWindowState(store, o, c.state));
    EXPECT_EQ(store.find("", "STA")->text, c.sta ? c.sta : "1");
    EXPECT_EQ(store.find("", "Pos") != nullptr, c.posWritten);
    if (c.posWritten) {
      EXPECT_EQ(store.find("", "Pos")->text, "10,20,300,400");
    }
    EXPECT_NE(store.find("", "Tool2"), nullptr);
    EXPECT_EQ(store.find("", "HMode"), nullptr);
  }
}

// Each round reads the file and then saves the state, so STA carries over. Maximized sets 1,
// Minimized keeps that 1, Normal sets 0, and the next Minimized keeps 0.
TEST(SaveWindowState, AWindowClosedMaximisedStartsMaximisedAndAMinimisedOneKeepsItsState) {
  TempDir dir;
  const std::string file = (dir.path() / "Altimara.conf").string();
  const auto closeAndRestart = [&](WindowState state) {
    {
      QSettingsStore store(file);
      TOptions o;
      ReadSettings(store, o);
      EXPECT_TRUE(SaveWindowState(store, o, state));
    }
    QSettingsStore store(file);
    TOptions o;
    ReadSettings(store, o);
    return o.STA;
  };
  EXPECT_EQ(closeAndRestart(WindowState::Maximized), 1);
  EXPECT_EQ(closeAndRestart(WindowState::Minimized), 1);
  EXPECT_EQ(closeAndRestart(WindowState::Normal), 0);
  EXPECT_EQ(closeAndRestart(WindowState::Minimized), 0);
}

TEST(StoredSettingLines, ListBothTablesInStoreOrder) {
  const auto lines = StoredSettingLines(TOptions{});
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "AdDir=");
  EXPECT_EQ(lines.back(), "Speed2=2");
  // When a line is absent, the index equals lines.size(); the loop below relies on that.
  const auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
  EXPECT_LT(at("PrintSettings=3,00-4,00-9,00-13,00"), at("ERWOpt=1,0,0,0"));
  // Dataname is expected directly after ERWOpt, where the second table begins.
  EXPECT_EQ(at("ERWOpt=1,0,0,0") + 1, at("Dataname="));
  EXPECT_LT(at("Pos=40,40,720,1000"), at("STA=0"));
  EXPECT_EQ(at("3D=0"), at("YC=1,1,0,0,0") + 1);
  for (const char* elsewhere : {"FStart=0", "Tip=1", "CDev=2"}) {
    EXPECT_EQ(at(elsewhere), static_cast<long>(lines.size())) << elsewhere;
  }
}

// Unknown names are refused without any write. Name lookup ignores case, and CDev is stored as an
// integer.
TEST(WriteSetting, UnknownNamesAreRefused) {
  MemoryStore store;
  EXPECT_FALSE(WriteSetting(store, TOptions{}, "NoSuchValue"));
  EXPECT_EQ(store.writes, 0);
  ASSERT_TRUE(WriteSetting(store, TOptions{}, "cdev"));
  EXPECT_EQ(store.find("", "CDev")->kind, MemoryStore::Kind::Int);
}

}  // namespace
}  // namespace alt
