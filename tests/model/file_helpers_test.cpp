/*
 * Tests the file helpers on real files in a temporary folder: copying into a file or a folder,
 * copying onto the same file reached by other paths, error texts that name the failing file,
 * moving, recursive deletion, detecting zip files by their first bytes, and probing a folder for
 * write access. writeBytes, readBytes and entriesOf check the results on disk, and
 * ScriptedPrompter records any hint balloons that would be shown.
 */
#include <gtest/gtest.h>

#include "model/file_helpers.h"
#include "model/user_store_fixtures.h"
#include "platform/scripted_prompter.h"

namespace alt {
namespace {

namespace fs = std::filesystem;
using testing::entriesOf;
using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;

// More than two copy blocks, with every byte value.
std::string sampleBytes() {
  // Because 7 is odd, (i * 7) & 0xFF runs through all 256 values in every run of 256 indices; for
  // example, i = 37 gives 259 & 255 = 3.
  std::string bytes;
  for (int i = 0; i < 20000; ++i) bytes += static_cast<char>((i * 7) & 0xFF);
  return bytes;
}

TEST(CopyFileTo, CopiesIntoAFileOrAFolder) {
  TempFolder tmp;
  writeBytes(tmp / "src" / "Connect.dat", sampleBytes());
  // The target is longer than the source, so the copy must truncate it rather than overwrite only
  // the start.
  writeBytes(tmp / "old.dat", std::string(50000, 'o'));  // longer than the copy
  fs::create_directories(tmp / "into");

  ASSERT_TRUE(CopyFileTo(tmp / "src" / "Connect.dat", tmp / "old.dat"));
  EXPECT_EQ(readBytes(tmp / "old.dat"), sampleBytes());
  // When the target is a folder, the file keeps its source name. The folder must hold only that
  // file, with nothing left behind by the copy.
  ASSERT_TRUE(CopyFileTo(tmp / "src" / "Connect.dat", tmp / "into"));
  EXPECT_EQ(readBytes(tmp / "into" / "Connect.dat"), sampleBytes());
  EXPECT_EQ(entriesOf(tmp / "into"), std::vector<std::string>{"Connect.dat"});
}

// The same file is reached directly, through a "." component, through its folder and through a
// symlink. Each copy must succeed without emptying the file, and the symlink must stay a symlink.
TEST(CopyFileTo, CopyingAFileOntoItselfKeepsIt) {
  TempFolder tmp;
  writeBytes(tmp / "a" / "Connect.dat", sampleBytes());
  EXPECT_TRUE(CopyFileTo(tmp / "a" / "Connect.dat", tmp / "a" / "Connect.dat"));
  EXPECT_TRUE(CopyFileTo(tmp / "a" / "Connect.dat", tmp / "a" / "." / "Connect.dat"));
  EXPECT_TRUE(CopyFileTo(tmp / "a" / "Connect.dat", tmp / "a"));
  fs::create_symlink(tmp / "a" / "Connect.dat", tmp / "link.dat");
  EXPECT_TRUE(CopyFileTo(tmp / "a" / "Connect.dat", tmp / "link.dat"));
  EXPECT_TRUE(fs::is_symlink(tmp / "link.dat"));
  EXPECT_EQ(readBytes(tmp / "a" / "Connect.dat"), sampleBytes());
}

TEST(CopyFileTo, NamesTheFileThatFailed) {
  TempFolder tmp;
  std::string error;
  // The error text names the source that could not be opened, and no target file may be created.
  EXPECT_FALSE(CopyFileTo(tmp / "missing.dat", tmp / "t.dat", &error));
  EXPECT_EQ(error, "Datei " + (tmp / "missing.dat").string() + " kann nicht geöffnet werden");
  EXPECT_FALSE(fs::exists(tmp / "t.dat"));

  writeBytes(tmp / "s.dat", "abc");
  const fs::path target = tmp / "no" / "such" / "t.dat";
  // Missing parent folders are not created: the copy fails with a text that names the target, and
  // only s.dat remains.
  EXPECT_FALSE(CopyFileTo(tmp / "s.dat", target, &error));
  EXPECT_EQ(error, "Datei " + target.string() + " kann nicht erstellt werden");
  EXPECT_EQ(entriesOf(tmp.path()), std::vector<std::string>{"s.dat"});
}

TEST(MoveFileTo, MovesAndLeavesNoSource) {
  TempFolder tmp;
  writeBytes(tmp / "s.dat", sampleBytes());
  fs::create_directories(tmp / "into");
  ASSERT_TRUE(MoveFileTo(tmp / "s.dat", tmp / "into"));
  EXPECT_FALSE(fs::exists(tmp / "s.dat"));
  EXPECT_EQ(readBytes(tmp / "into" / "s.dat"), sampleBytes());

  // Moving a file onto itself succeeds and keeps its contents.
  EXPECT_TRUE(MoveFileTo(tmp / "into" / "s.dat", tmp / "into" / "s.dat"));
  EXPECT_EQ(readBytes(tmp / "into" / "s.dat"), sampleBytes());

  std::string error;
  EXPECT_FALSE(MoveFileTo(tmp / "gone.dat", tmp / "t.dat", &error));
  EXPECT_FALSE(error.empty());
}

TEST(DeleteTree, RemovesFilesAndTrees) {
  TempFolder tmp;
  writeBytes(tmp / "tree" / "a" / "b.dat", "x");
  writeBytes(tmp / "single.dat", "x");
  EXPECT_TRUE(DeleteTree(tmp / "tree"));
  EXPECT_TRUE(DeleteTree(tmp / "single.dat"));
  EXPECT_TRUE(entriesOf(tmp.path()).empty());
  // An empty path is refused rather than treated as some folder.
  EXPECT_FALSE(DeleteTree(fs::path()));
}

TEST(IsZipFile, LooksAtTheFirstFourBytes) {
  TempFolder tmp;
  const std::vector<std::pair<std::string, bool>> cases = {
      {std::string("PK\3\4rest", 8), true}, {std::string("PK\3\4", 4), true}, {std::string("PK\3", 3), false},
      {std::string("PK\5\6", 4), false},    {"", false},                      {"pk\3\4", false}};
  int n = 0;
  for (const auto& [bytes, zip] : cases) {
    const fs::path file = tmp / ("f" + std::to_string(n++));
    writeBytes(file, bytes);
    EXPECT_EQ(IsZipFile(file), zip) << n;
  }
  EXPECT_FALSE(IsZipFile(tmp / "missing"));
}

TEST(IsWritableFolder, LeavesNoTraceInAWritableFolder) {
  TempFolder tmp;
  ScriptedPrompter prompter;
  // The probe must remove whatever it creates. quiet is false here, but a writable folder still
  // gives no balloon.
  EXPECT_TRUE(IsWritableFolder(tmp.path(), false, prompter));
  EXPECT_TRUE(entriesOf(tmp.path()).empty());
  EXPECT_TRUE(prompter.balloons.empty());
}

TEST(IsWritableFolder, ShowsTheHintUnlessQuiet) {
  TempFolder tmp;
  ScriptedPrompter prompter;
  // With quiet set to true a failure stays silent; with false it shows exactly one balloon that
  // names the folder.
  EXPECT_FALSE(IsWritableFolder(tmp / "missing", true, prompter));
  EXPECT_TRUE(prompter.balloons.empty());
  EXPECT_FALSE(IsWritableFolder(tmp / "missing", false, prompter));
  ASSERT_EQ(prompter.balloons.size(), 1u);
  EXPECT_EQ(prompter.balloons[0],
            "Sie haben in dem Verzeichnis (" + (tmp / "missing").string() +
                ") keine Schreibrechte! Nach Möglichkeit sollten Sie Altimara auf eine benutzerkontenbasierte "
                "Arbeitsweise umstellen.\r(siehe GRUNDEINSTELLUNGEN -> ADMINISTRATION)\r\nAlternativ dazu: "
                "Wählen Sie bitte entweder ein Verzeichnis für das Sie Schreibrechte besitzen oder weisen Sie "
                "diesem Verzeichnis explizit Schreibrechte zu (Details entnehmen Sie bitte ihrer Windows "
                "Dokumentation).");
}

}  // namespace
}  // namespace alt
