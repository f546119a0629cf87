/*
 * Reads a ZIP archive through QuaZip. ReadArchiveListing walks the directory once into
 * ArchiveMember records. ReadMember reopens the archive and steps to a member by its position in
 * that order. ExtractMember and ExtractMemberTo first list the archive again to get the member's
 * name and refuse it unless CheckMemberName accepts it; only then do they read the bytes with
 * ReadMember and pass them to writeFileAtomic. Each call opens its own QuaZip, so calls share no
 * state, and an index means the same member only while the archive file is unchanged.
 */
#include "archive/archive_reader.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <system_error>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>

#include "platform/atomic_file.h"
#include "platform/cp1252.h"

namespace alt {
namespace fs = std::filesystem;
namespace {

// Bit 11 of the ZIP general-purpose flags, set when the entry's name is stored as UTF-8.
constexpr quint16 kUtf8NameFlag = 0x0800;

// The path goes through its narrow std::string form and is read back by Qt as local 8-bit text.
QString qPath(const fs::path& p) { return QString::fromLocal8Bit(p.string()); }

// Names without the UTF-8 flag are the bytes of a Windows code page; Latin-1 hands them over
// byte for byte.
std::string memberName(const QuaZipFileInfo64& info) {
  if (info.flags & kUtf8NameFlag) return info.name.toStdString();
  const QByteArray bytes = info.name.toLatin1();
  return cp1252ToUtf8(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool openArchive(QuaZip& zip, const fs::path& archive) {
  std::error_code ec;
  // A missing path, a directory or a failed status check gives false before QuaZip sees the path;
  // passing ec keeps the check from throwing.
  if (!fs::is_regular_file(archive, ec)) return false;
  zip.setZipName(qPath(archive));
  // Latin-1 maps each name byte to one character of the same value, which memberName relies on to
  // get the raw bytes back.
  zip.setFileNameCodec("ISO-8859-1");
  return zip.open(QuaZip::mdUnzip);
}

}  // namespace

ArchiveListing ReadArchiveListing(const fs::path& archive) {
  ArchiveListing listing;
  QuaZip zip;
  if (!openArchive(zip, archive)) {
    listing.error = kCorruptZipText;
    return listing;
  }
  // goToFirstFile and goToNextFile return false both at the end of the list and on a read failure;
  // the getZipError check after the loop tells the two apart.
  for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
    QuaZipFileInfo64 info;
    if (!zip.getCurrentFileInfo(&info)) {
      listing.error = kCorruptZipText;
      return listing;
    }
    ArchiveMember m;
    m.name = memberName(info);
    m.compressed = info.compressedSize;
    m.uncompressed = info.uncompressedSize;
    m.encrypted = info.isEncrypted();
    const QDateTime t = info.dateTime;
    // An invalid stamp leaves all six date fields at 0, which sorts such members first by date and
    // prints as 00.00.0000.
    if (t.isValid()) {
      m.year = t.date().year();
      m.month = t.date().month();
      m.day = t.date().day();
      m.hour = t.time().hour();
      m.minute = t.time().minute();
      m.second = t.time().second();
    }
    listing.members.push_back(std::move(m));
  }
  if (zip.getZipError() != UNZ_OK) {
    listing.error = kCorruptZipText;
    // A directory that breaks off midway gives no partial list: ok stays false and members is
    // emptied.
    listing.members.clear();
    return listing;
  }
  listing.ok = true;
  return listing;
}

bool CheckMemberName(std::string_view name) {
  // Refuses empty names, absolute names and directory entries ending in '/'.
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  // Any name whose second character is ':' is refused, e.g. "C:x" or "c:/tours/a.alp".
  if (name.size() >= 2 && name[1] == ':') return false;  // a drive
  for (char c : name) {
    const auto b = static_cast<unsigned char>(c);
    // Because a backslash is refused, a name like "a\..\b" cannot pass the '/'-based component
    // check below; bytes 0x00–0x1F and 0x7F are refused as well.
    if (c == '\\' || b < 0x20 || b == 0x7F) return false;
  }
  std::size_t start = 0;
  // Splits at each '/'; the <= lets the part after the last slash be checked too. E.g. for
  // "a/../b" the parts are "a", then "..", which is refused.
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (part == "." || part == "..") return false;
    // When end is name.size(), start becomes size + 1 and the loop stops.
    start = end + 1;
  }
  return true;
}

std::string MemberFileName(std::string_view name) {
  if (!CheckMemberName(name)) return {};
  // For "tours/2020/a.alp" slash is 10 and the result is "a.alp"; a name without '/' is returned
  // whole.
  const std::size_t slash = name.rfind('/');
  return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

std::optional<std::string> ReadMember(const fs::path& archive, std::size_t index, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<std::string> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  QuaZip zip;
  if (!openArchive(zip, archive)) return fail(kCorruptZipText);
  bool more = zip.goToFirstFile();
  // Steps index times from the first member; running out earlier leaves more false, so an index
  // past the end is reported as a corrupt archive.
  for (std::size_t i = 0; more && i < index; ++i) more = zip.goToNextFile();
  QuaZipFileInfo64 info;
  if (!more || !zip.getCurrentFileInfo(&info)) return fail(kCorruptZipText);
  // Encrypted members are not read, and the stated size is bounded before it sizes the buffer
  // below.
  if (info.isEncrypted() || info.uncompressedSize > kMemberLimit) return fail(kCorruptZipText);
  QuaZipFile file(&zip);
  if (!file.open(QIODevice::ReadOnly)) return fail(kCorruptZipText);
  // One byte more than the directory states shows a member that is longer than it claims.
  std::string bytes(static_cast<std::size_t>(info.uncompressedSize) + 1, '\0');
  std::size_t got = 0;
  // Reads until the buffer is full or the stream ends, since one read may return fewer bytes than
  // asked.
  while (got < bytes.size()) {
    const qint64 n = file.read(bytes.data() + got, static_cast<qint64>(bytes.size() - got));
    if (n < 0) return fail(kCorruptZipText);
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  file.close();
  // E.g. a stated size of 100 gives a 101-byte buffer; a member that yields 101 bytes, or only 99,
  // fails here. close() comes first so that an error found while closing the member is seen.
  if (file.getZipError() != UNZ_OK || got != info.uncompressedSize) return fail(kCorruptZipText);
  bytes.resize(got);
  return bytes;
}

namespace {

ExtractResult writeMember(const fs::path& archive, std::size_t index, const fs::path& target) {
  ExtractResult r;
  // ReadMember writes its failure text straight into r.error.
  std::optional<std::string> bytes = ReadMember(archive, index, &r.error);
  if (!bytes) return r;
  std::string why;
  if (!writeFileAtomic(target, *bytes, &why)) {
    r.error = "Datei " + target.string() + " kann nicht erstellt werden";
    return r;
  }
  r.ok = true;
  r.file = target;
  return r;
}

std::optional<std::string> nameAt(const fs::path& archive, std::size_t index, std::string& error) {
  const ArchiveListing listing = ReadArchiveListing(archive);
  // Lists the whole archive to get one name; an index beyond the members counts as a corrupt
  // archive.
  if (!listing.ok || index >= listing.members.size()) {
    error = kCorruptZipText;
    return std::nullopt;
  }
  return listing.members[index].name;
}

}  // namespace

ExtractResult ExtractMember(const fs::path& archive, std::size_t index, const fs::path& folder) {
  ExtractResult r;
  const std::optional<std::string> name = nameAt(archive, index, r.error);
  if (!name) return r;
  // Only the last component is used, so the name's directory parts never create subfolders under
  // folder.
  const std::string file = MemberFileName(*name);
  if (file.empty()) {
    r.error = kUnsafeMemberText + *name;
    return r;
  }
  std::error_code ec;
  // Errors are ignored here; if the folder still does not exist, the write in writeMember fails
  // and reports it.
  fs::create_directories(folder, ec);
  return writeMember(archive, index, folder / fs::path(file));
}

ExtractResult ExtractMemberTo(const fs::path& archive, std::size_t index, const fs::path& target) {
  ExtractResult r;
  const std::optional<std::string> name = nameAt(archive, index, r.error);
  if (!name) return r;
  // The full name is checked even though only target is written, so unsafe names are refused the
  // same way as in ExtractMember.
  if (!CheckMemberName(*name)) {
    r.error = kUnsafeMemberText + *name;
    return r;
  }
  return writeMember(archive, index, target);
}

std::optional<std::size_t> FindMember(const ArchiveListing& listing, std::string_view name) {
  for (std::size_t i = 0; i < listing.members.size(); ++i) {
    // Exact byte comparison, so names differing in case do not match; with duplicate names the
    // first index wins.
    if (listing.members[i].name == name) return i;
  }
  return std::nullopt;
}

}  // namespace alt
