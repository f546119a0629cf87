#pragma once
// Builds small ZIP archives for the archive tests, with any member name, hostile ones included.
#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <QDateTime>
#include <filesystem>
#include <string>
#include <vector>

namespace alt::testing {

struct FixtureMember {
  std::string name;  // stored as given, byte for byte
  std::string bytes;
  bool deflate = true;
};

inline bool MakeZip(const std::filesystem::path& archive, const std::vector<FixtureMember>& members) {
  QuaZip zip(QString::fromStdString(archive.string()));
  zip.setFileNameCodec("ISO-8859-1");
  if (!zip.open(QuaZip::mdCreate)) return false;
  for (const FixtureMember& m : members) {
    QuaZipFile out(&zip);
    QuaZipNewInfo info(QString::fromLatin1(m.name.data(), static_cast<qsizetype>(m.name.size())));
    info.dateTime = QDateTime(QDate(2024, 5, 17), QTime(14, 3, 20));
    if (!out.open(QIODevice::WriteOnly, info, nullptr, 0, m.deflate ? Z_DEFLATED : 0, m.deflate ? 9 : 0)) return false;
    if (out.write(m.bytes.data(), static_cast<qint64>(m.bytes.size())) != static_cast<qint64>(m.bytes.size())) {
      return false;
    }
    out.close();
  }
  zip.close();
  return zip.getZipError() == ZIP_OK;
}

}  // namespace alt::testing
