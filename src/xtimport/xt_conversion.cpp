/*
 * Turns tour files and archive entries into text exports by loading their bytes and handing them
 * to ConvertXTTour, and saves the text with an atomic write. A failure before conversion comes
 * back as an XTTextExport that has only a result code and an empty text, and SaveXTTextExport
 * passes that code on without writing.
 */
#include "xtimport/xt_conversion.h"

#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "xtimport/xt_archive.h"

namespace alt {

namespace fs = std::filesystem;

fs::path XTTextExportPath(const fs::path& tourFile) {
  fs::path out = tourFile;
  // replace_extension swaps the last extension: tour.dat gives tour.txt, and a name without an
  // extension gets .txt added.
  return out.replace_extension(".txt");
}

XTTextExport ConvertXTTourFile(const fs::path& tourFile) {
  std::string bytes;
  std::error_code ec;
  if (!fs::is_regular_file(tourFile, ec) || !readWholeFile(tourFile, bytes, kXTTourFileLimit)) {
    XTTextExport none;
    none.result = kXTFileMissing;
    return none;
  }
  return ConvertXTTour(bytes);
}

XTTextExport ConvertXTArchiveEntry(const fs::path& archive, std::string_view entry) {
  XTTextExport none;
  auto reader = XTArchive::Open(archive);
  if (!reader) {
    none.result = kXTArchiveMissing;
    return none;
  }
  // Set before the walk, so an unsafe name or one the walk never meets reports kXTEntryMissing.
  none.result = kXTEntryMissing;
  if (!IsXTTourEntryName(entry)) return none;
  std::string bytes;
  reader->Walk([&](const XTArchiveEntry& e) {
    if (e.name != entry) return true;
    none.result = reader->ReadCurrent(kXTEntryLimit, bytes) == XTEntryRead::Read ? kXTDone : kXTEntryUnreadable;
    return false;
  });
  if (none.result != kXTDone) return none;
  return ConvertXTTour(bytes);
}

fs::path XTEntryExportName(std::string_view entry) {
  return XTTextExportPath(fs::path(cp1252ToUtf8(entry)));
}

int SaveXTTextExport(const XTTextExport& tour, const fs::path& target) {
  if (tour.text.empty()) return tour.result;
  return writeFileAtomic(target, tour.text) ? tour.result : kXTWriteFailed;
}

int SaveXTTextExportBeside(const fs::path& tourFile) {
  const fs::path target = XTTextExportPath(tourFile);
  // A tour file that already ends in .txt would be its own target.
  if (target == tourFile) return kXTSameFile;
  return SaveXTTextExport(ConvertXTTourFile(tourFile), target);
}

}  // namespace alt
