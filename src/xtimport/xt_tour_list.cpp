#include "xtimport/xt_tour_list.h"

#include <set>

#include "xtimport/xt_results.h"
#include "xtimport/xt_text_export.h"

namespace alt {

XTTourList ListXTTours(XTArchive& archive) {
  XTTourList list;
  std::set<std::string> seen;
  std::string bytes;
  // A directory damaged halfway still lists the tours before the damage; an archive with more
  // tours than a computer can hold is no download, and the walk ends there.
  archive.Walk([&](const XTArchiveEntry& e) {
    // Extracting by name finds the first entry of a name, so the list shows that one only.
    if (!IsXTTourEntryName(e.name) || !seen.insert(e.name).second) return true;
    if (seen.size() > static_cast<std::size_t>(kXTMaxTours)) return false;
    if (archive.ReadCurrent(kXTEntryLimit, bytes) != XTEntryRead::Read) return true;
    const std::string line = XTTourListLine(e.name, ConvertXTTour(bytes));
    if (!line.empty()) list.text.append(line).append("\r\n");
    return true;
  });
  list.result = kXTDone;
  return list;
}

XTTourList ListXTTourFile(const std::filesystem::path& archive) {
  auto reader = XTArchive::Open(archive);
  if (!reader) return {std::string(), kXTArchiveMissing};
  return ListXTTours(*reader);
}

}  // namespace alt
