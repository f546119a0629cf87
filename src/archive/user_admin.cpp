/*
 * Carries out the user checks and the add, rename, delete and switch operations. It works against
 * three stores: the users file through TUserProfile, the files and folders under the options' base
 * folder (plus DKPData when set), and an optional ConfigStore group per user. Each operation first
 * checks names against Users(), which reads the base folder anew on every call. It then changes
 * the file system, then the users file, then the settings, and reports the first refusal as a
 * UserResult. Rename moves files before touching the users file and moves them back if the users
 * file refuses.
 */
#include "archive/user_admin.h"

#include <QString>
#include <algorithm>
#include <system_error>
#include <utility>

#include "model/folder_layout.h"
#include "model/options.h"
#include "model/user_profile.h"
#include "model/users_file.h"
#include "platform/config_store.h"
#include "platform/cp1252.h"

namespace alt {
namespace fs = std::filesystem;

namespace {

// The length is passed explicitly, so a string_view need not end in a null byte.
QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Folding is done by QString, so "anna" and "ANNA" count as the same name.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return q(a).compare(q(b), Qt::CaseInsensitive) == 0;
}

bool followsRules(std::string_view name) {
  // A name becomes a folder, a list file and a settings group: whatever a file system or the
  // settings store would read as structure is refused, not only what the old rules named.
  if (!IsValidUserName(name)) return false;
  // Counted in QString UTF-16 units rather than bytes, so "Jörg" is 4 of the 20 allowed even
  // though it is 5 UTF-8 bytes.
  if (q(name).size() > static_cast<qsizetype>(kMaxUserNameLength)) return false;
  return name.find_first_of(".,\"<>\\|/:*?") == std::string_view::npos;
}

// Delete and moveSettingsGroup both reach a user's settings through this key, so they always
// address the same group.
std::string settingsKey(const std::string& user) { return "Users/" + subKeyName(user); }

// One planned rename: moveAll renames from to to, and undo renames to back to from.
struct Move {
  fs::path from, to;
};

bool present(const fs::path& p) {
  std::error_code ec;
  // symlink_status makes a dangling link count as present; an error during the query yields a
  // status that exists() rejects, so it counts as absent instead of throwing.
  return fs::exists(fs::symlink_status(p, ec));
}

// Moves all or nothing: a half-done rename would leave a user's files under two names.
bool moveAll(std::vector<Move>& moves, std::string& error) {
  // Missing sources are dropped, so a user without a profile folder can still be renamed. Because
  // the vector is changed in place, the caller's later undo covers only the moves that actually
  // ran.
  std::erase_if(moves, [](const Move& m) { return !present(m.from); });
  // Every target is checked before anything is renamed, so a clash refuses with nothing moved.
  for (const Move& m : moves) {
    if (present(m.to)) {
      error = "\r" + m.to.string() + " existiert bereits.\rDer User wurde nicht umbenannt.";
      return false;
    }
  }
  for (std::size_t i = 0; i < moves.size(); ++i) {
    std::error_code ec;
    fs::rename(moves[i].from, moves[i].to, ec);
    if (!ec) continue;
    error = "\r" + moves[i].from.string() + " kann nicht umbenannt werden: " + ec.message();
    while (i-- > 0) fs::rename(moves[i].to, moves[i].from, ec);
    return false;
  }
  return true;
}

// Reverses completed moves in reverse order; Rename calls it when the files moved but the users
// file refused the new name.
void undo(const std::vector<Move>& moves) {
  for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
    std::error_code ec;
    fs::rename(it->to, it->from, ec);
  }
}

}  // namespace

// The rules are tested before uniqueness, so a name that is both invalid and taken reports
// Invalid. Example: "anna" against {"Master", "Anna"} gives Exists.
UserNameCheck CheckUserName(std::string_view name, const std::vector<std::string>& others) {
  if (!followsRules(name)) return UserNameCheck::Invalid;
  for (const std::string& other : others) {
    if (sameIgnoringCase(name, other)) return UserNameCheck::Exists;
  }
  return UserNameCheck::Ok;
}

UserAdmin::UserAdmin(TUserProfile& users, TOptions& options, ConfigStore* settings)
    : users_(users), options_(options), settings_(settings) {}

std::vector<std::string> UserAdmin::Users() const { return ListUsers(options_.folders.base); }

// Case-insensitive order, e.g. "anna", "Bert", "Master". std::sort is not stable, so "Anna" and
// "anna" may come in either order.
std::vector<std::string> UserAdmin::SortedUsers() const {
  std::vector<std::string> names = Users();
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return q(a).compare(q(b), Qt::CaseInsensitive) < 0;
  });
  return names;
}

// An exact, case-sensitive match, unlike the case-blind check in CheckUserName.
bool UserAdmin::isUser(const std::string& name) const {
  const std::vector<std::string> names = Users();
  return std::find(names.begin(), names.end(), name) != names.end();
}

