/*
 * Tests how folders are derived and prepared at start-up. UserFolders maps the start folders, a
 * profile root and a user name to that user's data, picture, statistics and profile folders and
 * list file, and it refuses unusable names. FindStartFolders picks the base, personal and HTML
 * folders from the program and system folders, the chosen AdDir and AdDirP, a portable marker
 * folder and a write check; a failed check is reported through the prompter. RenameUserFolders
 * moves a user's list file and folders, or leaves everything in place when it refuses.
 */
#include <gtest/gtest.h>

#include "model/file_helpers.h"
#include "model/folder_layout.h"
#include "model/user_store_fixtures.h"
#include "platform/scripted_prompter.h"

namespace alt {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::writeBytes;

// The user "Master" works directly in base/datas and uses the list file Velmodata.idx. The
// personal and HTML folders are passed through unchanged.
TEST(UserFolders, MasterUsesTheBaseDataFolderAndDKPData) {
  TFolders start;
  start.base = "/data/base";
  start.personal = "/data/personal";
  start.html = "/data/personal/HTML";
  const auto f = UserFolders(start, "/data/alp", "Master");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->data, fs::path("/data/base/datas"));
  EXPECT_EQ(f->preview, fs::path("/data/base/datas/datapic"));
  EXPECT_EQ(f->map, fs::path("/data/base/datas/mappic"));
  EXPECT_EQ(f->statistics, fs::path("/data/base/datas/stats"));
  EXPECT_EQ(f->profile, fs::path("/data/alp"));
  EXPECT_EQ(f->databaseListFile, "Velmodata.idx");
  EXPECT_EQ(f->personal, start.personal);
  EXPECT_EQ(f->html, start.html);
}

// Any other user gets sub-folders named after them, and the list file is the name plus ".idx".
TEST(UserFolders, OtherUsersGetSubFoldersNamedAfterThem) {
  TFolders start;
  start.base = "/data/base";
  const auto f = UserFolders(start, "/data/alp", "Jörg");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->data, fs::path("/data/base/datas/Jörg"));
  EXPECT_EQ(f->preview, fs::path("/data/base/datas/Jörg/datapic"));
  EXPECT_EQ(f->map, fs::path("/data/base/datas/Jörg/mappic"));
  EXPECT_EQ(f->statistics, fs::path("/data/base/datas/Jörg/stats"));
  EXPECT_EQ(f->profile, fs::path("/data/alp/Jörg"));
  EXPECT_EQ(f->databaseListFile, "Jörg.idx");

  // An empty profile root gives an empty profile folder rather than one relative to the current
  // directory.
  EXPECT_EQ(UserFolders(start, "", "Jörg")->profile, fs::path());
  // "master" is not the master user.
  EXPECT_EQ(UserFolders(start, "/data/alp", "master")->data, fs::path("/data/base/datas/master"));
  // Empty names, ".." and names with separators are refused. So is "stats", because that user's
  // data folder would be base/datas/stats, which is also the statistics folder shown above.
  for (const char* bad : {"", "..", "../x", "a/b", "stats"}) EXPECT_FALSE(UserFolders(start, "/a", bad)) << bad;
}

// Only the program folder exists beforehand; appdata and docs are left for FindStartFolders to
// create.
class StartFoldersTest : public ::testing::Test {
 protected:
  StartFolderInput input() const {
    StartFolderInput in;
    in.program = tmp / "program";
    in.appData = tmp / "appdata";
    in.personalDocuments = tmp / "docs";
    fs::create_directories(in.program);
    return in;
  }
  // The fallback base folder, two levels below the application-data folder.
  fs::path appDataBase() const { return tmp / "appdata" / "Lunavix" / "Altimara"; }

  TempFolder tmp;
  ScriptedPrompter prompter;
};

// With no choices and no portable marker, the base goes under application data and the personal
// folder goes in the documents folder. Both are created, and no hint is shown.
TEST_F(StartFoldersTest, WithoutChoicesTheDataGoToTheApplicationDataFolder) {
  const TFolders f = FindStartFolders(input(), prompter);
  EXPECT_EQ(f.program, tmp / "program");
  EXPECT_EQ(f.base, appDataBase());
  EXPECT_EQ(f.personal, tmp / "docs" / "Altimara");
  EXPECT_EQ(f.html, tmp / "docs" / "Altimara" / "HTML");
  EXPECT_TRUE(fs::is_directory(f.base));
  EXPECT_TRUE(fs::is_directory(f.personal));
  EXPECT_TRUE(prompter.balloons.empty());
}

// A datas folder beside the program makes the program folder both base and personal folder, and
// application data is never touched.
TEST_F(StartFoldersTest, APortableInstallationKeepsItsDataBesideTheProgram) {
  StartFolderInput in = input();
  fs::create_directories(in.program / "datas");
  const TFolders f = FindStartFolders(in, prompter);
  EXPECT_EQ(f.base, in.program);
  EXPECT_EQ(f.personal, in.program);
  EXPECT_EQ(f.html, in.program / "HTML");
  EXPECT_FALSE(fs::exists(tmp / "appdata"));
}

