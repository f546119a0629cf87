// "&Karte " of the takeover page: only a saved profile gets a map picture, an existing one is
// replaced only on Yes, and the picture chooser is handed the map picture's path.
#include <gtest/gtest.h>

#include <QTabWidget>

#include "diary/diary_fixtures.h"
#include "diary/ui/tour_database_window.h"
#include "platform/atomic_file.h"
#include "platform/scripted_prompter.h"

namespace alt {
namespace {

using testing::UserTree;
namespace fs = std::filesystem;

TEST(MapLink, OnlySavedProfilesAndAskedBeforeReplacing) {
  UserTree tree;
  Workspace ws;
  ws.options.folders = tree.folders;
  ScriptedPrompter prompter;
  std::vector<fs::path> chosen;
  TourDbWindowServices services;
  services.linkMap = [&](const fs::path& target) {
    chosen.push_back(target);
    return true;
  };
  TFormTourenDaten w(ws, ws.totals, prompter, services);

  // An imported tour that was not saved yet.
  ws.options.Loaded = true;
  ws.options.FullPath = (tree.tmp / "Import.hrm").string();
  EXPECT_FALSE(w.KarteClick());
  EXPECT_EQ(prompter.lastText(),
            "Importierte Profildaten müssen erst gespeichert werden, bevor sie mit einer Karte verknüpft werden "
            "können.");
  EXPECT_TRUE(chosen.empty());

  const fs::path saved = tree.folders.profile / "See.ALP";
  ASSERT_TRUE(writeFileAtomic(saved, "x"));
  ws.options.FullPath = saved.string();
  EXPECT_TRUE(w.KarteClick());
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0], tree.folders.map / "MSee.jpg");
  // A stored map is shown on the page "Karte" at once.
  EXPECT_EQ(w.findChild<QTabWidget*>("pages")->currentIndex(), kPageMap);

  fs::create_directories(tree.folders.map);
  ASSERT_TRUE(writeFileAtomic(tree.folders.map / "MSee.jpg", "jpeg"));
  prompter.answers.push_back(BtnNo);
  EXPECT_FALSE(w.KarteClick());
  EXPECT_EQ(prompter.lastText(), "\rKarten-JPG existiert bereits. Soll es überschrieben werden?");
  EXPECT_EQ(chosen.size(), 1u);
  prompter.answers.push_back(BtnYes);
  EXPECT_TRUE(w.KarteClick());
  EXPECT_EQ(chosen.size(), 2u);
}

}  // namespace
}  // namespace alt
