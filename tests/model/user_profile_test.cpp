/*
 * Tests TUserProfile, which keeps the users of the program in one file of a 708-byte header
 * followed by one 354-byte record per user. The header holds the current user and the count, and
 * each record holds a name and personal settings. The class reads that file into the shared
 * TOptions, switches, adds, renames, saves and deletes users by rewriting it, and creates or
 * removes each user's data and profile folders. The tests pin down exact, case-sensitive name
 * matching, the refusal of names unfit for a folder, and the rule that a failed or damaged file is
 * left byte for byte as it was.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "model/options.h"
#include "model/user_profile.h"
#include "model/user_store_fixtures.h"

namespace alt {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;

// MaxHF and Dataname are derived from the weight, so each record can be identified by its weight
// alone: 61 gives MaxHF 161 and Dataname "DB61".
TPersonalSettings settingsWithWeight(double weight) {
  TPersonalSettings s;
  s.Weight = weight;
  s.MaxHF = static_cast<int>(weight) + 100;
  s.Dataname = "DB" + std::to_string(static_cast<int>(weight));
  return s;
}

class UserProfileTest : public ::testing::Test {
 protected:
  // Only the base folder is created here, so any data, statistics or profile folder a test finds
  // was made by TUserProfile.
  void SetUp() override {
    options.folders.base = tmp / "base";
    options.DKPData = (tmp / "alp").string();
    fs::create_directories(options.folders.base);
  }

  fs::path usersFile() const { return options.folders.base / "Altimara.dat"; }

  // Writes a users file with the given current user and one record per (name, weight).
  void writeUsers(const std::string& current, const std::vector<std::pair<std::string, double>>& users) {
    UsersFile file;
    file.CurrentUser = current;
    file.Count = static_cast<std::uint8_t>(users.size());
    for (const auto& [name, weight] : users) file.Users.push_back({name, settingsWithWeight(weight)});
    writeBytes(usersFile(), EncodeUsersFile(file));
  }

  // A file that fails to decode fails the test and yields an empty UsersFile, so later checks fail
  // instead of crashing.
  UsersFile readUsers() const {
    auto file = DecodeUsersFile(readBytes(usersFile()));
    EXPECT_TRUE(file);
    return file ? *file : UsersFile{};
  }

  TempFolder tmp;
  TOptions options;
  // Declared after options so it is constructed after them. The tests change options directly and
  // expect the object to see the changes.
  TUserProfile users{options};
};

TEST_F(UserProfileTest, FirstStartCreatesTheFileForMaster) {
  options.personal.Dataname = "Touren";
  options.personal.Weight = 72;
  EXPECT_EQ(users.InitUsers(), "");

  const std::string bytes = readBytes(usersFile());
  // A fresh file is one header plus one record, the one for Master.
  ASSERT_EQ(bytes.size(), 708u + 354);
  const UsersFile file = readUsers();
  EXPECT_EQ(file.CurrentUser, "Master");
  EXPECT_EQ(file.Count, 1);
  ASSERT_EQ(file.Users.size(), 1u);
  EXPECT_EQ(file.Users[0].Name, "Master");
  EXPECT_EQ(file.Users[0].Settings, options.personal);
  EXPECT_EQ(options.folders.data, options.folders.base / "datas");
  EXPECT_TRUE(fs::is_directory(options.folders.statistics));
}

TEST_F(UserProfileTest, StartAppliesTheStoredCurrentUser) {
  writeUsers("Anna", {{"Master", 80}, {"Anna", 61}});
  options.UVW = {0, 1};
  // With the first UVW entry at 0, InitUsers returns the caption text for the stored user. A user
  // other than Master gets subfolders named after them under datas and under the profile folder,
  // plus an index file name of their own.
  EXPECT_EQ(users.InitUsers(), "&User: Anna");
  EXPECT_EQ(options.personal, settingsWithWeight(61));
  EXPECT_EQ(options.UserName, "Anna");
  EXPECT_EQ(users.UserCount(), 2);
  EXPECT_EQ(options.folders.data, options.folders.base / "datas" / "Anna");
  EXPECT_EQ(options.folders.profile, tmp / "alp" / "Anna");
  EXPECT_EQ(options.folders.databaseListFile, "Anna.idx");
  EXPECT_TRUE(fs::is_directory(options.folders.map));

  // With the user choice at start the window sets the caption itself.
  TOptions other = options;
  other.UVW = {1, 1};
  TUserProfile second(other);
  EXPECT_EQ(second.InitUsers(), "");
}

TEST_F(UserProfileTest, MatchesTheWholeNameWithCase) {
  struct Case {
    std::vector<std::pair<std::string, double>> records;
    std::string current;
    double weight;
  };
  // The current name must equal a record's whole name, case included. "Ann" does not pick "Anna",
  // and "anna" and "Anna" are different users whichever comes first.
  const std::vector<Case> cases = {
      {{{"Anna", 61}, {"Ann", 55}}, "Ann", 55},
      {{{"Ann", 55}, {"Anna", 61}}, "Anna", 61},
      {{{"anna", 40}, {"Anna", 61}}, "Anna", 61},
      {{{"Anna", 61}, {"anna", 40}}, "anna", 40},
  };
  for (const Case& c : cases) {
    writeUsers(c.current, c.records);
    options.personal = {};
    EXPECT_TRUE(users.SwitchUser(HeaderFirst::Load)) << c.current;
    EXPECT_EQ(options.personal.Weight, c.weight) << c.current;
  }
}

TEST_F(UserProfileTest, SaveRewritesOnlyTheCurrentUsersRecord) {
  writeUsers("Ann", {{"Anna", 61}, {"Ann", 55}, {"ann", 50}});
  ASSERT_TRUE(users.SwitchUser(HeaderFirst::Load));
  const std::string before = readBytes(usersFile());
  options.personal.Weight = 57;
  ASSERT_TRUE(users.SaveUser(false));

  const std::string after = readBytes(usersFile());
  ASSERT_EQ(after.size(), before.size());
  // Only record index 1, bytes 1062 to 1415, may change, and the file keeps its size.
  EXPECT_EQ(after.substr(0, 708 + 354), before.substr(0, 708 + 354));  // header and "Anna"
  EXPECT_EQ(after.substr(708 + 2 * 354), before.substr(708 + 2 * 354));  // "ann"
  EXPECT_EQ(readUsers().Users[1].Settings.Weight, 57);
}

TEST_F(UserProfileTest, SaveWithoutAllKeepsTheTrainingSettings) {
  writeUsers("Anna", {{"Master", 80}, {"Anna", 61}});
  ASSERT_TRUE(users.SwitchUser(HeaderFirst::Load));
  TPersonalSettings changed;
  changed.SymbolNames[0] = "Biergarten";
  changed.SymbolPictures[0] = 2;
  changed.SurfaceNames[3] = "Pfad";
  changed.SurfaceColors[3] = 4;
  changed.HFZones = {120, 130, 131, 140, 141, 150};
  changed.MaxHF = 177;
  changed.Weight = 60;
  changed.LastDayWeight = 60.5;
  changed.LastRestingHR = 44;
  changed.LastDayTemperature = -3.5f;
  changed.LastWeather = 4;
  changed.LastMood = 1;
  changed.Dataname = "Neu";
  options.personal = changed;

  ASSERT_TRUE(users.SaveUser(false));
  // SaveUser(false) keeps the stored symbols, surfaces, heart-rate zones and MaxHF from the
  // record. It writes only the weight, the last-day values and Dataname.
  TPersonalSettings expected = settingsWithWeight(61);
  expected.Weight = 60;
  expected.LastDayWeight = 60.5;
  expected.LastRestingHR = 44;
  expected.LastDayTemperature = -3.5f;
  expected.LastWeather = 4;
  expected.LastMood = 1;
  expected.Dataname = "Neu";
  EXPECT_EQ(readUsers().Users[1].Settings, expected);

  ASSERT_TRUE(users.SaveUser(true));
  EXPECT_EQ(readUsers().Users[1].Settings, changed);
}

TEST_F(UserProfileTest, HeaderOnlyFileLeavesTheSettingsAlone) {
  UsersFile file;
  file.CurrentUser = "Anna";
  // 33 bytes hold only part of the header: the name is read from it, but there is no record to
  // apply or save, and the file must not grow.
  writeBytes(usersFile(), EncodeUsersFile(file).substr(0, 33));
  options.personal = settingsWithWeight(99);
  EXPECT_FALSE(users.SwitchUser(HeaderFirst::Load));
  EXPECT_EQ(options.personal, settingsWithWeight(99));
  EXPECT_EQ(options.UserName, "Anna");
  EXPECT_EQ(users.UserCount(), 0);
  EXPECT_FALSE(users.SaveUser(true));
  EXPECT_EQ(readBytes(usersFile()).size(), 33u);
}

TEST_F(UserProfileTest, IgnoresATrailingFragment) {
  writeUsers("Anna", {{"Master", 80}, {"Anna", 61}});
  std::string bytes = readBytes(usersFile());
  UsersFile fragmentSource;
  fragmentSource.Users = {{"Anna", settingsWithWeight(10)}};
  // 300 bytes of a further record are less than one 354-byte record, so they are ignored. The
  // count stays 2 and Anna's weight comes from her full record, not the fragment's 10.
  bytes += EncodeUsersFile(fragmentSource).substr(708, 300);
  writeBytes(usersFile(), bytes);

  EXPECT_TRUE(users.SwitchUser(HeaderFirst::Load));
  EXPECT_EQ(options.personal.Weight, 61);
  EXPECT_EQ(users.UserCount(), 2);
}

TEST_F(UserProfileTest, ABadNameFromTheFileNeverBecomesAFolder) {
  // A slash, "..", or a control byte makes a name unusable. Loading then falls back to Master, and
  // the record is left out of the name lists.
  for (const std::string bad : {"../evil", "a/b", "..", "x\x01y"}) {
    writeUsers(bad, {{"Master", 80}, {bad, 20}});
    options.personal = {};
    EXPECT_TRUE(users.SwitchUser(HeaderFirst::Load)) << bad;
    EXPECT_EQ(users.CurrentUser(), "Master") << bad;
    EXPECT_EQ(options.personal.Weight, 80) << bad;
    EXPECT_EQ(options.folders.data, options.folders.base / "datas") << bad;
    EXPECT_EQ(users.UserNames(), std::vector<std::string>{"Master"}) << bad;
    EXPECT_EQ(ListUsers(options.folders.base), std::vector<std::string>{"Master"}) << bad;
  }
  // No folder was made for any bad name: the base holds only the users file and the shared datas
  // folder with its three subfolders.
  EXPECT_EQ(testing::entriesOf(options.folders.base), (std::vector<std::string>{"Altimara.dat", "datas"}));
  EXPECT_EQ(testing::entriesOf(options.folders.base / "datas"),
            (std::vector<std::string>{"datapic", "mappic", "stats"}));
}

TEST_F(UserProfileTest, DeletingTheOnlyOtherUserLeavesMaster) {
  writeUsers("Anna", {{"Master", 80}, {"Anna", 61}});
  const std::string before = readBytes(usersFile());
  ASSERT_TRUE(users.DeleteUser("Anna"));

  const std::string after = readBytes(usersFile());
  ASSERT_EQ(after.size(), 708u + 354);
  // The one remaining record must be Master's original bytes. Since the deleted user was current,
  // the header's current user goes back to Master.
  EXPECT_EQ(after.substr(708), before.substr(708, 354));
  const UsersFile file = readUsers();
  EXPECT_EQ(file.CurrentUser, "Master");
  EXPECT_EQ(file.Count, 1);
  EXPECT_EQ(users.UserCount(), 1);
}

TEST_F(UserProfileTest, DeleteKeepsUsersWithSimilarNames) {
  writeUsers("Master", {{"Master", 80}, {"Ann", 55}, {"Anna", 61}, {"ann", 50}});
  ASSERT_TRUE(users.DeleteUser("Ann"));
  const UsersFile file = readUsers();
  ASSERT_EQ(file.Users.size(), 3u);
  EXPECT_EQ(file.Users[1].Name, "Anna");
  EXPECT_EQ(file.Users[2].Name, "ann");
  EXPECT_EQ(file.Count, 3);
  // A repeated delete finds no record, and Master can never be deleted. Both cases leave the file
  // alone.
  EXPECT_FALSE(users.DeleteUser("Ann"));
  EXPECT_FALSE(users.DeleteUser("Master"));
  EXPECT_EQ(readUsers().Users.size(), 3u);
}

TEST_F(UserProfileTest, DeleteRemovesTheDeletedUsersEmptyFoldersOnly) {
  writeUsers("Bob", {{"Master", 80}, {"Anna", 61}, {"Bob", 70}, {"Carl", 75}});
  users.SetCurrentUser("Anna");
  // Switching with HeaderFirst::Save stores the chosen user in the header and creates their
  // folders.
  users.SwitchUser(HeaderFirst::Save);  // creates Anna's folders
  users.SetCurrentUser("Carl");
  users.SwitchUser(HeaderFirst::Save);
  writeBytes(options.folders.data / "Touren.dat", "x");  // Carl keeps a database
  users.SetCurrentUser("Bob");
  users.SwitchUser(HeaderFirst::Save);
  const fs::path datas = options.folders.base / "datas";

  ASSERT_TRUE(users.DeleteUser("Anna"));
  EXPECT_FALSE(fs::exists(datas / "Anna"));
  EXPECT_FALSE(fs::exists(tmp / "alp" / "Anna"));
  EXPECT_TRUE(fs::is_directory(datas / "Bob" / "stats"));  // the current user's folders stay
  EXPECT_TRUE(fs::is_directory(tmp / "alp" / "Bob"));

  ASSERT_TRUE(users.DeleteUser("Carl"));
  // Deleting removes only empty folders: Carl's data folder stays because it holds a database
  // file, while his empty stats subfolder goes.
  EXPECT_TRUE(fs::exists(datas / "Carl" / "Touren.dat"));
  EXPECT_FALSE(fs::exists(datas / "Carl" / "stats"));
}

TEST_F(UserProfileTest, DeletingABadNameTouchesNoFolder) {
  writeUsers("Master", {{"Master", 80}, {"../victim", 20}});
  fs::create_directories(options.folders.base / "victim" / "stats");
  fs::create_directories(tmp / "victim");
  // The record is removed from the file, but no folder outside the users' folders is touched.
  ASSERT_TRUE(users.DeleteUser("../victim"));
  EXPECT_EQ(readUsers().Users.size(), 1u);
  EXPECT_TRUE(fs::is_directory(options.folders.base / "victim" / "stats"));
  EXPECT_TRUE(fs::is_directory(tmp / "victim"));
}

// Makes every write of more than `limit` bytes fail, whoever runs the test (root included).
class FileSizeLimit {
 public:
  // SIGXFSZ is ignored because its default action ends the process. With it ignored, a write past
  // the limit fails with an error instead.
  explicit FileSizeLimit(rlim_t limit) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit reduced = saved_;
    reduced.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &reduced);
  }
  // Restores the saved limit first and the previous handler second.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit saved_{};
  void (*oldHandler_)(int) = nullptr;
};

TEST_F(UserProfileTest, AFailedWriteKeepsTheOldFile) {
  writeUsers("Anna", {{"Master", 80}, {"Anna", 61}, {"Bob", 70}});
  users.SwitchUser(HeaderFirst::Load);
  const fs::path bobStats = options.folders.base / "datas" / "Bob" / "stats";
  fs::create_directories(bobStats);
  const std::string before = readBytes(usersFile());
  {
    // 500 bytes is less than the 708-byte header, so every rewrite of the users file fails. Each
    // call must report false and leave the file, the folders and the in-memory user count
    // unchanged.
    FileSizeLimit limit(500);
    EXPECT_FALSE(users.DeleteUser("Bob"));
    EXPECT_FALSE(users.LastError().empty());
    EXPECT_FALSE(users.AddUser("Carl", ""));
    options.personal.Weight = 1;
    EXPECT_FALSE(users.SaveUser(true));
    EXPECT_FALSE(users.RenameUser("Bob", "Bert"));
  }
  EXPECT_EQ(readBytes(usersFile()), before);
  EXPECT_EQ(testing::entriesOf(options.folders.base), (std::vector<std::string>{"Altimara.dat", "datas"}));
  EXPECT_TRUE(fs::is_directory(bobStats));  // a user still in the file keeps their folders
  EXPECT_EQ(users.UserCount(), 3);
}

TEST_F(UserProfileTest, ADamagedFileIsNeverWrittenOver) {
  const std::string damaged = "HRMUser001 but not really a users file";
  writeBytes(usersFile(), damaged);
  options.personal = settingsWithWeight(70);
  // The file does not decode, so InitUsers leaves the settings as they were, and every call below
  // that would write must refuse.
  users.InitUsers();
  EXPECT_EQ(options.personal, settingsWithWeight(70));
  EXPECT_FALSE(users.AddUser("Anna", ""));
  EXPECT_FALSE(users.SaveUser(true));
  EXPECT_FALSE(users.SwitchUser(HeaderFirst::Save));
  EXPECT_FALSE(users.DeleteUser("Anna"));
  EXPECT_EQ(readBytes(usersFile()), damaged);
}

TEST_F(UserProfileTest, AddUserFromTheUserWindowWritesTheHeaderFirst) {
  writeUsers("Master", {{"Master", 80}});
  options.personal = settingsWithWeight(66);
  users.SetCurrentUser("Mia");
  // With no database name, the header's current user becomes the added user. The new record takes
  // the current settings with Dataname cleared.
  ASSERT_TRUE(users.AddUser("Mia", ""));
  UsersFile file = readUsers();
  EXPECT_EQ(file.CurrentUser, "Mia");
  EXPECT_EQ(file.Count, 2);
  ASSERT_EQ(file.Users.size(), 2u);
  TPersonalSettings expected = settingsWithWeight(66);
  expected.Dataname = "";
  EXPECT_EQ(file.Users[1], (UserRecord{"Mia", expected}));

  // With a database the header's current user stays as stored.
  users.SetCurrentUser("Master");
  ASSERT_TRUE(users.AddUser("mia", "Touren"));
  file = readUsers();
  EXPECT_EQ(file.CurrentUser, "Mia");
  EXPECT_EQ(file.Users.size(), 3u);
  EXPECT_EQ(file.Users[2].Settings.Dataname, "Touren");

  // "Mia" already exists, "../x" cannot be a folder name, and a non-ASCII name is refused too.
  // "mia" was accepted above because its case differs.
  EXPECT_FALSE(users.AddUser("Mia", ""));
  EXPECT_FALSE(users.AddUser("../x", ""));
  EXPECT_FALSE(users.AddUser("Łukasz", ""));
  EXPECT_EQ(readUsers().Users.size(), 3u);
}

TEST_F(UserProfileTest, LongNamesAreCutInTheFileButNotInTheFolders) {
  writeUsers("Master", {{"Master", 80}});
  const std::string longName = "Abcdefghijklmnopqrstuvwxyz";
  options.personal = settingsWithWeight(50);
  users.SetCurrentUser(longName);
  ASSERT_TRUE(users.AddUser(longName, ""));
  // The 26-letter name is stored cut to its first 20 letters, both in the record and in the
  // header.
  EXPECT_EQ(readUsers().Users[1].Name, "Abcdefghijklmnopqrst");
  EXPECT_EQ(readUsers().CurrentUser, "Abcdefghijklmnopqrst");

  options.personal = {};
  // The full name still finds the cut record, while the folders use the full name.
  EXPECT_TRUE(users.SwitchUser(HeaderFirst::Save));
  EXPECT_EQ(options.personal.Weight, 50);
  EXPECT_EQ(options.folders.data, options.folders.base / "datas" / longName);
  options.personal.Weight = 51;
  EXPECT_TRUE(users.SaveUser(false));
  EXPECT_EQ(readUsers().Users[1].Settings.Weight, 51);
}

TEST_F(UserProfileTest, RenameChangesOneRecordAndTheStoredCurrentUser) {
  writeUsers("Anna", {{"Master", 80}, {"Anna", 61}, {"Ann", 55}});
  users.SwitchUser(HeaderFirst::Load);
  ASSERT_TRUE(users.RenameUser("Anna", "Anne"));
  UsersFile file = readUsers();
  EXPECT_EQ(file.CurrentUser, "Anne");
  EXPECT_EQ(file.Users[1], (UserRecord{"Anne", settingsWithWeight(61)}));
  EXPECT_EQ(file.Users[2].Name, "Ann");
  EXPECT_EQ(users.CurrentUser(), "Anne");

  // Master cannot be renamed, and neither can a user renamed to an existing name, a bad name or a
  // missing user. A rename that changes only the case is allowed.
  EXPECT_FALSE(users.RenameUser("Master", "Boss"));
  EXPECT_FALSE(users.RenameUser("Ann", "Anne"));
  EXPECT_FALSE(users.RenameUser("Ann", "a/b"));
  EXPECT_FALSE(users.RenameUser("Nobody", "Neu"));
  EXPECT_TRUE(users.RenameUser("Ann", "ann"));
  file = readUsers();
  EXPECT_EQ(file.Users[2].Name, "ann");
}

TEST_F(UserProfileTest, SwitchSavesTheHeaderAndAppliesTheChosenUser) {
  writeUsers("Master", {{"Master", 80}, {"Anna", 61}});
  users.SwitchUser(HeaderFirst::Load);
  users.SetCurrentUser("Anna");
  EXPECT_TRUE(users.SwitchUser(HeaderFirst::Save));
  EXPECT_EQ(readUsers().CurrentUser, "Anna");
  EXPECT_EQ(options.personal.Weight, 61);
  EXPECT_EQ(options.UserName, "Anna");

  // A bad name is not kept: the current user becomes Master, not the previous Anna.
  users.SetCurrentUser("../evil");
  EXPECT_EQ(users.CurrentUser(), "Master");
}

}  // namespace
}  // namespace alt
