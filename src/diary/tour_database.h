#pragma once
// The storage operations on the current user's tour databases: create and delete a database,
// open the current one, read, append, replace and delete records, look for a profile, check and
// repair. Every change builds the complete new file and replaces the old one in one step, so a
// failed write leaves the previous file as it was. Database names in the list and profile names
// in records only become paths after they passed the plain-file-name check.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "diary/database_list.h"
#include "diary/tour_db_file.h"
#include "diary/tour_db_totals.h"
#include "model/folders.h"

namespace alt {

// Longest database name: "<name>.dat" must fit the 30 characters the users file keeps for the
// current database.
inline constexpr std::size_t kMaxDatabaseNameLength = 26;
inline constexpr std::size_t kMinDatabaseNameLength = 3;
inline constexpr char kDatabaseExtension[] = ".dat";
inline constexpr char kBackupFolder[] = "Backup";

// The outcome of an operation: ok, or the text to show.
struct DbResult {
  bool ok = true;
  std::string message;

  static DbResult Ok(std::string text = {}) { return {true, std::move(text)}; }
  static DbResult Fail(std::string text) { return {false, std::move(text)}; }
};

// The message for a name that cannot be a new database name, or empty when it can.
std::string DatabaseNameProblem(const std::string& name);

// The current database as opened.
struct OpenedDatabase {
  std::string name;      // file name of the current database ("" for none)
  TTotType totals;       // a new file's totals when there is none or it cannot be read
  bool exists = false;   // the file is there
  TourDbReadStatus status = TourDbReadStatus::Missing;
};

class TourDbStore {
 public:
  explicit TourDbStore(TFolders folders) : folders_(std::move(folders)) {}

  const TFolders& Folders() const { return folders_; }
  std::filesystem::path ListFile() const;
  // The path of a database file name; nullopt for a name that is no plain file name.
  std::optional<std::filesystem::path> DatabasePath(const std::string& fileName) const;

  DatabaseList Databases() const;

  // Validates `name` (without extension), writes a new file and adds "<name>.dat" to the list.
  // On success the message is empty and `created` holds the new file name.
  DbResult Create(const std::string& name, std::string* created = nullptr);

  // Deletes the database file, its line in the list and the pictures of its records that no
  // record of another of the user's databases still names. `nextCurrent` gets the first name left.
  DbResult Drop(const std::string& fileName, std::string* nextCurrent = nullptr);

  // The current database: `current` as stored; with `validate` (first opening after start or an
  // import) an empty or missing one is replaced by the list's first name.
  OpenedDatabase Open(const std::string& current, bool validate) const;

  // The file of a database, read whole.
  TourDbReadStatus Read(const std::string& fileName, TourDbFile& file) const;

  // Writes `record` behind the last complete record and the header from the totals of the file
  // with `tour` added; `totals` receives them.
  DbResult Append(const std::string& fileName, const TourRecord& record, const TourFigures& tour, TTotType& totals);

  // Puts the edited fields of `edited` into the record at `slot` (name, profile file and date
  // stay) and moves the header by the differences.
  DbResult Replace(const std::string& fileName, int slot, const TourRecord& edited, TTotType& totals);

  // Removes the record at `slot`, closes the gap, recomputes the header and deletes the pictures
  // of the removed profile that no remaining record names. `expected`, when given, must still be
  // what the slot holds (profile file and tour name), or nothing is deleted.
  DbResult Delete(const std::string& fileName, int slot, TTotType& totals, const TourRecord* expected = nullptr,
                  TourRecord* removed = nullptr);

  // Whether any record names `profileFile` (Windows-1252), without regard to case.
  bool ContainsProfile(const std::string& fileName, const std::string& profileFile) const;

  // Counts the records and compares with the header.
  std::optional<bool> IsConsistent(const std::string& fileName) const;
  // Check, and when needed back the file up into "Backup" and rebuild the header. The message is
  // the one to show.
  DbResult Repair(const std::string& fileName, TTotType& totals);

  // The preview and map pictures of a profile name (UTF-8), where they are.
  std::optional<std::filesystem::path> PreviewPicture(const std::string& profileFile) const;
  std::optional<std::filesystem::path> MapPicture(const std::string& profileFile) const;

 private:
  DbResult readForChange(const std::string& fileName, std::filesystem::path& path, TourDbFile& file) const;
  DbResult write(const std::filesystem::path& path, const std::string& bytes) const;
  // Deletes the pictures of these profiles unless a record of one of the user's databases
  // still names them.
  void deleteUnusedPictures(const std::vector<std::string>& profileFiles) const;

  TFolders folders_;
};

// The picture file names of a profile file name: "<stem>.jpg" and "M<stem>.jpg".
std::string PreviewPictureName(const std::string& profileFile);
std::string MapPictureName(const std::string& profileFile);

// `name` in `folder`: exactly first, then without regard to case. nullopt for none or for a
// name that is no plain file name.
std::optional<std::filesystem::path> FindInFolderIgnoringCase(const std::filesystem::path& folder,
                                                             const std::string& name);

}  // namespace alt
