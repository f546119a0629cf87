// The user window's operations: name rules, and create, rename, delete and switch as
// transactions over the users file, the folders and the settings groups.
#include <gtest/gtest.h>

#include <map>

#include "archive/user_admin.h"
#include "model/options.h"
#include "model/user_profile.h"
#include "model/user_store_fixtures.h"
#include "platform/config_store.h"

namespace alt {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;

// Settings with sub-keys that list their values, as the registry and QSettings do.
class GroupStore : public ConfigStore {
 public:
  // Maps each key path to its value names and values; integers are stored as decimal text.
  std::map<std::string, std::map<std::string, std::string>> keys;
  // A missing key or a missing name gives nullopt.
  std::optional<std::string> read(std::string_view key, std::string_view name) const override {
    const auto k = keys.find(std::string(key));
    if (k == keys.end()) return std::nullopt;
    const auto v = k->second.find(std::string(name));
    return v == k->second.end() ? std::nullopt : std::optional(v->second);
  }
  void writeText(std::string_view key, std::string_view name, const std::string& value) override {
    keys[std::string(key)][std::string(name)] = value;
  }
  void writeInt(std::string_view key, std::string_view name, int value) override {
    keys[std::string(key)][std::string(name)] = std::to_string(value);
  }
  // Removes one value and drops the key once it holds none, as a registry group without values
  // would vanish.
  void remove(std::string_view key, std::string_view name) override {
    keys[std::string(key)].erase(std::string(name));
    if (keys[std::string(key)].empty()) keys.erase(std::string(key));
  }
  // Names come out in std::map order, sorted by byte.
  std::vector<std::string> names(std::string_view key) const override {
    std::vector<std::string> out;
    if (const auto k = keys.find(std::string(key)); k != keys.end()) {
      for (const auto& [name, value] : k->second) out.push_back(name);
    }
    return out;
  }
  // sync and readable always succeed, so no test here covers a failing store.
  bool sync() override { return true; }
  bool readable() const override { return true; }
};

TEST(UserNameRules, RefusesWhatCannotBecomeAFolderAndNamesTakenInAnyCase) {
  const std::vector<std::string> others = {"Master", "Anna"};
  // Reserved subfolder names in any case, characters Windows forbids in file names, a control
  // character, "..", the empty name, characters outside Windows-1252 and names over 20 characters
  // are Invalid; length counts characters, not bytes.
  struct Case {
    std::string name;
    UserNameCheck result;
  } cases[] = {
      {"Stats", UserNameCheck::Invalid},          {"DATAPIC", UserNameCheck::Invalid},
      {"mappic", UserNameCheck::Invalid},         {"Dr.No", UserNameCheck::Invalid},
      {"a,b", UserNameCheck::Invalid},            {"a/b", UserNameCheck::Invalid},
      {"a\\b", UserNameCheck::Invalid},           {"a|b", UserNameCheck::Invalid},
      {"\"x\"", UserNameCheck::Invalid},          {"<x>", UserNameCheck::Invalid},
      {"c:x", UserNameCheck::Invalid},            {"x*", UserNameCheck::Invalid},
      {"x?", UserNameCheck::Invalid},             {"tab\there", UserNameCheck::Invalid},
      {"..", UserNameCheck::Invalid},             {"", UserNameCheck::Invalid},
      {"Zeichen\xE2\x82\xAC", UserNameCheck::Ok},  // the euro sign is in Windows-1252
      {"Kanji\xE6\xBC\xA2", UserNameCheck::Invalid},
      {std::string(21, 'x'), UserNameCheck::Invalid},
      {std::string(19, 'x') + "\xC3\xA4", UserNameCheck::Ok},  // 20 characters, 21 bytes
      {std::string(20, 'x') + "\xC3\xA4", UserNameCheck::Invalid},
      {"anna", UserNameCheck::Exists},            {"ANNA", UserNameCheck::Exists},
      {"master", UserNameCheck::Exists},          {"Anna-Lena", UserNameCheck::Ok},
  };
  // Each case reports its name on failure, so a wrong verdict names its input.
  for (const Case& c : cases) EXPECT_EQ(CheckUserName(c.name, others), c.result) << c.name;
}

class UserAdminTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so tmp, options, users and settings exist before
  // admin; Master gets a weight of 71.5 and the database Touren.dat.
  UserAdminTest() : users(options), admin(users, options, &settings) {
    options.folders.base = tmp / "base";
    options.DKPData = (tmp / "alp").string();
    fs::create_directories(options.folders.base);
    options.personal.Weight = 71.5;
    options.personal.Dataname = "Touren.dat";
    users.InitUsers();
  }
  // A user's data folder lies under base/datas, and its profile folder under the DKPData folder.
  fs::path datas(const std::string& user) const { return tmp / "base" / "datas" / user; }
  fs::path profiles(const std::string& user) const { return tmp / "alp" / user; }
  // The users file whose bytes show whether a refused command wrote anything.
  fs::path usersFile() const { return tmp / "base" / "Altimara.dat"; }

