/*
 * Keeps the users file and the settings record in step: each change loads the whole file, edits
 * its records in memory and writes it all back through store, while SwitchUser and applyFolders
 * carry the current user's settings, name and folders into the options. load decides whether a
 * missing file counts as empty or as an error, so only AddUser and a Save switch can create the
 * file. Names are compared through SameUser, by their stored Windows-1252 form, not as typed.
 */
#include "model/user_profile.h"

#include <algorithm>
#include <system_error>

#include "model/folder_layout.h"
#include "model/options.h"
#include "platform/atomic_file.h"

namespace alt {
namespace fs = std::filesystem;

namespace {

// Far above the 255 users the count byte allows; a larger file is not a users file.
constexpr std::size_t kUsersFileLimit = std::size_t(4) << 20;

fs::path usersFileIn(const fs::path& base) { return base / kUsersFileName; }

std::optional<UsersFile> readUsersFile(const fs::path& base, std::string& error) {
  std::string bytes;
  std::error_code ec;
  // Every way of not getting the bytes (no base folder, no regular file, a read that readWholeFile
  // refuses) gives the same open error; only decoding failures bring their own message.
  if (base.empty() || !fs::is_regular_file(usersFileIn(base), ec) ||
      !readWholeFile(usersFileIn(base), bytes, kUsersFileLimit)) {
    error = "Datei " + usersFileIn(base).string() + " kann nicht geöffnet werden";
    return std::nullopt;
  }
  return DecodeUsersFile(bytes, &error);
}

// Returns a pointer into file.Users, valid only until that vector changes; the first match in file
// order wins.
UserRecord* findUser(UsersFile& file, const std::string& name) {
  auto it = std::find_if(file.Users.begin(), file.Users.end(),
                         [&](const UserRecord& r) { return SameUser(r.Name, name); });
  return it == file.Users.end() ? nullptr : &*it;
}

}  // namespace

TUserProfile::TUserProfile(TOptions& options) : options_(options) {}

fs::path TUserProfile::UsersFilePath() const { return usersFileIn(options_.folders.base); }

// Records the reason and returns false, so callers can end with return fail(...).
bool TUserProfile::fail(const std::string& why) {
  error_ = why;
  return false;
}

// What a missing file reads as for AddUser and a Save switch: no records, the default header, and
// this object's current user.
UsersFile TUserProfile::emptyFile() const {
  UsersFile file;
  file.CurrentUser = current_;
  return file;
}

std::optional<UsersFile> TUserProfile::load(const std::optional<UsersFile>& absent) {
  // Cleared first so LastError is empty after a success.
  error_.clear();
  std::error_code ec;
  // The absent value is used only when a base folder is known and nothing exists at the path;
  // symlink_status counts even a dangling link as present, so that path is read and fails instead
  // of being written over.
  if (absent && !options_.folders.base.empty() && !fs::exists(fs::symlink_status(UsersFilePath(), ec))) {
    return absent;
  }
  return readUsersFile(options_.folders.base, error_);
}

bool TUserProfile::store(UsersFile file) {
  file.Signature = kUsersSignature;
  // The header is forced valid on every write; the count byte saturates at kMaxUsers.
  file.Count = static_cast<std::uint8_t>(std::min(file.Users.size(), kMaxUsers));
  if (!writeFileAtomic(UsersFilePath(), EncodeUsersFile(file), &error_)) return false;
  // count_ changes only after the write succeeded, and comes from the record list, not from the
  // capped byte.
  count_ = static_cast<int>(file.Users.size());
  return true;
}

void TUserProfile::SetCurrentUser(const std::string& name) {
  // kMasterUser is accepted even if IsValidUserName would reject it; any other invalid name falls
  // back to the master.
  current_ = (name == kMasterUser || IsValidUserName(name)) ? name : kMasterUser;
}

void TUserProfile::applyFolders() {
  options_.UserName = current_;
  if (options_.folders.base.empty()) return;  // no folder tree yet to place the user in
  std::optional<TFolders> folders = UserFolders(options_.folders, options_.DKPData, current_);
  // With no folders for the current user, the master's folders are used; options_.UserName is set
  // above even when there is no base folder.
  if (!folders) folders = UserFolders(options_.folders, options_.DKPData, kMasterUser);
  options_.folders = *folders;
  CreateUserFolders(options_.folders);
}

std::string TUserProfile::InitUsers() {
  std::error_code ec;
  // Any entry at the path is loaded rather than recreated; otherwise the master record is written
  // with the current personal settings and database, and its folders are set.
  if (fs::exists(fs::symlink_status(UsersFilePath(), ec))) {
    SwitchUser(HeaderFirst::Load);
    return options_.UVW[0] == 0 ? "&User: " + current_ : std::string();
  }
  current_ = kMasterUser;
  AddUser(kMasterUser, options_.personal.Dataname);
  applyFolders();
  return {};
}

bool TUserProfile::AddUser(const std::string& name, const std::string& database) {
  if (name != kMasterUser && !IsValidUserName(name)) return fail("Ungültiger Username");
  // A missing file starts as an empty one, so the first AddUser creates the file.
  std::optional<UsersFile> file = load(emptyFile());
  if (!file) return false;
  if (findUser(*file, name)) return fail("Username existiert bereits!");
  if (file->Users.size() >= kMaxUsers) return fail("Die Benutzerdatei ist voll");
  // With no database the header's current user is refreshed from this object; otherwise it keeps
  // the value the file had.
  if (database.empty()) file->CurrentUser = current_;
  // The record copies all current personal settings, then only Dataname is replaced.
  UserRecord record{name, options_.personal};
  record.Settings.Dataname = database;
  file->Users.push_back(std::move(record));
  return store(std::move(*file));
}

bool TUserProfile::SaveUser(bool all) {
  std::optional<UsersFile> file = load(std::nullopt);
  if (!file) return false;
  // Only the fields assigned below are copied; every other setting of the record stays as the file
  // had it.
  UserRecord* record = findUser(*file, current_);
  if (!record) return fail("User " + current_ + " fehlt in der Benutzerdatei");
  const TPersonalSettings& p = options_.personal;
  TPersonalSettings& s = record->Settings;
  // The name is written back in the current spelling, which SameUser may match despite a
  // difference after the 20th stored character.
  record->Name = current_;
  if (all) {
    s.HFZones = p.HFZones;
    s.SymbolNames = p.SymbolNames;
    s.SymbolPictures = p.SymbolPictures;
    s.SurfaceNames = p.SurfaceNames;
    s.SurfaceColors = p.SurfaceColors;
    s.MaxHF = p.MaxHF;
  }
  s.Weight = p.Weight;
  s.LastDayWeight = p.LastDayWeight;
  s.LastRestingHR = p.LastRestingHR;
  s.LastDayTemperature = p.LastDayTemperature;
  s.LastWeather = p.LastWeather;
  s.LastMood = p.LastMood;
  s.Dataname = p.Dataname;
  return store(std::move(*file));
}

bool TUserProfile::RenameUser(const std::string& oldName, const std::string& newName) {
  if (oldName == kMasterUser) return fail("Master-User kann nicht umbenannt werden!");
  if (newName == kMasterUser || !IsValidUserName(newName)) return fail("Ungültiger Username");
  std::optional<UsersFile> file = load(std::nullopt);
  if (!file) return false;
  UserRecord* record = findUser(*file, oldName);
  if (!record) return fail("User " + oldName + " fehlt in der Benutzerdatei");
  // A new name equal in stored form to the old one skips the duplicate check; otherwise any other
  // holder of newName blocks the rename.
  if (!SameUser(oldName, newName) && findUser(*file, newName)) return fail("Username existiert bereits!");
  record->Name = newName;
  if (SameUser(file->CurrentUser, oldName)) file->CurrentUser = newName;
  if (!store(std::move(*file))) return false;
  // current_ and UserName follow only after the write succeeded, so a failed write leaves memory
  // matching the file.
  if (SameUser(current_, oldName)) {
    current_ = newName;
    options_.UserName = newName;
  }
  return true;
}

bool TUserProfile::DeleteUser(const std::string& name) {
  if (name == kMasterUser) return fail("Master-User kann nicht gelöscht werden!");
  std::optional<UsersFile> file = load(std::nullopt);
  if (!file) return false;
  // Every record matching by stored form is erased, so duplicates go together.
  const std::size_t erased = std::erase_if(file->Users, [&](const UserRecord& r) { return SameUser(r.Name, name); });
  if (erased == 0) return fail("User " + name + " fehlt in der Benutzerdatei");
  // The file must not name a current user that no longer exists.
  if (SameUser(file->CurrentUser, name)) file->CurrentUser = kMasterUser;
  if (!store(std::move(*file))) return false;

  // Only a valid name leads to folders, and those are the deleted user's own, never the
  // folders of whoever happens to be current.
  if (IsValidUserName(name) && !options_.folders.base.empty()) {
    if (std::optional<TFolders> folders = UserFolders(options_.folders, options_.DKPData, name)) {
      RemoveEmptyUserFolders(*folders);
    }
  }
  return true;
}

bool TUserProfile::SwitchUser(HeaderFirst header) {
  // Only a Save switch may start from a missing file; a Load switch with no readable file keeps
  // the settings but still applies folders.
  std::optional<UsersFile> file = load(header == HeaderFirst::Save ? std::optional(emptyFile()) : std::nullopt);
  bool applied = false;
  if (file) {
    if (header == HeaderFirst::Save) {
      file->CurrentUser = current_;
      store(*file);
    } else {
      // On Load, current_ comes from the header through SetCurrentUser, so an invalid stored name
      // becomes the master.
      SetCurrentUser(file->CurrentUser);
      count_ = static_cast<int>(file->Users.size());
    }
    if (const UserRecord* record = findUser(*file, current_)) {
      options_.personal = record->Settings;
      applied = true;
    }
  }
  // Runs even when loading failed, with whatever current_ holds.
  applyFolders();
  return applied;
}

std::vector<std::string> TUserProfile::UserNames() const {
  std::string error;
  std::vector<std::string> names;
  // Reads the file directly rather than through load, so error_ and LastError are left untouched;
  // an unreadable file gives an empty list.
  if (std::optional<UsersFile> file = readUsersFile(options_.folders.base, error)) {
    for (const UserRecord& r : file->Users) {
      if (r.Name == kMasterUser || IsValidUserName(r.Name)) names.push_back(r.Name);
    }
  }
  return names;
}

std::vector<std::string> ListUsers(const fs::path& base) {
  // Master always comes first and only once: a Master record in the file is skipped, and an
  // unreadable file still yields just Master.
  std::vector<std::string> names{kMasterUser};
  std::string error;
  if (std::optional<UsersFile> file = readUsersFile(base, error)) {
    for (const UserRecord& r : file->Users) {
      if (r.Name != kMasterUser && IsValidUserName(r.Name)) names.push_back(r.Name);
    }
  }
  return names;
}

}  // namespace alt
