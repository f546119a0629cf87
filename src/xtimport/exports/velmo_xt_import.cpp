// The C exports of VelmoXTImport over the conversions of xtimport_core.
#include "xtimport/exports/velmo_xt_import.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <string>

#include "xtimport/xt_conversion.h"
#include "xtimport/xt_tour_list.h"

namespace {

namespace fs = std::filesystem;

constexpr int kVersion = 102;

// Text exports of archive tours live in a folder of this process: the host reads them after the
// call returns, and no other process or earlier call leaves files there.
const QTemporaryDir& exportFolder() {
  static const QTemporaryDir dir(QDir::tempPath() + "/VelmoXTImport-XXXXXX");
  return dir;
}

// The zero-terminated text of a buffer of `size` bytes, or nullptr when no zero ends it there.
const char* terminated(const char* buffer, int size) {
  if (!buffer || size <= 0) return nullptr;
  return std::memchr(buffer, '\0', static_cast<std::size_t>(size)) ? buffer : nullptr;
}

}  // namespace

extern "C" {

int GetVersion(void) { return kVersion; }

int GetXTList(int maxLength, const char* archivePath, char* buffer, int bufferSize) {
  if (!archivePath) return 0;
  const alt::XTTourList list = alt::ListXTTourFile(archivePath);
  const int length = static_cast<int>(std::min<std::size_t>(list.text.size(), 0x7FFFFFFF));
  if (buffer && maxLength > 0 && bufferSize > 0) {
    const int copied = std::min({length, maxLength, bufferSize - 1});
    std::memcpy(buffer, list.text.data(), static_cast<std::size_t>(copied));
    buffer[copied] = '\0';
  }
  return length;
}

int GetXTFileFromRawData(const char* archivePath, char* buffer, int bufferSize) {
  const char* entry = terminated(buffer, bufferSize);
  if (!archivePath || !entry) return alt::kXTBadArgument;
  const alt::XTTextExport tour = alt::ConvertXTArchiveEntry(archivePath, entry);
  if (tour.text.empty()) return tour.result;
  if (!exportFolder().isValid()) return alt::kXTWriteFailed;
  const fs::path target = fs::path(exportFolder().path().toLocal8Bit().toStdString()) / alt::XTEntryExportName(entry);
  const std::string path = target.string();
  if (path.size() >= static_cast<std::size_t>(bufferSize)) return alt::kXTBadArgument;
  const int result = alt::SaveXTTextExport(tour, target);
  if (result != alt::kXTWriteFailed) std::memcpy(buffer, path.c_str(), path.size() + 1);
  return result;
}

int ConvertXTFileToTxtFile(const char* tourFilePath, int, int) {
  if (!tourFilePath) return alt::kXTBadArgument;
  return alt::SaveXTTextExportBeside(tourFilePath);
}

}  // extern "C"
