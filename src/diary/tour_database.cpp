/*
 * TourDbStore keeps database files in folders_.data and their names in the list file under
 * folders_.base. Each change reads the whole file, rebuilds the slot bytes and the header totals,
 * and writes the whole file through writeFileAtomic. New totals reach the caller only after the
 * write succeeds. Preview and map pictures are found by name without regard to case and are
 * removed after a drop or delete only when no readable listed database still refers to their
 * profile file.
 */
#include "diary/tour_database.h"

#include <set>
#include <system_error>

#include "diary/text_fold.h"
#include "diary/tour_db_messages.h"
#include "model/file_helpers.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/safe_name.h"

namespace alt {
namespace fs = std::filesystem;
namespace {

// Only ASCII letters, digits and underscore are allowed.
bool nameCharacterAllowed(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool existsAt(const fs::path& p) {
  std::error_code ec;
  // symlink_status makes a dangling link count as existing. An error reading the status counts as
  // absent.
  return fs::exists(fs::symlink_status(p, ec));
}

DbResult readProblem(TourDbReadStatus status) {
  switch (status) {
    // A too-short file reports damage. A missing or unreadable one reports the unreadable text.
    case TourDbReadStatus::TooShort: return DbResult::Fail(kDbDamagedText);
    case TourDbReadStatus::Missing:
    case TourDbReadStatus::Unreadable: return DbResult::Fail(kDbUnreadableText);
    case TourDbReadStatus::Ok: break;
  }
  return DbResult::Ok();
}

std::string repairedText(long long n) {
  // n < 2 picks the singular, so 0 and 1 both read "Datensatz".
  return n < 2 ? "Es wurde " + std::to_string(n) + " Datensatz repariert."
               : "Es wurden " + std::to_string(n) + " Datensätze repariert.";
}

}  // namespace

std::string PreviewPictureName(const std::string& profileFile) {
  // For example, "tour1.xyz" becomes "tour1.jpg"; the map picture is then "Mtour1.jpg".
  return fs::path(profileFile).replace_extension(".jpg").string();
}

std::string MapPictureName(const std::string& profileFile) { return "M" + PreviewPictureName(profileFile); }

std::optional<fs::path> FindInFolderIgnoringCase(const fs::path& folder, const std::string& name) {
  if (folder.empty() || !isSafeFileName(name)) return std::nullopt;
  std::error_code ec;
  // The exact name is tried first. Only then is the folder scanned for a folded match; the first
  // match in directory order wins, and an iteration error ends the search.
  if (fs::is_regular_file(folder / name, ec)) return folder / name;
  const std::string wanted = FoldCase(name);
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string candidate = it->path().filename().string();
    if (FoldCase(candidate) == wanted && it->is_regular_file(ec)) return it->path();
  }
  return std::nullopt;
}

std::string DatabaseNameProblem(const std::string& name) {
  // Characters are checked before length, so an invalid character is reported even in a name that
  // is too short.
  for (char c : name) {
    if (!nameCharacterAllowed(c)) return kDbNameInvalidText;
  }
  if (name.size() < kMinDatabaseNameLength) return kDbNameTooShortText;
  if (name.size() > kMaxDatabaseNameLength) return kDbNameTooLongText;
  return {};
}

fs::path TourDbStore::ListFile() const { return folders_.base / folders_.databaseListFile; }

std::optional<fs::path> TourDbStore::DatabasePath(const std::string& fileName) const {
  if (!isSafeFileName(fileName) || folders_.data.empty()) return std::nullopt;
  return folders_.data / fileName;
}

DatabaseList TourDbStore::Databases() const { return ReadDatabaseList(ListFile()); }

DbResult TourDbStore::write(const fs::path& path, const std::string& bytes) const {
  std::string error;
  if (!writeFileAtomic(path, bytes, &error)) return DbResult::Fail(error);
  return DbResult::Ok();
}

// Steps in order: validate the name, ensure the folder, refuse an existing path, write an empty
// header, then register in the list. If registration fails, the new file is removed so no unlisted
// file is left.
DbResult TourDbStore::Create(const std::string& name, std::string* created) {
  if (std::string problem = DatabaseNameProblem(name); !problem.empty()) return DbResult::Fail(problem);
  std::error_code ec;
  fs::create_directories(folders_.data, ec);
  const std::string fileName = name + kDatabaseExtension;
  const fs::path path = folders_.data / fileName;
  if (existsAt(path)) return DbResult::Fail(kDbNameExistsText);
  if (DbResult r = write(path, EncodeTourDbHeader(TourDbHeader{})); !r.ok) return r;
  std::string error;
  if (!AddDatabaseName(ListFile(), fileName, &error)) {
    fs::remove(path, ec);
    return DbResult::Fail(error);
  }
  if (created) *created = fileName;
  return DbResult::Ok();
}

DbResult TourDbStore::Drop(const std::string& fileName, std::string* nextCurrent) {
  const auto path = DatabasePath(fileName);
  if (!path) return DbResult::Fail(kDbUnreadableText);
  std::vector<std::string> profiles;
  TourDbFile file;
  // Profile names are collected before removal. An unreadable file is still dropped, but its
  // pictures are not cleaned up.
  if (ReadTourDbFile(*path, file) == TourDbReadStatus::Ok) {
    for (const TourRecord& r : file.Records()) profiles.push_back(r.ProfileFile);
  }
  std::error_code ec;
  fs::remove(*path, ec);
  // A failed removal stops before the list changes.
  if (ec) return DbResult::Fail("Datei " + path->string() + " kann nicht gelöscht werden");
  std::string error;
  if (!RemoveDatabaseName(ListFile(), fileName, &error)) return DbResult::Fail(error);
  deleteUnusedPictures(profiles);
  if (nextCurrent) {
    const DatabaseList left = Databases();
    *nextCurrent = left.names.empty() ? std::string() : left.names.front();
  }
  return DbResult::Ok();
}

OpenedDatabase TourDbStore::Open(const std::string& current, bool validate) const {
  OpenedDatabase opened;
  // Without a list file, the defaults are returned.
  if (!existsAt(ListFile())) return opened;
  opened.name = current;
  const auto path = DatabasePath(current);
  // With validate, a current name that does not resolve to an existing file is replaced by the
  // first listed name, or by empty.
  if (validate && (!path || !existsAt(*path))) {
    const DatabaseList list = Databases();
    opened.name = list.names.empty() ? std::string() : list.names.front();
  }
  TourDbFile file;
  opened.status = Read(opened.name, file);
  // exists is false only for Missing, and totals are filled only on Ok.
  opened.exists = opened.status != TourDbReadStatus::Missing;
  if (opened.status == TourDbReadStatus::Ok) opened.totals = TotalsFromHeader(file.Header());
  return opened;
}

TourDbReadStatus TourDbStore::Read(const std::string& fileName, TourDbFile& file) const {
  const auto path = DatabasePath(fileName);
  if (!path) return TourDbReadStatus::Missing;
  return ReadTourDbFile(*path, file);
}

DbResult TourDbStore::readForChange(const std::string& fileName, fs::path& path, TourDbFile& file) const {
  const auto p = DatabasePath(fileName);
  if (!p) return DbResult::Fail(kDbUnreadableText);
  // path is set only for a safe name, before the read is tried.
  path = *p;
  return readProblem(ReadTourDbFile(path, file));
}

DbResult TourDbStore::Append(const std::string& fileName, const TourRecord& record, const TourFigures& tour,
                             TTotType& totals) {
  fs::path path;
  TourDbFile file;
  if (DbResult r = readForChange(fileName, path, file); !r.ok) return r;
  TTotType t = TotalsFromHeader(file.Header());
  AddTour(t, tour);
  std::string slots(file.AllSlots());
  // The new record goes behind all existing slots. The header totals are the old ones plus this
  // tour.
  slots += EncodeTourRecord(record);
  if (DbResult r = write(path, file.Compose(HeaderFromTotals(t), slots)); !r.ok) return r;
  totals = t;
  return DbResult::Ok();
}

DbResult TourDbStore::Replace(const std::string& fileName, int slot, const TourRecord& edited, TTotType& totals) {
  fs::path path;
  TourDbFile file;
  if (DbResult r = readForChange(fileName, path, file); !r.ok) return r;
  if (!file.HasSlot(slot)) return DbResult::Fail(kNoSuchRecordText);
  const TourRecord before = file.Record(slot);
  TourRecord after = edited;
  // The profile file, date and temperatures always stay as stored, whatever the edited record
  // holds.
  after.ProfileFile = before.ProfileFile;
  after.TourDate = before.TourDate;
  after.MinTemperature = before.MinTemperature;
  after.MaxTemperature = before.MaxTemperature;
  TTotType t = TotalsFromHeader(file.Header());
  ReplaceTour(t, before, after);
  std::string slots(file.AllSlots());
  // The slot is overwritten in place, so every other record keeps its position.
  slots.replace(SlotOffset(slot - kFirstTourSlot), kTourSlotSize, EncodeTourRecord(after));
  if (DbResult r = write(path, file.Compose(HeaderFromTotals(t), slots)); !r.ok) return r;
  totals = t;
  return DbResult::Ok();
}

DbResult TourDbStore::Delete(const std::string& fileName, int slot, TTotType& totals, const TourRecord* expected,
                             TourRecord* removedOut) {
  fs::path path;
  TourDbFile file;
  if (DbResult r = readForChange(fileName, path, file); !r.ok) return r;
  if (!file.HasSlot(slot)) return DbResult::Fail(kNoSuchRecordText);
  const TourRecord removed = file.Record(slot);
  // When given, the slot must still hold a record with the same profile file and tour name;
  // otherwise nothing is written.
  if (expected && (removed.ProfileFile != expected->ProfileFile || removed.TourName != expected->TourName)) {
    return DbResult::Fail(kNoSuchRecordText);
  }
  std::string slots;
  std::vector<TourRecord> remaining;
  // The slots after the deleted one move down by one. The remaining records go to RemoveTour to
  // recompute the totals.
  for (int s = kFirstTourSlot; s <= file.LastSlot(); ++s) {
    if (s == slot) continue;
    slots.append(file.SlotBytes(s));
    remaining.push_back(file.Record(s));
  }
  const TTotType t = RemoveTour(TotalsFromHeader(file.Header()), removed, remaining);
  if (DbResult r = write(path, file.Compose(HeaderFromTotals(t), slots)); !r.ok) return r;
  totals = t;
  if (removedOut) *removedOut = removed;
  // Pictures are removed only after the file has been written.
  deleteUnusedPictures({removed.ProfileFile});
  return DbResult::Ok();
}

bool TourDbStore::ContainsProfile(const std::string& fileName, const std::string& profileFile) const {
  TourDbFile file;
  if (Read(fileName, file) != TourDbReadStatus::Ok) return false;
  for (int s = kFirstTourSlot; s <= file.LastSlot(); ++s) {
    // Profile names are compared without regard to case.
    if (EqualIgnoringCase(file.Record(s).ProfileFile, profileFile)) return true;
  }
  return false;
}

std::optional<bool> TourDbStore::IsConsistent(const std::string& fileName) const {
  TourDbFile file;
  if (Read(fileName, file) != TourDbReadStatus::Ok) return std::nullopt;
  // Reads as consistent when the records found equal the header's count; nullopt when the file
  // cannot be read.
  return file.RecordCount() == file.Header().Count;
}

DbResult TourDbStore::Repair(const std::string& fileName, TTotType& totals) {
  fs::path path;
  TourDbFile file;
  if (DbResult r = readForChange(fileName, path, file); !r.ok) return r;
  const long long oldCount = file.Header().Count;
  if (file.RecordCount() == oldCount) return DbResult::Ok(kDbConsistentText);
  std::error_code ec;
  const fs::path backup = path.parent_path() / kBackupFolder;
  fs::create_directories(backup, ec);
  std::string error;
  // The unchanged file is copied into the backup folder beside it before rewriting. Only the
  // header is replaced; the slots stay as they are.
  if (!CopyFileTo(path, backup / path.filename(), &error)) return DbResult::Fail(error);
  const TTotType t = RebuildTotals(file.Records(), TotalsFromHeader(file.Header()));
  if (DbResult r = write(path, file.WithHeader(HeaderFromTotals(t))); !r.ok) return r;
  totals = t;
  // If the header said 12 and the rebuilt totals count 10, the message reads "Es wurden 2
  // Datensätze repariert."
  return DbResult::Ok(repairedText(std::llabs(oldCount - t.Count)));
}

std::optional<fs::path> TourDbStore::PreviewPicture(const std::string& profileFile) const {
  return FindInFolderIgnoringCase(folders_.preview, PreviewPictureName(profileFile));
}

std::optional<fs::path> TourDbStore::MapPicture(const std::string& profileFile) const {
  return FindInFolderIgnoringCase(folders_.map, MapPictureName(profileFile));
}

void TourDbStore::deleteUnusedPictures(const std::vector<std::string>& profileFiles) const {
  if (profileFiles.empty()) return;
  std::set<std::string> inUse;
  // Only listed databases that read without error protect a name. Names are kept folded, so
  // "Tour.x" and "tour.X" count as the same.
  for (const std::string& db : Databases().names) {
    TourDbFile file;
    if (Read(db, file) != TourDbReadStatus::Ok) continue;
    for (int s = kFirstTourSlot; s <= file.LastSlot(); ++s) inUse.insert(FoldCase(file.Record(s).ProfileFile));
  }
  for (const std::string& stored : profileFiles) {
    if (stored.empty() || inUse.count(FoldCase(stored))) continue;
    // Stored names are Windows-1252 and are converted to UTF-8 before the picture lookup. Names
    // that fail the safe-name check are skipped.
    const std::string name = cp1252ToUtf8(stored);
    if (!isSafeFileName(name)) continue;
    std::error_code ec;
    // Removal errors are ignored, so a picture that cannot be deleted simply remains.
    if (auto p = PreviewPicture(name)) fs::remove(*p, ec);
    if (auto p = MapPicture(name)) fs::remove(*p, ec);
  }
}

}  // namespace alt
