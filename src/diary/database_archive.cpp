/*
 * Packs a database with its profile files, pictures and a signature into a ZIP archive, unpacks
 * such an archive into a new database, and reads an archive's signature without extracting
 * anything. Exports gather members in a MemberList, which drops names that fold to one already
 * added, and hand them to WriteZip through write. ImportDatabase checks every entry with
 * checkedEntries and extracts all of them into a ScratchFolder. It reads the database from there,
 * renames each record's profile and moves profiles and pictures into the user's folders. Only then
 * is the database file written and listed.
 */
#include "diary/database_archive.h"

#include <cstdlib>
#include <set>
#include <system_error>
#include <vector>

#include "diary/text_fold.h"
#include "diary/zip_entries.h"
#include "model/file_helpers.h"
#include "model/read_list.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/safe_name.h"

namespace alt {
namespace fs = std::filesystem;
namespace {

// Far above any profile, picture or database; an entry claiming more is not one of ours.
constexpr std::uint64_t kEntryLimit = std::uint64_t(256) << 20;
// The sum of all entry sizes may not pass 4 GiB; the signature text is read up to 1 MiB.
constexpr std::uint64_t kArchiveLimit = std::uint64_t(4) << 30;
constexpr std::uint64_t kSignatureLimit = std::uint64_t(1) << 20;

ArchiveResult fail(std::string message) {
  ArchiveResult r;
  r.message = std::move(message);
  return r;
}

// Any name with ".dat" somewhere in it, in any case, marks a database entry.
bool containsDat(const std::string& name) { return FoldCase(name).find(".dat") != std::string::npos; }

// A map picture here is a name that starts with "m" and ends in ".jpg", with something between
// them.
bool isMapPicture(const std::string& name) {
  const std::string folded = FoldCase(name);
  return folded.size() > 5 && folded[0] == 'm' && folded.ends_with(".jpg");
}

// A private folder for one import, removed with everything in it.
class ScratchFolder {
 public:
  // mkdtemp replaces the X's with a unique suffix and creates the folder; on failure path_ stays
  // empty, which callers test before use.
  explicit ScratchFolder(const fs::path& parent) {
    std::string tmpl = (parent / ".import-XXXXXX").string();
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    if (::mkdtemp(name.data())) path_ = name.data();
  }
  // Removes the folder and everything left in it when the owner goes out of scope, whichever way
  // the import returns.
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Adds a member once; names that differ only in case are one file on the systems archives come from.
class MemberList {
 public:
  void add(ZipMember m) {
    // Names are compared as folded Windows-1252 text; the first member with a name wins, and later
    // ones are dropped.
    if (names_.insert(FoldCase(utf8ToCp1252(m.name))).second) members_.push_back(std::move(m));
  }
  std::vector<ZipMember>& members() { return members_; }