  TempFolder tmp;
  TOptions options;
  TUserProfile users;
  GroupStore settings;
  UserAdmin admin;
};

TEST_F(UserAdminTest, AddMakesTheNewUserCurrentWithThePersonalSettingsAndNoDatabase) {
  // Add makes the new user current and lists it after Master.
  ASSERT_TRUE(admin.Add("Anna").ok);
  EXPECT_EQ(users.UserCount(), 2);
  EXPECT_EQ(users.CurrentUser(), "Anna");
  EXPECT_EQ(admin.Users(), (std::vector<std::string>{"Master", "Anna"}));

  // A fresh store reads Anna as current with Master's weight and an empty database.
  TOptions again;
  again.folders.base = options.folders.base;
  again.DKPData = options.DKPData;
  TUserProfile reread(again);
  // Reading the header from a fresh store shows that Master's weight was copied to Anna but no
  // database name was.
  reread.SwitchUser(HeaderFirst::Load);
  EXPECT_EQ(reread.CurrentUser(), "Anna");
  EXPECT_EQ(again.personal.Weight, 71.5);
  EXPECT_EQ(again.personal.Dataname, "");

  // Snapshots the users file so refused adds can be shown to leave it byte for byte.
  const std::string before = readBytes(usersFile());
  for (const char* bad : {"", "anna", "ANNA", "a/b", "Stats"}) {
    const UserResult r = admin.Add(bad);
    EXPECT_FALSE(r.ok) << bad;
    // The empty name gives no message, the case variants of Anna the exists text, and the rest the
    // invalid-name text.
    EXPECT_EQ(r.message, *bad == '\0' ? "" : (std::string(bad) == "anna" || std::string(bad) == "ANNA")
                                                ? kUserExistsText
                                                : kInvalidUserNameText)
        << bad;
  }
  EXPECT_EQ(readBytes(usersFile()), before);
  EXPECT_EQ(users.CurrentUser(), "Anna");
}

TEST_F(UserAdminTest, RenameMovesListFileFoldersAndSettingsOfTheCurrentUser) {
  ASSERT_TRUE(admin.Add("Anna").ok);
  ASSERT_TRUE(admin.Switch("Anna").ok);
  // Anna's list file names her database, and a settings group under Users/Anna holds one value.
  writeBytes(tmp / "base" / "Anna.idx", "Touren.dat\r\n");
  writeBytes(datas("Anna") / "Touren.dat", "db");
  writeBytes(profiles("Anna") / "T1.alp", "alp");
  settings.writeInt("Users/Anna", "Schwelle", 7);

  // Renaming the current user moves the list file, data folder, profile folder and settings group,
  // and points the data folder option at the new name.
  ASSERT_TRUE(admin.Rename("Anna", "Berta").ok);
  EXPECT_EQ(users.CurrentUser(), "Berta");
  EXPECT_EQ(options.folders.data, datas("Berta"));
  EXPECT_EQ(readBytes(tmp / "base" / "Berta.idx"), "Touren.dat\r\n");
  EXPECT_EQ(readBytes(datas("Berta") / "Touren.dat"), "db");
  EXPECT_EQ(readBytes(profiles("Berta") / "T1.alp"), "alp");
  EXPECT_FALSE(fs::exists(tmp / "base" / "Anna.idx"));
  EXPECT_FALSE(fs::exists(datas("Anna")));
  EXPECT_FALSE(fs::exists(profiles("Anna")));
  EXPECT_EQ(settings.read("Users/Berta", "Schwelle"), "7");
  EXPECT_FALSE(settings.read("Users/Anna", "Schwelle"));
  EXPECT_EQ(admin.Users(), (std::vector<std::string>{"Master", "Berta"}));
}

TEST_F(UserAdminTest, RenameIsRefusedWithoutChangeWhenATargetExistsOrTheUserIsUnknown) {
  ASSERT_TRUE(admin.Add("Anna").ok);
  writeBytes(datas("Anna") / "Touren.dat", "db");
  writeBytes(profiles("Anna") / "T1.alp", "alp");
  // A Berta profile folder that already exists blocks the rename.
  writeBytes(profiles("Berta") / "fremd.alp", "fremd");  // left from elsewhere
  settings.writeText("Users/Anna", "Farbe", "rot");
  const std::string before = readBytes(usersFile());

  const UserResult r = admin.Rename("Anna", "Berta");
  EXPECT_FALSE(r.ok);
  // The message names the blocking folder, and nothing is moved, written or removed.
  EXPECT_NE(r.message.find((profiles("Berta")).string()), std::string::npos) << r.message;
  EXPECT_EQ(readBytes(usersFile()), before);
  EXPECT_EQ(readBytes(datas("Anna") / "Touren.dat"), "db");
  EXPECT_FALSE(fs::exists(datas("Berta")));
  EXPECT_EQ(readBytes(profiles("Berta") / "fremd.alp"), "fremd");
  EXPECT_EQ(settings.read("Users/Anna", "Farbe"), "rot");

  // Master cannot be renamed; unknown names and case variants fail because users match exactly,
  // while a new name equal to another ignoring case is refused as existing.
  EXPECT_EQ(admin.Rename("Master", "Chef").message, kMasterRenameText);
  EXPECT_FALSE(admin.Rename("Nobody", "Chef").ok);
  EXPECT_FALSE(admin.Rename("anna", "Chef").ok);  // users differ in case
  EXPECT_EQ(admin.Rename("Anna", "master").message, kUserExistsText);
  EXPECT_EQ(readBytes(usersFile()), before);
}

