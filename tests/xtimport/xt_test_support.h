#pragma once
// Fixtures of the XT tests: archives written with entry names exactly as given (hostile ones
// included), and the shared library loaded by file name as the program loads it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <filesystem>
#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>
#include <string>
#include <utility>
#include <vector>

#include "xtimport/exports/velmo_xt_import.h"

namespace alt::testing {

using ZipEntries = std::vector<std::pair<std::string, std::string>>;  // name bytes, contents

// Writes `entries` in order, packed or (`stored`) as they are; names go in byte for byte.
inline bool WriteZip(const std::filesystem::path& file, const ZipEntries& entries, bool stored = false) {
  QuaZip zip(QString::fromStdString(file.string()));
  zip.setFileNameCodec("ISO-8859-1");
  if (!zip.open(QuaZip::mdCreate)) return false;
  for (const auto& [name, bytes] : entries) {
    QuaZipFile out(&zip);
    const QString qname = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    if (!out.open(QIODevice::WriteOnly, QuaZipNewInfo(qname), nullptr, 0, stored ? 0 : Z_DEFLATED)) return false;
    if (out.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) return false;
    out.close();
  }
  zip.close();
  return zip.getZipError() == 0;
}

// The exports of the built library, bound by name.
class XTLibrary {
 public:
  XTLibrary() {
    handle_ = ::dlopen(ALTIMARA_XT_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) return;
    getVersion = reinterpret_cast<GetVersionFn>(::dlsym(handle_, "GetVersion"));
    getXTList = reinterpret_cast<GetXTListFn>(::dlsym(handle_, "GetXTList"));
    getXTFileFromRawData = reinterpret_cast<GetXTFileFromRawDataFn>(::dlsym(handle_, "GetXTFileFromRawData"));
    convertXTFileToTxtFile = reinterpret_cast<ConvertXTFileToTxtFileFn>(::dlsym(handle_, "ConvertXTFileToTxtFile"));
  }
  ~XTLibrary() {
    if (handle_) ::dlclose(handle_);
  }
  XTLibrary(const XTLibrary&) = delete;
  XTLibrary& operator=(const XTLibrary&) = delete;
  bool loaded() const { return getVersion && getXTList && getXTFileFromRawData && convertXTFileToTxtFile; }
  void* handle() const { return handle_; }

  // The tour list as the program asks for it: the length first, then a buffer of length + 1.
  std::string list(const std::string& archive) const {
    const int length = getXTList(0, archive.c_str(), nullptr, 0);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    getXTList(length, archive.c_str(), text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
  }

  GetVersionFn getVersion = nullptr;
  GetXTListFn getXTList = nullptr;
  GetXTFileFromRawDataFn getXTFileFromRawData = nullptr;
  ConvertXTFileToTxtFileFn convertXTFileToTxtFile = nullptr;

 private:
  void* handle_ = nullptr;
};

}  // namespace alt::testing