TEST_F(StartFoldersTest, ChosenFoldersWinWhenTheyExist) {
  StartFolderInput in = input();
  fs::create_directories(tmp / "mybase");
  fs::create_directories(tmp / "mypersonal");
  in.AdDir = (tmp / "mybase").string();
  in.AdDirP = (tmp / "mypersonal").string();
  TFolders f = FindStartFolders(in, prompter);
  EXPECT_EQ(f.base, tmp / "mybase");
  EXPECT_EQ(f.personal, tmp / "mypersonal");

  // Only the personal folder chosen.
  in.AdDir.clear();
  // Clearing only AdDir sends the base back to application data while the chosen personal folder
  // is kept.
  f = FindStartFolders(in, prompter);
  EXPECT_EQ(f.base, appDataBase());
  EXPECT_EQ(f.personal, tmp / "mypersonal");

  // Only the base folder chosen: the personal folder is the base folder.
  in.AdDir = (tmp / "mybase").string();
  in.AdDirP.clear();
  // With only AdDir set, the personal folder follows the base instead of falling back to the
  // documents folder.
  f = FindStartFolders(in, prompter);
  EXPECT_EQ(f.personal, tmp / "mybase");
}

// Chosen folders that no longer exist are neither used nor recreated.
TEST_F(StartFoldersTest, ChosenFoldersThatVanishedAreIgnored) {
  StartFolderInput in = input();
  in.AdDir = (tmp / "gone").string();
  in.AdDirP = (tmp / "gone too").string();
  const TFolders f = FindStartFolders(in, prompter);
  EXPECT_EQ(f.base, appDataBase());
  EXPECT_EQ(f.personal, tmp / "docs" / "Altimara");
  EXPECT_FALSE(fs::exists(tmp / "gone"));
}

TEST_F(StartFoldersTest, AnUnwritableBaseFolderFallsBackWithAHint) {
  StartFolderInput in = input();
  // A folder where "Altimara.sig" cannot be created, whoever runs the test.
  fs::create_directories(tmp / "locked" / "Altimara.sig");
  writeBytes(tmp / "locked" / "Altimara.sig" / "keep", "x");
  fs::create_directories(tmp / "mypersonal");
  in.AdDir = (tmp / "locked").string();
  in.AdDirP = (tmp / "mypersonal").string();

  // The write check fails in the locked folder, so the base falls back to application data with
  // one hint naming that folder. The chosen personal folder is still kept.
  const TFolders f = FindStartFolders(in, prompter);
  EXPECT_EQ(f.base, appDataBase());
  EXPECT_EQ(f.personal, tmp / "mypersonal");
  EXPECT_TRUE(fs::is_directory(f.base));
  ASSERT_EQ(prompter.balloons.size(), 1u);
  EXPECT_EQ(prompter.balloons[0], NoWritePermissionText(tmp / "locked"));
}

// The first rename is refused because the new user's data folder already exists, and every source
// stays in place. The second rename moves the list file, the data folder and the profile folder.
// Renaming to a path-like name or renaming Master is refused and changes nothing.
TEST(RenameUserFolders, MovesTheListFileAndBothFolders) {
  TempFolder tmp;
  const fs::path base = tmp / "base", alp = tmp / "alp";
  writeBytes(base / "Anna.idx", "list");
  writeBytes(base / "datas" / "Anna" / "T.dat", "db");
  writeBytes(alp / "Anna" / "t.alp", "p");
  writeBytes(base / "datas" / "Anne" / "other.dat", "keep");  // already taken

  EXPECT_FALSE(RenameUserFolders(base, alp.string(), "Anna", "Anne"));
  EXPECT_TRUE(fs::exists(base / "datas" / "Anna" / "T.dat"));
  EXPECT_TRUE(fs::exists(base / "datas" / "Anne" / "other.dat"));
  EXPECT_TRUE(fs::exists(base / "Anna.idx"));
  EXPECT_TRUE(fs::exists(alp / "Anna" / "t.alp"));

  EXPECT_TRUE(RenameUserFolders(base, alp.string(), "Anna", "Bea"));
  EXPECT_TRUE(fs::exists(base / "Bea.idx"));
  EXPECT_TRUE(fs::exists(base / "datas" / "Bea" / "T.dat"));
  EXPECT_TRUE(fs::exists(alp / "Bea" / "t.alp"));
  EXPECT_FALSE(fs::exists(base / "Anna.idx"));

  EXPECT_FALSE(RenameUserFolders(base, alp.string(), "Bea", "../Bea"));
  EXPECT_FALSE(RenameUserFolders(base, alp.string(), "Master", "Boss"));
  EXPECT_TRUE(fs::exists(base / "datas" / "Bea" / "T.dat"));
}

}  // namespace
}  // namespace alt