TEST_F(UserAdminTest, DeletingTheCurrentUserLeavesMasterAndRemovesOnlyItsEmptyFolders) {
  ASSERT_TRUE(admin.Add("Anna").ok);
  ASSERT_TRUE(admin.Add("Anton").ok);
  ASSERT_TRUE(admin.Switch("Anna").ok);  // creates Anna's folders
  ASSERT_TRUE(admin.Switch("Anton").ok);
  // A file in Anton's profile folder that must survive Anna's deletion.
  writeBytes(profiles("Anton") / "behalten.alp", "tour");
  ASSERT_TRUE(admin.Switch("Anna").ok);
  ASSERT_TRUE(fs::exists(datas("Anna") / "mappic"));
  settings.writeText("Users/Anna", "Farbe", "rot");
  settings.writeText("Users/Anton", "Farbe", "blau");

  // Deleting the current user switches to Master with the base data folder, and removes Anna's
  // folders, her settings group and the temporary users file, leaving Anton's folders, file and
  // settings.
  ASSERT_TRUE(admin.Delete("Anna").ok);
  EXPECT_EQ(users.CurrentUser(), "Master");
  EXPECT_EQ(options.folders.data, tmp / "base" / "datas");
  EXPECT_FALSE(fs::exists(datas("Anna")));
  EXPECT_FALSE(fs::exists(profiles("Anna")));
  EXPECT_TRUE(fs::exists(datas("Anton") / "datapic"));
  EXPECT_EQ(readBytes(profiles("Anton") / "behalten.alp"), "tour");
  EXPECT_FALSE(settings.read("Users/Anna", "Farbe"));
  EXPECT_EQ(settings.read("Users/Anton", "Farbe"), "blau");
  EXPECT_EQ(admin.Users(), (std::vector<std::string>{"Master", "Anton"}));
  EXPECT_FALSE(fs::exists(tmp / "base" / "User.tmp"));
}

TEST_F(UserAdminTest, DeletingAnotherUserKeepsTheCurrentAndAFolderWithFiles) {
  ASSERT_TRUE(admin.Add("Anna").ok);
  ASSERT_TRUE(admin.Switch("Anna").ok);
  // Anna's data folder holds a file, so deleting her keeps that folder but removes her empty
  // subfolders such as stats.
  writeBytes(datas("Anna") / "Touren.dat", "db");
  ASSERT_TRUE(admin.Add("Berta").ok);
  ASSERT_TRUE(admin.Switch("Berta").ok);

  ASSERT_TRUE(admin.Delete("Anna").ok);
  EXPECT_EQ(users.CurrentUser(), "Berta");
  EXPECT_EQ(readBytes(datas("Anna") / "Touren.dat"), "db");
  EXPECT_FALSE(fs::exists(datas("Anna") / "stats"));
  EXPECT_EQ(users.UserCount(), 2);

  // Master is protected, and deleting Anna a second time fails because she is gone, leaving the
  // count at 2.
  EXPECT_EQ(admin.Delete("Master").message, kMasterDeleteText);
  EXPECT_FALSE(admin.Delete("Anna").ok);
  EXPECT_EQ(users.UserCount(), 2);
}

TEST_F(UserAdminTest, SwitchCreatesTheFoldersAndRefusesUnknownNames) {
  ASSERT_TRUE(admin.Add("Anna").ok);
  ASSERT_TRUE(admin.Switch("Master").ok);
  ASSERT_TRUE(admin.Switch("Anna").ok);
  // Switching creates the data subfolders and the profile folder, and sets the list file to the
  // user's name plus .idx.
  EXPECT_TRUE(fs::is_directory(datas("Anna") / "stats"));
  EXPECT_TRUE(fs::is_directory(profiles("Anna")));
  EXPECT_EQ(options.folders.databaseListFile, "Anna.idx");
  // Names must match exactly: anna and an unknown name fail and leave Anna current.
  EXPECT_FALSE(admin.Switch("anna").ok);
  EXPECT_FALSE(admin.Switch("Zoe").ok);
  EXPECT_EQ(users.CurrentUser(), "Anna");
  ASSERT_TRUE(admin.Switch("Master").ok);
  // Master's data folder is datas itself, with no user subfolder.
  EXPECT_EQ(options.folders.data, tmp / "base" / "datas");
}

}  // namespace
}  // namespace alt
