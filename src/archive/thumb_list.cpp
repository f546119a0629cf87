/*
 * Lists the existing preview or map pictures of a tour database's records, each only once and in
 * record order, reading the database through TourDbStore.
 */
#include "archive/thumb_list.h"

#include <algorithm>

#include "diary/tour_database.h"
#include "platform/cp1252.h"

namespace alt {

std::optional<std::vector<std::filesystem::path>> DatabaseBoundPictures(const TFolders& folders,
                                                                       const std::string& database, bool mapMode) {
  const TourDbStore store(folders);
  TourDbFile file;
  // An empty database name counts as a missing file, so the caller gets nullopt just as for an
  // absent database.
  const TourDbReadStatus status = database.empty() ? TourDbReadStatus::Missing : store.Read(database, file);
  if (status == TourDbReadStatus::Missing) return std::nullopt;
  std::vector<std::filesystem::path> pictures;
  if (status != TourDbReadStatus::Ok) return pictures;
  for (const TourRecord& record : file.Records()) {
    // Profile names are stored in CP1252 and are converted to UTF-8 before the picture lookup.
    const std::string name = cp1252ToUtf8(record.ProfileFile);
    const auto picture = mapMode ? store.MapPicture(name) : store.PreviewPicture(name);
    // A profile named by several records shows once.
    if (picture && std::find(pictures.begin(), pictures.end(), *picture) == pictures.end()) pictures.push_back(*picture);
  }
  return pictures;
}

}  // namespace alt
