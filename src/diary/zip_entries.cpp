/*
 * Wraps QuaZip for the tour database archives. Entry names are converted here between UTF-8 and
 * Windows-1252, with the archive's name codec set to ISO-8859-1 so that each name byte reaches Qt
 * as one character. ZipReader keeps the open archive in its State and walks the directory from the
 * first entry on each call. WriteZip packs the members into a temporary file and reopens it with
 * ZipReader to compare each entry's name and size with its member, and only then renames it over
 * the target.
 */
#include "diary/zip_entries.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <unistd.h>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>
#include <quazipnewinfo.h>

#include "platform/cp1252.h"

namespace alt {
namespace fs = std::filesystem;
namespace {

// General-purpose flag bit 11: the entry name is stored as UTF-8.
constexpr quint16 kUtf8NameFlag = 0x0800;

QString qPath(const fs::path& p) { return QString::fromLocal8Bit(p.string()); }

// Names without the UTF-8 flag are the bytes of a Windows code page; Latin-1 hands them over
// byte for byte.
std::string entryName(const QuaZipFileInfo64& info) {
  if (info.flags & kUtf8NameFlag) return info.name.toStdString();
  // With the Latin-1 codec each char holds one raw name byte, so toLatin1 gives back the stored
  // bytes for the Windows-1252 conversion.
  const QByteArray bytes = info.name.toLatin1();
  return cp1252ToUtf8(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QString storedName(const std::string& utf8) {
  const std::string bytes = utf8ToCp1252(utf8);
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

bool writeMember(QuaZip& zip, const ZipMember& m) {
  QuaZipFile out(&zip);
  QuaZipNewInfo info(storedName(m.name));
  if (!m.source.empty()) info.setFileDateTime(qPath(m.source));
  // Method 0 with level 0 stores the data as it is; otherwise the data is deflated at level 9.
  if (!out.open(QIODevice::WriteOnly, info, nullptr, 0, m.store ? 0 : Z_DEFLATED, m.store ? 0 : 9)) return false;
  if (m.source.empty()) {
    if (out.write(m.bytes.data(), static_cast<qint64>(m.bytes.size())) != static_cast<qint64>(m.bytes.size())) return false;
  } else {
    QFile in(qPath(m.source));
    if (!in.open(QIODevice::ReadOnly)) return false;
    char chunk[1 << 15];
    for (;;) {
      const qint64 n = in.read(chunk, sizeof chunk);
      if (n < 0) return false;
      if (n == 0) break;
      if (out.write(chunk, n) != n) return false;
    }
  }
  out.close();
  // Success needs every write to have gone through and the archive to report ZIP_OK after close.
  return out.getZipError() == ZIP_OK;
}

std::uintmax_t memberSize(const ZipMember& m) {
  if (m.source.empty()) return m.bytes.size();
  std::error_code ec;
  const auto size = fs::file_size(m.source, ec);
  // A size that cannot be read becomes the largest value, which no entry size matches, so the
  // read-back check in WriteZip fails.
  return ec ? static_cast<std::uintmax_t>(-1) : size;
}

}  // namespace

struct ZipReader::State {
  QuaZip zip;
  explicit State(const QString& path) : zip(path) {}
};

ZipReader::ZipReader(std::unique_ptr<State> state) : state_(std::move(state)) {}
ZipReader::~ZipReader() = default;

std::unique_ptr<ZipReader> ZipReader::Open(const fs::path& archive) {
  std::error_code ec;
  if (!fs::is_regular_file(archive, ec)) return nullptr;
  auto state = std::make_unique<State>(qPath(archive));
  state->zip.setFileNameCodec("ISO-8859-1");
  if (!state->zip.open(QuaZip::mdUnzip)) return nullptr;
  return std::unique_ptr<ZipReader>(new ZipReader(std::move(state)));
}

std::optional<std::vector<ZipEntryInfo>> ZipReader::Entries() {
  std::vector<ZipEntryInfo> entries;
  QuaZip& zip = state_->zip;
  for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
    QuaZipFileInfo64 info;
    if (!zip.getCurrentFileInfo(&info)) return std::nullopt;
    entries.push_back({entryName(info), info.uncompressedSize, info.isEncrypted()});
  }
  // The loop also ends when stepping fails; this check turns that into nullopt instead of a
  // shortened list.
  if (zip.getZipError() != UNZ_OK) return std::nullopt;
  return entries;
}

std::optional<std::string> ZipReader::Read(const std::string& name, std::uint64_t limit) {
  QuaZip& zip = state_->zip;
  for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
    QuaZipFileInfo64 info;
    if (!zip.getCurrentFileInfo(&info)) return std::nullopt;
    // Names are compared after decoding, and the first entry whose UTF-8 name equals `name` is the
    // one read.
    if (entryName(info) != name) continue;
    if (info.isEncrypted() || info.uncompressedSize > limit) return std::nullopt;
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // One byte more than the directory states shows a directory that understates the size.
    std::string bytes(static_cast<std::size_t>(info.uncompressedSize) + 1, '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
      const qint64 n = file.read(bytes.data() + got, static_cast<qint64>(bytes.size() - got));
      if (n < 0) return std::nullopt;
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    file.close();
    // Because the buffer holds one byte more than stated, got above the stated size means the
    // entry held more than its directory says, and got below means it ended early. Both are
    // refused.
    if (file.getZipError() != UNZ_OK || got != info.uncompressedSize) return std::nullopt;
    bytes.resize(got);
    return bytes;
  }
  return std::nullopt;
}

bool WriteZip(const fs::path& archive, const std::vector<ZipMember>& members, std::string& error,
              const std::function<bool(int)>& cancel) {
  const fs::path dir = archive.has_parent_path() ? archive.parent_path() : fs::path(".");
  // The temporary file lies in the target's directory, hidden by the leading dot and distinct for
  // each process, so the final rename stays within one folder.
  const fs::path temp = dir / ("." + archive.filename().string() + "." + std::to_string(::getpid()) + ".part");
  std::error_code ec;
  bool ok = true;
  {
    // The scope closes and destroys the writer before the archive is reopened for the check.
    QuaZip zip(qPath(temp));
    zip.setFileNameCodec("ISO-8859-1");
    if (!zip.open(QuaZip::mdCreate)) {
      error = "Datei " + archive.string() + " kann nicht erstellt werden";
      return false;
    }
    for (std::size_t i = 0; i < members.size() && ok; ++i) {
      // Cancel is asked with the member's index before that member is written; a true answer stops
      // with nothing more added.
      if (cancel && cancel(static_cast<int>(i))) {
        error = "Operation abgebrochen!";
        ok = false;
      } else if (!writeMember(zip, members[i])) {
        error = "Datei " + (members[i].source.empty() ? members[i].name : members[i].source.string()) +
                " kann nicht gepackt werden";
        ok = false;
      }
    }
    zip.close();
    ok = ok && zip.getZipError() == ZIP_OK;
  }
  // The archive counts only when its directory reads back with every member at its size.
  if (ok) {
    auto reader = ZipReader::Open(temp);
    const auto entries = reader ? reader->Entries() : std::nullopt;
    // Entries must match the members one for one in order: the same count, the same decoded name
    // and the same uncompressed size.
    ok = entries && entries->size() == members.size();
    for (std::size_t i = 0; ok && i < members.size(); ++i) {
      ok = (*entries)[i].name == members[i].name && (*entries)[i].size == memberSize(members[i]);
    }
    if (!ok && error.empty()) error = "Datei " + archive.string() + " kann nicht geschrieben werden";
  }
  if (ok) {
    fs::rename(temp, archive, ec);
    if (ec) {
      ok = false;
      error = "Datei " + archive.string() + " kann nicht ersetzt werden";
    }
  }
  if (!ok) fs::remove(temp, ec);
  return ok;
}

}  // namespace alt