 private:
  std::set<std::string> names_;
  std::vector<ZipMember> members_;
};

void addSignature(MemberList& list, const Signature& s) {
  list.add({kSignatureFile, {}, SignatureText(s), false});
  std::error_code ec;
  // The picture joins only if it exists as a regular file; an empty path adds nothing.
  if (!s.picture.empty() && fs::is_regular_file(s.picture, ec)) list.add({kSignaturePicture, s.picture, {}, true});
}

void addPictures(MemberList& list, const TourDbStore& store, const std::string& profile) {
  if (auto p = store.PreviewPicture(profile)) list.add({PreviewPictureName(profile), *p, {}, true});
  if (auto p = store.MapPicture(profile)) list.add({MapPictureName(profile), *p, {}, true});
}

ArchiveResult write(const fs::path& archive, MemberList& list, const ArchiveCancel& cancel) {
  std::error_code ec;
  if (archive.has_parent_path()) fs::create_directories(archive.parent_path(), ec);
  std::vector<ZipMember>& members = list.members();
  const int count = static_cast<int>(members.size());
  std::string error;
  bool cancelled = false;
  // The callback records the latest answer of cancel, so r.cancelled tells whether cancelling
  // stopped the write; without a callback nothing cancels.
  const bool ok = WriteZip(archive, members, error, [&](int i) { return cancelled = cancel && cancel(i, count); });
  ArchiveResult r;
  r.ok = ok;
  r.cancelled = cancelled;
  // On failure no files are reported, and the message is WriteZip's error.
  r.files = ok ? count : 0;
  r.message = ok ? "Dateien hinzugefügt = " + std::to_string(count) : error;
  return r;
}

// The entries of an archive when every one of them may become a file here; otherwise the reason.
std::optional<std::vector<ZipEntryInfo>> checkedEntries(ZipReader& zip, std::string& problem) {
  const auto entries = zip.Entries();
  if (!entries) {
    problem = kCorruptArchiveText;
    return std::nullopt;
  }
  if (entries->empty()) {
    problem = kEmptyArchiveText;
    return std::nullopt;
  }
  std::uint64_t total = 0;
  // The total is a running sum, so the archive is refused as soon as the entries seen so far
  // exceed the limit, before anything is extracted.
  for (const ZipEntryInfo& e : *entries) {
    if (!isSafeFileName(e.name)) {
      problem = "\rDas Zip-Archiv enthält einen unzulässigen Dateinamen: " + e.name;
      return std::nullopt;
    }
    total += e.size;
    if (e.encrypted || e.size > kEntryLimit || total > kArchiveLimit) {
      problem = kCorruptArchiveText;
      return std::nullopt;
    }
  }
  return entries;
}

std::string twoDigitsFree(int v) { return std::to_string(v); }

// An archive of no entries is its end record alone, which the unzip library will not open.
bool IsEmptyZip(const fs::path& archive) {
  std::string bytes;
  // Checks for the end-of-central-directory signature at the start of a file at least as long as
  // that record's 22 bytes.
  return readWholeFile(archive, bytes, 1024) && bytes.size() >= 22 && bytes.compare(0, 4, "PK\x05\x06") == 0;
}

}  // namespace

bool Signature::Complete() const {
  // A signature without any comment line, or with only empty ones, is incomplete.
  if (author.empty() || email.empty() || date.empty() || region.empty() || comments.empty()) return false;
  for (const std::string& c : comments) {
    if (!c.empty()) return true;
  }
  return false;
}

std::string SignatureText(const Signature& s) {
  // The fields are joined in UTF-8 and converted to Windows-1252 as one line.
  std::string text = utf8ToCp1252(s.author + "\t" + s.email + "\t" + s.date + "\t" + s.region) + "\r\n";
  for (const std::string& line : s.comments) text += utf8ToCp1252(line) + "\r\n";
  return text;
}

Signature ParseSignature(std::string_view bytes) {
  Signature s;
  const std::vector<std::string> lines = SplitLines(bytes);
  if (lines.empty()) return s;
  std::vector<std::string> fields;
  std::size_t start = 0;
  const std::string& first = lines.front();
  for (;;) {
    const auto tab = first.find('\t', start);
    // Splits the first line at each tab; the text after the last tab is the final field.
    fields.push_back(cp1252ToUtf8(first.substr(start, tab == std::string::npos ? std::string::npos : tab - start)));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  // Missing fields become empty, so a first line without tabs gives only an author; fields after
  // the fourth are ignored.
  fields.resize(std::max<std::size_t>(fields.size(), 4));
  s.author = fields[0];
  s.email = fields[1];
  s.date = fields[2];
  s.region = fields[3];
  // Every line after the first is a comment line, empty ones included.
  for (std::size_t i = 1; i < lines.size(); ++i) s.comments.push_back(cp1252ToUtf8(lines[i]));
  return s;
}

ArchiveResult ExportDatabase(const TourDbStore& store, const std::string& database, bool withPictures,
                             const Signature& signature, const fs::path& archive, const ArchiveCancel& cancel) {
  TourDbFile file;
  const auto dbPath = store.DatabasePath(database);
  // Fails when the database has no path or cannot be read as a tour database.
  if (!dbPath || store.Read(database, file) != TourDbReadStatus::Ok) {
    return fail("\rDatensatzdatei '" + database + "' kann nicht gelesen werden.");
  }
  MemberList list;
  bool anyProfile = false;
  for (const TourRecord& r : file.Records()) {
    const std::string profile = cp1252ToUtf8(r.ProfileFile);
    // Record names are Windows-1252 and are looked up without regard to case; records whose
    // profile is missing are skipped.
    const auto source = FindInFolderIgnoringCase(store.Folders().profile, profile);
    if (!source) continue;
    anyProfile = true;
    list.add({profile, *source, {}, true});
    if (withPictures) addPictures(list, store, profile);
  }
  if (!anyProfile) return fail(kNoProfilesToExportText);
  // The database file and the signature come after the profiles and pictures in the archive.
  list.add({database, *dbPath, {}, false});
  addSignature(list, signature);
  return write(archive, list, cancel);
}

ArchiveResult ExportTour(const TourDbStore& store, const std::string& profileFile, const Signature& signature,
                         const fs::path& archive, const ArchiveCancel& cancel) {
  const auto source = FindInFolderIgnoringCase(store.Folders().profile, profileFile);
  if (!source) return fail("\r" + profileFile + " nicht vorhanden!");
  MemberList list;
  // Unlike the database export, pictures are always added here when the store finds them.
  list.add({profileFile, *source, {}, true});
  addPictures(list, store, profileFile);
  addSignature(list, signature);
  return write(archive, list, cancel);
}

std::string ImportedProfileName(const std::string& profileFile, const Date& today) {
  // Day and month have no leading zero: on 5 March "Tour.alp" becomes "I53Tour.alp", and on 12
  // November "I1211Tour.alp".
  std::string name = "I" + twoDigitsFree(today.day) + twoDigitsFree(today.month) + profileFile;
  // A name over the capacity is cut to its first 16 characters plus ".alp".
  if (name.size() > kProfileFileCapacity) name = name.substr(0, 16) + ".alp";
  return name;
}

ArchiveResult ImportDatabase(TourDbStore& store, const fs::path& archive, const Date& today, std::string* imported) {
  auto zip = ZipReader::Open(archive);
  // An archive the reader cannot open is reported as empty when it is only an end record, and as
  // corrupt otherwise.
  if (!zip) return fail(IsEmptyZip(archive) ? kEmptyArchiveText : kCorruptArchiveText);
  std::string problem;
  const auto entries = checkedEntries(*zip, problem);
  if (!entries) return fail(problem);

  // The first entry whose name holds ".dat" is the database; archives without one are single-tour
  // exports.
  auto dbEntry = std::find_if(entries->begin(), entries->end(), [](const ZipEntryInfo& e) { return containsDat(e.name); });
  if (dbEntry == entries->end()) return fail(kSingleExportText);
  const std::string database = dbEntry->name;
  const std::string folded = FoldCase(database);
  // The name must also end in ".dat", and its stem must pass the database name check.
  if (!folded.ends_with(".dat") || !DatabaseNameProblem(database.substr(0, database.size() - 4)).empty()) {
    return fail("\rDer Name der Datensatzdatei im Archiv ist nicht zulässig: " + database);
  }
  const fs::path dbPath = *store.DatabasePath(database);
  const DatabaseList listed = store.Databases();
  std::error_code ec;
  // symlink_status counts a link at the target path as existing even when it points nowhere; a
  // name already in the list is refused too, so no database is overwritten.
  if (fs::exists(fs::symlink_status(dbPath, ec)) ||
      std::find(listed.names.begin(), listed.names.end(), database) != listed.names.end()) {
    return fail("\r'" + database + "' existiert bereits. Die Tourdaten dieses Tourendatensatzes müssen manuell importiert werden");
  }

  const TFolders& f = store.Folders();
  fs::create_directories(f.data, ec);
  // The scratch folder lies inside the data folder and is removed when this function returns, also
  // after a failed step.
  ScratchFolder scratch(f.data);
  if (scratch.path().empty()) return fail("Temporärer Ordner kann nicht angelegt werden");
  int extracted = 0;
  for (const ZipEntryInfo& e : *entries) {
    const auto bytes = zip->Read(e.name, kEntryLimit);
    // Any entry that cannot be read or written aborts the import before anything reaches the
    // user's folders.
    if (!bytes || !writeFileAtomic(scratch.path() / e.name, *bytes)) return fail(kCorruptArchiveText);
    ++extracted;
  }
  std::string dbBytes;
  // The database is parsed from the extracted copy, not straight from the archive.
  auto file = readWholeFile(scratch.path() / database, dbBytes, kTourDbFileLimit)
                  ? TourDbFile::FromBytes(std::move(dbBytes))
                  : std::nullopt;
  if (!file) return fail(kCorruptArchiveText);

  std::vector<TourRecord> records = file->Records();
  // At least one record's profile must be among the extracted files.
  const bool anyProfile = std::any_of(records.begin(), records.end(), [&](const TourRecord& r) {
    return FindInFolderIgnoringCase(scratch.path(), cp1252ToUtf8(r.ProfileFile)).has_value();
  });
  if (!anyProfile) return fail(kNoProfilesInArchiveText);

  fs::create_directories(f.profile, ec);
  fs::create_directories(f.preview, ec);
  fs::create_directories(f.map, ec);
  bool allMoved = true;
  std::string slots;
  for (TourRecord& r : records) {
    const std::string oldName = cp1252ToUtf8(r.ProfileFile);
    // Each record gets its new name and is encoded whether or not its profile can be moved, so the
    // database keeps every record.
    r.ProfileFile = ImportedProfileName(r.ProfileFile, today);
    slots += EncodeTourRecord(r);
    const std::string newName = cp1252ToUtf8(r.ProfileFile);
    const auto source = FindInFolderIgnoringCase(scratch.path(), oldName);
    // A profile is not moved when the new name is not a plain file name, the file is not in the
    // archive, or a profile of that name already exists; each such case only clears allMoved.
    if (!isSafeFileName(newName) || !source || fs::exists(f.profile / newName, ec) ||
        !MoveFileTo(*source, f.profile / newName)) {
      allMoved = false;
      continue;
    }
    // Pictures follow the renamed profile when present; failures to move them are not reported.
    if (auto p = FindInFolderIgnoringCase(scratch.path(), PreviewPictureName(oldName))) {
      MoveFileTo(*p, f.preview / PreviewPictureName(newName));
    }
    if (auto p = FindInFolderIgnoringCase(scratch.path(), MapPictureName(oldName))) {
      MoveFileTo(*p, f.map / MapPictureName(newName));
    }
  }
  std::string error;
  // The database is written with its original header and the re-encoded records.
  if (!writeFileAtomic(dbPath, file->Compose(file->Header(), slots), &error)) return fail(error);
  if (!AddDatabaseName(store.ListFile(), database, &error)) {
    // When the list cannot be updated, the new database file is removed again so that no unlisted
    // database remains.
    fs::remove(dbPath, ec);
    return fail(error);
  }
  if (imported) *imported = database;
  ArchiveResult r;
  r.ok = true;
  // extracted counts every entry, the database and the signature included.
  r.files = extracted;
  r.message = (allMoved ? std::string() : std::string(kNotAllProfilesText) + "\r") + "Dateien extrahiert = " +
              std::to_string(extracted);
  return r;
}

std::optional<ArchiveSignature> ReadArchiveSignature(const fs::path& archive) {
  auto zip = ZipReader::Open(archive);
  if (!zip) return std::nullopt;
  const auto entries = zip->Entries();
  if (!entries) return std::nullopt;
  ArchiveSignature s;
  s.entries = static_cast<int>(entries->size());
  std::string firstMap;
  for (const ZipEntryInfo& e : *entries) {
    s.totalBytes += e.size;
    s.hasDatabase = s.hasDatabase || containsDat(e.name);
    if (firstMap.empty() && isMapPicture(e.name)) firstMap = e.name;
  }
  // The signature is set only when its entry can be read within the 1 MiB limit.
  if (const auto text = zip->Read(kSignatureFile, kSignatureLimit)) s.signature = ParseSignature(*text);
  // A database archive shows its signature picture; any other archive shows its first map picture,
  // if it has one.
  const std::string picture = s.hasDatabase ? std::string(kSignaturePicture) : firstMap;
  if (!picture.empty()) {
    if (const auto bytes = zip->Read(picture, kEntryLimit)) s.picture = *bytes;
  }
  return s;
}

std::string ArchiveCountText(const ArchiveSignature& s) { return std::to_string(s.entries) + " Dateien / "; }

std::string ArchiveSizeText(const ArchiveSignature& s) {
  // Shows whole kilobytes, truncated, with thousands separators.
  return "Gesamtgröße: " + formatThousands(static_cast<long long>(s.totalBytes / 1024)) + " Kb";
}

}  // namespace alt