static UserResult refused(std::string message) { return {false, std::move(message)}; }

static UserResult checked(UserNameCheck check) {
  return refused(check == UserNameCheck::Invalid ? kInvalidUserNameText : kUserExistsText);
}

// An empty name returns the default result {false, ""}, meaning nothing to do. AddUser runs with
// the new name already current; if it fails, the previous name is restored.
UserResult UserAdmin::Add(const std::string& name) {
  if (name.empty()) return {};
  if (const UserNameCheck c = CheckUserName(name, Users()); c != UserNameCheck::Ok) return checked(c);
  const std::string previous = users_.CurrentUser();
  users_.SetCurrentUser(name);
  if (!users_.AddUser(name, "")) {
    users_.SetCurrentUser(previous);
    return refused(users_.LastError());
  }
  // Only a successful add changes the options' user name.
  options_.UserName = name;
  return {true, {}};
}

UserResult UserAdmin::Rename(const std::string& oldName, const std::string& newName) {
  if (oldName == kMasterUser) return refused(kMasterRenameText);
  if (!isUser(oldName)) return refused("User " + oldName + " existiert nicht.");
  // A rename to the same name succeeds without touching anything.
  if (newName == oldName) return {true, {}};
  if (newName.empty()) return {};
  std::vector<std::string> others = Users();
  // Removing the old name lets a case-only rename such as "anna" to "Anna" pass the uniqueness
  // check.
  std::erase(others, oldName);
  if (const UserNameCheck c = CheckUserName(newName, others); c != UserNameCheck::Ok) return checked(c);

  const fs::path& base = options_.folders.base;
  // The list file <base>/<name>.idx and the data folder <base>/datas/<name> move together, plus
  // <DKPData>/<name> when a profile folder is configured.
  std::vector<Move> moves = {{base / (oldName + ".idx"), base / (newName + ".idx")},
                             {base / "datas" / oldName, base / "datas" / newName}};
  if (!options_.DKPData.empty()) {
    moves.push_back({fs::path(options_.DKPData) / oldName, fs::path(options_.DKPData) / newName});
  }
  std::string error;
  if (!moveAll(moves, error)) return refused(error);
  // Taken before the users file changes, so the comparison is made against the old name.
  const bool wasCurrent = users_.CurrentUser() == oldName;
  if (!users_.RenameUser(oldName, newName)) {
    undo(moves);
    return refused(users_.LastError());
  }
  // Runs only after the users file has accepted the rename. It is not rolled back, since nothing
  // after it can fail.
  moveSettingsGroup(oldName, newName);
  // A current user that was renamed is reloaded under its new name.
  if (wasCurrent) users_.SwitchUser(HeaderFirst::Save);
  return {true, {}};
}

UserResult UserAdmin::Delete(const std::string& name) {
  if (name == kMasterUser) return refused(kMasterDeleteText);
  if (!isUser(name)) return refused("User " + name + " existiert nicht.");
  const bool wasCurrent = users_.CurrentUser() == name;
  if (!users_.DeleteUser(name)) return refused(users_.LastError());
  if (settings_) {
    // Each value under the user's group is removed one by one, and the store is synced afterwards.
    for (const std::string& value : settings_->names(settingsKey(name))) settings_->remove(settingsKey(name), value);
    settings_->sync();
  }
  // Deleting the current user falls back to kMasterUser and reloads it.
  if (wasCurrent) {
    users_.SetCurrentUser(kMasterUser);
    users_.SwitchUser(HeaderFirst::Save);
  }
  return {true, {}};
}

UserResult UserAdmin::Switch(const std::string& name) {
  if (!isUser(name)) return refused("User " + name + " existiert nicht.");
  users_.SetCurrentUser(name);
  users_.SwitchUser(HeaderFirst::Save);
  // SwitchUser returns nothing here; a non-empty LastError afterwards is taken as the refusal.
  if (!users_.LastError().empty()) return refused(users_.LastError());
  return {true, {}};
}

void UserAdmin::moveSettingsGroup(const std::string& from, const std::string& to) {
  if (!settings_) return;
  const std::string oldKey = settingsKey(from), newKey = settingsKey(to);
  for (const std::string& value : settings_->names(oldKey)) {
    const std::optional<std::string> text = settings_->read(oldKey, value);
    // A value that cannot be read is skipped, so it stays under the old key.
    if (!text) continue;
    // Numbers stay numbers, as the program wrote them.
    bool isNumber = false;
    // "42" is written as the integer 42; "4.2" and "42a" fail toInt and are written back as text.
    const int number = q(*text).toInt(&isNumber);
    if (isNumber) settings_->writeInt(newKey, value, number);
    else settings_->writeText(newKey, value, *text);
    settings_->remove(oldKey, value);
  }
  settings_->sync();
}

}  // namespace alt
