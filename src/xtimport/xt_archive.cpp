/*
 * Reads and writes the ZIP tour archives through QuaZip. An XTArchive owns a State that pairs an
 * I/O device with a QuaZip over it; Open and OpenMemory differ only in the device, and both set
 * byte names before opening. Walk moves QuaZip's current entry and hands each entry to the
 * visitor, and ReadCurrent reads whatever entry the walk stands on, so reading is tied to the
 * walk's position. BuildXTArchive writes a temporary file beside the target, reads it back with
 * the same reader, syncs it and only then renames it over the target. PackXTDownloadFolder gathers
 * a folder's tour files for it and deletes them afterwards.
 */
#include "xtimport/xt_archive.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>
#include <quazipnewinfo.h>
#include <set>

#include "platform/cp1252.h"
#include "platform/safe_name.h"

namespace alt {

namespace fs = std::filesystem;

namespace {

// General-purpose bit 11 of a ZIP entry, set when its name is stored as UTF-8.
constexpr quint16 kUtf8NameFlag = 0x0800;

// Names without the UTF-8 flag are taken byte for byte: Latin-1 maps every byte to the character
// of the same number and back, so no codec guesses at them.
void useByteNames(QuaZip& zip) { zip.setFileNameCodec("ISO-8859-1"); }

// A flagged name is taken as UTF-8 and turned into Windows-1252; an unflagged one was read as
// Latin-1, so toLatin1 gives back the stored bytes unchanged.
std::string entryName(const QuaZipFileInfo64& info) {
  if (info.flags & kUtf8NameFlag) {
    const QByteArray utf8 = info.name.toUtf8();
    return utf8ToCp1252(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
  }
  const QByteArray bytes = info.name.toLatin1();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Pairs with the toLocal8Bit used for the temporary path in BuildXTArchive, so paths cross the
// local encoding the same way both times.
QString qPath(const fs::path& p) { return QString::fromLocal8Bit(p.string()); }

// OR-ing 0x20 folds ASCII capitals to lower case, so "TOUR.DAT" and "tour.Dat" both match; a name
// shorter than four characters never does.
bool endsWithDat(std::string_view name) {
  if (name.size() < 4) return false;
  const std::string_view ext = name.substr(name.size() - 4);
  return ext[0] == '.' && (ext[1] | 0x20) == 'd' && (ext[2] | 0x20) == 'a' && (ext[3] | 0x20) == 't';
}

}  // namespace

bool IsXTTourEntryName(std::string_view name) { return isSafeFileName(name) && endsWithDat(name); }

struct XTArchive::State {
  std::unique_ptr<QIODevice> device;  // declared before the zip, so the zip closes first
  QuaZip zip;
  // The zip is built on the device pointer; member order makes sure the device exists by then.
  explicit State(std::unique_ptr<QIODevice> d) : device(std::move(d)), zip(device.get()) {}
};

XTArchive::XTArchive(std::unique_ptr<State> state) : state_(std::move(state)) {}
XTArchive::~XTArchive() = default;

namespace {

std::unique_ptr<XTArchive::State> openState(std::unique_ptr<QIODevice> device) {
  auto state = std::make_unique<XTArchive::State>(std::move(device));
  useByteNames(state->zip);
  // A failed open destroys the state, device included, and the callers return nullptr.
  if (!state->zip.open(QuaZip::mdUnzip)) return nullptr;
  return state;
}

}  // namespace

std::unique_ptr<XTArchive> XTArchive::Open(const fs::path& file) {
  std::error_code ec;
  // Folders and missing paths are turned away before QuaZip sees them.
  if (!fs::is_regular_file(file, ec)) return nullptr;
  auto state = openState(std::make_unique<QFile>(qPath(file)));
  return state ? std::unique_ptr<XTArchive>(new XTArchive(std::move(state))) : nullptr;
}

std::unique_ptr<XTArchive> XTArchive::OpenMemory(std::string_view bytes) {
  auto buffer = std::make_unique<QBuffer>();
  // fromRawData does not copy, which is why the caller's bytes must outlive the archive.
  buffer->setData(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
  auto state = openState(std::move(buffer));
  return state ? std::unique_ptr<XTArchive>(new XTArchive(std::move(state))) : nullptr;
}

bool XTArchive::Walk(const std::function<bool(const XTArchiveEntry&)>& visit) {
  QuaZip& zip = state_->zip;
  for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
    QuaZipFileInfo64 info;
    // An entry whose directory record cannot be read ends the walk as a failure.
    if (!zip.getCurrentFileInfo(&info)) return false;
    XTArchiveEntry entry{entryName(info), info.uncompressedSize, info.isEncrypted()};
    // A visitor that stops early still counts as a success, since the directory itself was read
    // without fault.
    if (!visit(entry)) return true;
  }
  // goToNextFile returns false both at the end and on an error; the zip error tells the two apart.
  return zip.getZipError() == UNZ_OK;
}

XTEntryRead XTArchive::ReadCurrent(std::size_t limit, std::string& bytes) {
  bytes.clear();
  QuaZipFileInfo64 info;
  if (!state_->zip.getCurrentFileInfo(&info) || info.isEncrypted()) return XTEntryRead::Unreadable;
  // The limit is checked against the stated size: with kXTEntryLimit (122816), an entry stating
  // 122817 bytes is TooLarge and never opened.
  if (info.uncompressedSize > limit) return XTEntryRead::TooLarge;
  QuaZipFile file(&state_->zip);
  if (!file.open(QIODevice::ReadOnly)) return XTEntryRead::Unreadable;
  // One byte more than the directory states tells a directory that understates the size.
  bytes.resize(static_cast<std::size_t>(info.uncompressedSize) + 1);
  std::size_t got = 0;
  while (got < bytes.size()) {
    const qint64 n = file.read(bytes.data() + got, static_cast<qint64>(bytes.size() - got));
    if (n < 0) return XTEntryRead::Unreadable;
    // End of data; an entry shorter than stated leaves got below the size and fails the check
    // below.
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  // Closing the entry is what makes QuaZip compare the CRC, and its verdict shows up in
  // getZipError.
  file.close();
  // The checksum is only compared when the entry was read to its stated end.
  if (file.getZipError() != UNZ_OK || got != info.uncompressedSize) return XTEntryRead::Unreadable;
  return XTEntryRead::Read;
}

namespace {

XTArchiveBuild failed(std::string message) {
  XTArchiveBuild r;
  r.message = std::move(message);
  return r;
}

bool addFile(QuaZip& zip, const fs::path& file, const std::string& name) {
  QFile in(qPath(file));
  if (!in.open(QIODevice::ReadOnly)) return false;
  QuaZipFile out(&zip);
  // The name goes in as Latin-1, so the byte names set by useByteNames store it byte for byte.
  if (!out.open(QIODevice::WriteOnly, QuaZipNewInfo(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())), qPath(file))))
    return false;
  char chunk[1 << 15];
  for (;;) {
    const qint64 n = in.read(chunk, sizeof chunk);
    if (n < 0) return false;
    if (n == 0) break;
    // A short write fails the whole entry and with it the archive.
    if (out.write(chunk, n) != n) return false;
  }
  out.close();
  return out.getZipError() == ZIP_OK;
}

// Reads the new archive back: the same names in the same order, each entry whole and as long as
// its file.
bool archiveHolds(const fs::path& archive, const std::vector<std::pair<std::string, std::uintmax_t>>& expected) {
  auto reader = XTArchive::Open(archive);
  if (!reader) return false;
  std::size_t index = 0;
  bool same = true;
  std::string bytes;
  // Each entry must match, at its position, the expected name and size, and must read back whole;
  // the first mismatch stops the walk.
  const bool walked = reader->Walk([&](const XTArchiveEntry& e) {
    same = index < expected.size() && e.name == expected[index].first && e.size == expected[index].second &&
           reader->ReadCurrent(static_cast<std::size_t>(e.size), bytes) == XTEntryRead::Read;
    ++index;
    return same;
  });
  // index must equal the list length, which rules out an archive with fewer entries than files; an
  // extra entry already fails inside the walk.
  return walked && same && index == expected.size();
}

bool syncFile(const fs::path& file) {
  // fsync puts the new archive on disk before it replaces the old one.
  const int fd = ::open(file.c_str(), O_RDONLY);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// The archive keeps the permissions of the one it replaces; a new one gets the usual ones.
void takePermissions(const fs::path& from, const fs::path& to) {
  struct stat st {};
  if (::stat(from.c_str(), &st) == 0) {
    ::chmod(to.c_str(), st.st_mode & 07777);
    return;
  }
  // umask can only be read by setting it, so it is set to 0 and at once restored; with a mask of
  // 022 the new archive gets 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::chmod(to.c_str(), 0666 & ~mask);
}

}  // namespace

XTArchiveBuild BuildXTArchive(const fs::path& archive, const std::vector<fs::path>& files) {
  if (files.empty()) return failed("Keine Tourdateien zum Packen.");
  std::vector<std::pair<std::string, std::uintmax_t>> expected;
  std::set<std::string> names;
  for (const fs::path& file : files) {
    // Entries carry only the plain file name, so two files of one name from different folders
    // would clash; the set catches that.
    const std::string name = file.filename().string();
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    // An unreadable size or an unsafe name fails before anything is written.
    if (ec || !isSafeFileName(name)) return failed("Die Tourdatei " + file.string() + " kann nicht gelesen werden.");
    if (!names.insert(name).second) return failed("Zwei Tourdateien heißen " + name + ".");
    expected.emplace_back(name, size);
  }

  // The temporary file lies in the target's own folder, so the final rename does not cross file
  // systems.
  const fs::path dir = archive.has_parent_path() ? archive.parent_path() : fs::path(".");
  std::string tempName = archive.filename().string();
  // Connect.daz becomes .Connect.daz.XXXXXX, and QTemporaryFile replaces the Xs to make the name
  // unique.
  tempName.insert(0, 1, '.').append(".XXXXXX");
  QTemporaryFile temp(qPath(dir / tempName));
  if (!temp.open()) return failed("Das Archiv " + archive.string() + " kann nicht angelegt werden.");
  const fs::path tempPath = temp.fileName().toLocal8Bit().toStdString();
  // The handle is closed so QuaZip can open the file by name; QTemporaryFile keeps the name and
  // still removes the file on destruction.
  temp.close();

  QuaZip zip(temp.fileName());
  useByteNames(zip);
  bool written = zip.open(QuaZip::mdCreate);
  // Stops at the first file that fails; expected[i] holds that file's entry name.
  for (std::size_t i = 0; written && i < files.size(); ++i) written = addFile(zip, files[i], expected[i].first);
  zip.close();
  // The error after close covers writing the central directory.
  written = written && zip.getZipError() == ZIP_OK;
  if (!written || !archiveHolds(tempPath, expected) || !syncFile(tempPath))
    return failed("Das Archiv " + archive.string() + " kann nicht geschrieben werden.");

  // Permissions go onto the temporary file, so the rename carries them over.
  takePermissions(archive, tempPath);
  std::error_code ec;
  fs::rename(tempPath, archive, ec);
  if (ec) return failed("Das Archiv " + archive.string() + " kann nicht ersetzt werden: " + ec.message());
  // After the rename the temporary name no longer exists, so removal on destruction is turned off.
  temp.setAutoRemove(false);
  XTArchiveBuild r;
  r.ok = true;
  r.entries = static_cast<int>(files.size());
  return r;
}

XTArchiveBuild PackXTDownloadFolder(const fs::path& folder, const fs::path& archive) {
  std::vector<fs::path> files;
  std::error_code ec;
  // An iteration error leaves ec set, ends the loop and fails the whole pack.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (it->is_regular_file(typeError) && IsXTTourEntryName(it->path().filename().string()))
      files.push_back(it->path());
  }
  if (ec) return failed("Der Ordner " + folder.string() + " kann nicht gelesen werden.");
  // Sorting by file name fixes the archive order, whatever order the directory lists.
  std::sort(files.begin(), files.end(),
            [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
  XTArchiveBuild r = BuildXTArchive(archive, files);
  if (!r.ok) return r;
  bool cleared = true;
  // Every packed file is tried even after one fails; removing the folder fails while anything is
  // left in it, so it then stays.
  for (const fs::path& file : files) cleared = fs::remove(file, ec) && cleared;
  cleared = cleared && fs::remove(folder, ec);
  if (!cleared) r.warning = "Can't delete " + folder.string();
  return r;
}

}  // namespace alt
