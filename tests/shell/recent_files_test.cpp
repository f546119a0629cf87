/*
 * Tests the recent-files list and the choice of what to do with a path handed to the program.
 * RecentFiles is built on a ConfigStore and persists its entries as numbered History values, so
 * each test checks both the in-memory list and what a second RecentFiles reads back from the same
 * store. OpenDispatch is checked against real files in a temporary folder, because it looks at the
 * file system as well as at the extension.
 */
#include "shell/recent_files.h"

#include <gtest/gtest.h>

#include "settings_test_support.h"
#include "shell/profile_commands_messages.h"

namespace alt {
namespace {

namespace fs = std::filesystem;
using testing::MemoryStore;
using testing::TempDir;

// Twelve adds keep t11 down to t2. Re-adding t5 moves it to the front instead of duplicating it,
// and the empty path is ignored, so the size stays at ten.
TEST(RecentFiles, MostRecentFirstWithoutDuplicatesAtMostTen) {
  MemoryStore store;
  RecentFiles recent(store);
  for (int i = 0; i < 12; ++i) recent.add("/touren/t" + std::to_string(i) + ".alp");
  recent.add("/touren/t5.alp");
  recent.add("");
  ASSERT_EQ(recent.entries().size(), 10u);
  EXPECT_EQ(recent.entries()[0], "/touren/t5.alp");
  EXPECT_EQ(recent.entries()[1], "/touren/t11.alp");
  EXPECT_EQ(recent.entries()[9], "/touren/t2.alp");  // t0 and t1 fell off the end
  EXPECT_EQ(std::count(recent.entries().begin(), recent.entries().end(), "/touren/t5.alp"), 1);
  // Paths differing only in case are different files here.
  recent.add("/touren/T5.alp");
  EXPECT_EQ(recent.entries()[1], "/touren/t5.alp");

  // Slots are written most recent first, from History0 to History9. The MemoryStore ignores the
  // case of names, but the value keeps the case it was added with.
  EXPECT_EQ(store.read("", "History0"), "/touren/T5.alp");
  EXPECT_EQ(store.read("", "History9"), "/touren/t3.alp");
  RecentFiles again(store);
  EXPECT_EQ(again.entries(), recent.entries());
}

// On reading, the empty History1 and the repeated /a.alp in History2 are skipped, and History10
// lies outside the ten slots.
TEST(RecentFiles, ReloadSkipsEmptyAndRepeatedValues) {
  MemoryStore store;
  store.writeText("", "History0", "/a.alp");
  store.writeText("", "History1", "");
  store.writeText("", "History2", "/a.alp");
  store.writeText("", "History3", "/b.tur");
  store.writeText("", "History10", "/beyond.alp");
  RecentFiles recent(store);
  EXPECT_EQ(recent.entries(), (std::vector<std::string>{"/a.alp", "/b.tur"}));
  // The new list c, a, b is written to History0 to History2. The test expects the leftover
  // History3 from the old contents to be removed, not left stale.
  recent.add("/c.alp");
  EXPECT_EQ(store.read("", "History2"), "/b.tur");
  EXPECT_FALSE(store.read("", "History3").has_value());
}

// The test expects .alp to load in any letter case, and .zip in any case to go to the archive
// path. Every other extension, or none, goes to import. Only loaded files from a source other than
// the recent list are added to it.
TEST(OpenDispatch, ChoosesByExtension) {
  TempDir dir;
  for (const char* name : {"a.alp", "b.ALP", "c.alp", "d.zip", "e.tur", "f.Zip", "g.hrm", "ohne"}) {
    testing::writeText(dir.path() / name, "x");
  }
  fs::create_directories(dir.path() / "ordner.alp");
  struct Case {
    std::string name;
    OpenSource source;
    OpenAction action;
    bool addToRecent;
    std::string opened;
  };
  const Case cases[] = {
      {"a.alp", OpenSource::Drop, OpenAction::Load, true, "a.alp"},
      {"b.ALP", OpenSource::Paste, OpenAction::Load, true, "b.ALP"},
      {"c.alp ", OpenSource::CommandLine, OpenAction::Load, true, "c.alp"},
      {"a.alp", OpenSource::RecentList, OpenAction::Load, false, "a.alp"},
      {"d.zip", OpenSource::Drop, OpenAction::Archive, false, "d.zip"},
      {"f.Zip", OpenSource::Drop, OpenAction::Archive, false, "f.Zip"},
      {"e.tur", OpenSource::Drop, OpenAction::Import, false, "e.tur"},
      {"g.hrm", OpenSource::RecentList, OpenAction::Import, false, "g.hrm"},
      {"ohne", OpenSource::Drop, OpenAction::Import, false, "ohne"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OpenDecision d = OpenDispatch(dir.path() / c.name, c.source);
    EXPECT_EQ(d.action, c.action);
    EXPECT_EQ(d.addToRecent, c.addToRecent);
    EXPECT_EQ(d.path, dir.path() / c.opened);
    EXPECT_TRUE(d.message.empty());
  }

  // The call without a source relies on a default argument. A missing file is refused with the
  // shared missing-file text.
  const OpenDecision missing = OpenDispatch(dir.path() / "fehlt.alp");
  EXPECT_EQ(missing.action, OpenAction::Refused);
  EXPECT_EQ(missing.message, kFileMissingText);
  // A folder whose name ends in .alp is refused, and the message must name the folder.
  const OpenDecision folder = OpenDispatch(dir.path() / "ordner.alp");
  EXPECT_EQ(folder.action, OpenAction::Refused);
  EXPECT_NE(folder.message.find("Verzeichnis"), std::string::npos);
  EXPECT_NE(folder.message.find("ordner.alp"), std::string::npos);
  EXPECT_EQ(OpenDispatch("").action, OpenAction::Refused);
}

TEST(OpenDispatch, OnlyTheFirstOfSeveralFiles) {
  EXPECT_EQ(FirstOpenedFile({"/x/eins.alp", "/x/zwei.alp"}), fs::path("/x/eins.alp"));
  EXPECT_EQ(FirstOpenedFile({}), fs::path());
}

}  // namespace
}  // namespace alt
