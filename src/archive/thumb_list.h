#pragma once
// The pictures of the overview bound to a tour database: the preview (or map) pictures of the
// database's records that exist, in record order.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/folders.h"

namespace alt {

// nullopt when the database file is missing (the overview then shows the whole folder); an
// empty list when no record has a picture or the file cannot be read as a database.
std::optional<std::vector<std::filesystem::path>> DatabaseBoundPictures(const TFolders& folders,
                                                                       const std::string& database, bool mapMode);

}  // namespace alt
