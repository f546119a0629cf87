// The command-line tool's archive and user commands, end to end.
#include <gtest/gtest.h>

#include "archive/zip_fixture.h"
#include "model/user_store_fixtures.h"
#include "shell/cli_run_support.h"
#include "shell/settings_test_support.h"

namespace alt {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;
using testing::MakeZip;
using testing::MemoryStore;
using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;

class CliArchiveUserTest : public ::testing::Test {
 protected:
  // Both base keys point at base and DKPData at alp, so the commands create user folders only
  // inside the temp folder.
  CliArchiveUserTest() {
    fs::create_directories(tmp / "base");
    fs::create_directories(tmp / "alp");
    store.writeText("", "AdDir", (tmp / "base").string());
    store.writeText("", "AdDirP", (tmp / "base").string());
    store.writeText("", "DKPData", (tmp / "alp").string());
  }
  // rc is the exit code; out and err are the captured streams.
  CliRun run(std::vector<std::string> args) { return testing::RunCliCaptured(args, store); }

  TempFolder tmp;
  MemoryStore store;
};

TEST_F(CliArchiveUserTest, ArchiveListShowsProfilesOrAllMembersWithTotals) {
  const fs::path zip = tmp / "t.zip";
  ASSERT_TRUE(MakeZip(zip, {{"b.alp", "bb", false}, {"Notiz.txt", "abc", false}, {"a.alp", "", false}}));
  CliRun r = run({"archive", "list", zip.string()});
  ASSERT_EQ(r.rc, 0) << r.err;
  // Profiles are sorted by name, with tab-separated name, packed, unpacked, ratio and date. Stored
  // members show equal sizes and 0 %.
  EXPECT_EQ(r.out,
            "a.alp\t0\t0\t0% \t17.05.2024  14:03\n"
            "b.alp\t2\t2\t0% \t17.05.2024  14:03\n");
  r = run({"archive", "list", zip.string(), "--all"});
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_NE(r.out.find("Notiz.txt\t3\t3\t0% \t"), std::string::npos) << r.out;
  // --all adds a totals row: 3 members and 2 + 3 + 0 = 5 bytes, with an empty date cell.
  EXPECT_NE(r.out.rfind("Total: 3\t5\t5\t0% \t\n"), std::string::npos) << r.out;
}

TEST_F(CliArchiveUserTest, ArchiveExtractWritesTheMemberOrRefuses) {
  const fs::path zip = tmp / "t.zip";
  const std::string bytes = "\x78\xDA gepackt \0 und mehr";
  ASSERT_TRUE(MakeZip(zip, {{"Tour.alp", bytes, true}, {"../Tour.alp", "boese", true}}));
  const fs::path out = tmp / "out" / "x.alp";
  fs::create_directories(out.parent_path());
  CliRun r = run({"archive", "extract", zip.string(), "Tour.alp", "-o", out.string()});
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(readBytes(out), bytes);

  r = run({"archive", "extract", zip.string(), "../Tour.alp", "-o", (tmp / "y.alp").string()});
  // A refused member gives rc 1 and no output file.
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.err.find("Ungültiger Name im Zip-Archiv: ../Tour.alp"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(tmp / "y.alp"));

  r = run({"archive", "extract", zip.string(), "Fehlt.alp", "-o", (tmp / "y.alp").string()});
  EXPECT_EQ(r.rc, 1);
  // An existing output stays unless --yes says otherwise.
  writeBytes(out, "alt");
  r = run({"archive", "extract", zip.string(), "Tour.alp", "-o", out.string()});
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(readBytes(out), "alt");
  // --yes is a global option and goes before the command name.
  r = run({"--yes", "archive", "extract", zip.string(), "Tour.alp", "-o", out.string()});
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(readBytes(out), bytes);

  writeBytes(tmp / "kaputt.zip", "PK\3\4 nichts");
  r = run({"archive", "list", (tmp / "kaputt.zip").string()});
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.err, "Zip-Archiv korrupt!\n");
  // Without -o the result is rc 2, the usage error, as opposed to 1 for a failed operation.
  EXPECT_EQ(run({"archive", "extract", zip.string(), "Tour.alp"}).rc, 2);
}

TEST_F(CliArchiveUserTest, UserCommandsRunTheUserWindowsOperations) {
  CliRun r = run({"user", "list"});
  ASSERT_EQ(r.rc, 0) << r.err;
  // A fresh store holds only Master, and the star marks the current user.
  EXPECT_EQ(r.out, "* Master\n");

  ASSERT_EQ(run({"user", "add", "Anna"}).rc, 0);
  ASSERT_EQ(run({"user", "add", "Bert"}).rc, 0);
  // Each added user becomes current, and users are listed in order of creation.
  EXPECT_EQ(run({"user", "list"}).out, "  Master\n  Anna\n* Bert\n");

  // A 21-character name is over the limit.
  r = run({"user", "add", std::string(21, 'x')});
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.err, "Ungültiger Username\n");
  // Names are compared without regard to case.
  r = run({"user", "add", "anna"});
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.err, "Username existiert bereits!\n");

  ASSERT_EQ(run({"user", "switch", "Anna"}).rc, 0);
  // Switching to a user creates its data folders under both roots.
  EXPECT_TRUE(fs::is_directory(tmp / "base" / "datas" / "Anna" / "mappic"));
  EXPECT_TRUE(fs::is_directory(tmp / "alp" / "Anna"));
  ASSERT_EQ(run({"user", "rename", "Anna", "Carla"}).rc, 0);
  // Renaming keeps the user's position and its current mark, and moves its folder.
  EXPECT_EQ(run({"user", "list"}).out, "  Master\n* Carla\n  Bert\n");
  EXPECT_TRUE(fs::is_directory(tmp / "base" / "datas" / "Carla"));

  ASSERT_EQ(run({"user", "delete", "Carla"}).rc, 0);
  // Deleting the current user falls back to Master and removes the deleted user's folder.
  EXPECT_EQ(run({"user", "list"}).out, "* Master\n  Bert\n");
  EXPECT_FALSE(fs::exists(tmp / "base" / "datas" / "Carla"));

  r = run({"user", "delete", "Master"});
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.err, "Master-User kann nicht gelöscht werden!\n");
  EXPECT_EQ(run({"user", "switch", "Zoe"}).rc, 1);
  EXPECT_EQ(run({"user", "rename", "Zoe", "Ute"}).rc, 1);
  // An unknown subcommand is a usage error, rc 2.
  EXPECT_EQ(run({"user", "frobnicate"}).rc, 2);
  // None of the failed commands changed the list.
  EXPECT_EQ(run({"user", "list"}).out, "* Master\n  Bert\n");
}

}  // namespace
}  // namespace alt
