/*
 * Tests QSettingsStore on an ini file. Key names are found without regard to case, and the
 * spelling already in the file is kept. Comma lists are stored and returned as one text,
 * hand-written lists are joined back, and the empty group and named groups are kept apart.
 * subKeyName turns both slash kinds into underscores. A store whose file cannot be created fails
 * on sync.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/qsettings_store.h"

namespace alt {
namespace {

namespace fs = std::filesystem;

class ConfigStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name carries the process id so that concurrent test processes do not share a
    // folder. Clearing it first removes leftovers from an aborted run.
    dir = fs::temp_directory_path() / ("altimara-store-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = (dir / "Altimara.conf").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  void writeIni(const std::string& text) { std::ofstream(file) << text; }
  fs::path dir;
  std::string file;
};

TEST_F(ConfigStoreTest, FindsNamesWithoutRegardToCaseAndKeepsOneSpelling) {
  writeIni("[General]\nYSkala=300\n");
  QSettingsStore store(file);
  EXPECT_EQ(store.read("", "ySkala"), "300");
  // Writing "yskala" updates the existing "YSkala" instead of adding a second key.
  store.writeText("", "yskala", "400");
  ASSERT_TRUE(store.sync());
  QSettingsStore again(file);
  EXPECT_EQ(again.names(""), std::vector<std::string>{"YSkala"});
  EXPECT_EQ(again.read("", "YSKALA"), "400");
}

TEST_F(ConfigStoreTest, ListsStayOneTextAndHandEditedListsAreJoined) {
  {
    QSettingsStore store(file);
    store.writeText("", "DPAR", "1,,0");
    store.writeInt("", "HMode", 0);
    store.writeText("Printing", "ERWOpt", "1,0,0,0");
    store.writeText("Users/" + subKeyName("a/b\\c"), "PSave", "1");
    ASSERT_TRUE(store.sync());
  }
  QSettingsStore store(file);
  EXPECT_EQ(store.read("", "DPAR"), "1,,0");
  EXPECT_EQ(store.read("", "HMode"), "0");
  EXPECT_EQ(store.read("Printing", "erwopt"), "1,0,0,0");
  EXPECT_EQ(store.read("Users/a_b_c", "PSave"), "1");
  // Keys in the "Printing" group are not visible from the empty group.
  EXPECT_FALSE(store.read("", "ERWOpt").has_value());

  // Rewritten only after the first store has gone out of scope, so no pending sync can overwrite
  // it.
  writeIni("[General]\nKV=1,0,1\nAFont=Arial\n");
  QSettingsStore edited(file);
  EXPECT_EQ(edited.read("", "KV"), "1,0,1");
  EXPECT_EQ(edited.read("", "AFont"), "Arial");
}

TEST_F(ConfigStoreTest, RemoveAndUnwritableStore) {
  QSettingsStore store(file);
  store.writeInt("", "GW", 75);
  store.remove("", "gw");
  EXPECT_FALSE(store.read("", "GW").has_value());

  // A store whose file sits below a regular file can never be written.
  std::ofstream(dir / "plain") << "x";
  // The path runs through a regular file, so its folder can never be made.
  QSettingsStore blocked((dir / "plain" / "Altimara.conf").string());
  blocked.writeInt("", "FStart", 420);
  EXPECT_FALSE(blocked.sync());
}

}  // namespace
}  // namespace alt
