#pragma once
// The user window's operations on the users of the installation: the name rules, and create,
// rename, delete and switch as transactions over the users file, the user's folders and list
// file, and the user's settings group. The window and the command-line tool both use them.
#include <string>
#include <string_view>
#include <vector>

namespace alt {

class ConfigStore;
class TUserProfile;
struct TOptions;

inline constexpr char kInvalidUserNameText[] = "\rUngültiger Username";
inline constexpr char kUserExistsText[] = "Username existiert bereits!";
inline constexpr char kMasterRenameText[] = "Master-User kann nicht umbenannt werden!";
inline constexpr char kMasterDeleteText[] = "Master-User kann nicht gelöscht werden!";
inline constexpr std::size_t kMaxUserNameLength = 20;

enum class UserNameCheck { Ok, Invalid, Exists };

// A new name for a user: the window's rules (no ".", ",", separators, quotes, angle brackets,
// "|", ":", "*", "?", control characters or characters outside Windows-1252; at most 20
// characters; not a folder name of the data folder), and unique among `others` without regard
// to letter case. `others` should hold "Master".
UserNameCheck CheckUserName(std::string_view name, const std::vector<std::string>& others);

struct UserResult {
  bool ok = false;
  std::string message;  // why it was refused; empty on success and for "nothing to do"
};

class UserAdmin {
 public:
  // `settings` may be null: then the users' settings groups are left alone.
  UserAdmin(TUserProfile& users, TOptions& options, ConfigStore* settings);

  // "Master" first, then the other users in file order.
  std::vector<std::string> Users() const;
  // The user window's tree order: "Master" among the others, sorted by text.
  std::vector<std::string> SortedUsers() const;

  // A new user with the current personal settings and no database; it becomes the current user
  // name (its folders follow when it is switched to). An empty name changes nothing.
  UserResult Add(const std::string& name);
  // Moves the list file, the data folder and the profile folder first (refused when a target
  // exists, undone when a move fails), then the users file, then the settings group.
  UserResult Rename(const std::string& oldName, const std::string& newName);
  // Drops the user's record, then its empty folders and its settings group. The current user
  // stays current unless it is the one deleted: then "Master" is.
  UserResult Delete(const std::string& name);
  // Makes `name` current, writes it into the users file and applies its settings and folders.
  UserResult Switch(const std::string& name);

 private:
  bool isUser(const std::string& name) const;
  void moveSettingsGroup(const std::string& from, const std::string& to);

  TUserProfile& users_;
  TOptions& options_;
  ConfigStore* settings_;
};

}  // namespace alt
