#pragma once
// TUserProfile: the users of the installation, kept in "Altimara.dat" in the base folder, and
// the switch between them. It works on the settings record: the current user's personal
// settings, folders and name live there; the base folder is taken from options.folders.base at
// each operation, so the object may exist before the folders are known.
//
// Every write builds the complete new file and replaces the old one in one step: a failed write
// leaves the file as it was. A file that cannot be read is never written over.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/users_file.h"

namespace alt {

struct TOptions;

enum class HeaderFirst {
  Load,  // at start: the current user comes from the file
  Save,  // from the user window: the file learns the current user
};

class TUserProfile {
 public:
  explicit TUserProfile(TOptions& options);

  // Loads the users file and applies its current user, or creates the file for "Master".
  // Returns the caption of the main window's user command ("&User: " + name) when it has to
  // change now, else an empty text.
  std::string InitUsers();

  // Appends a record for `name` with the current personal settings and `database`. With no
  // database the header (current user, count) is written too. False for an invalid name, a
  // name already present, a full or unreadable file, or a failed write.
  bool AddUser(const std::string& name, const std::string& database);

  // Rewrites the current user's record: the name, with `all` also the zone limits, symbols,
  // surfaces and MaxHF; always the weight, the last day values and the current database.
  bool SaveUser(bool all);

  // The record named `oldName` gets `newName`; "Master" keeps its name. The folders are moved
  // by RenameUserFolders.
  bool RenameUser(const std::string& oldName, const std::string& newName);

  // Drops the records named `name` and then removes that user's folders where they are empty.
  bool DeleteUser(const std::string& name);

  // Applies the current user: header, personal settings from the matching record, folders.
  // True when a record was found and applied; when none is found or the file cannot be read
  // the personal settings stay as they were. The folders are set and created in any case.
  bool SwitchUser(HeaderFirst header);

  // The user to switch to next; an invalid name becomes "Master".
  void SetCurrentUser(const std::string& name);
  const std::string& CurrentUser() const { return current_; }
  // The number of user records in the file as last read or written.
  int UserCount() const { return count_; }

  // The users of the file, in file order, leaving out names that are not valid user names.
  std::vector<std::string> UserNames() const;

  std::filesystem::path UsersFilePath() const;
  // Why the last operation failed; empty after a success.
  const std::string& LastError() const { return error_; }

 private:
  // The file as stored; an absent file reads as `absent` when given, else as an error.
  std::optional<UsersFile> load(const std::optional<UsersFile>& absent);
  bool store(UsersFile file);
  bool fail(const std::string& why);
  void applyFolders();
  UsersFile emptyFile() const;

  TOptions& options_;
  std::string current_ = kMasterUser;
  int count_ = 1;
  std::string error_;
};

// The users listed for a base folder: "Master" first, then the valid names of the users file.
std::vector<std::string> ListUsers(const std::filesystem::path& base);

}  // namespace alt
