#pragma once
// Finding profile files and the pictures that belong to them on disk.
#include <filesystem>
#include <optional>
#include <string>

#include "model/options.h"

namespace alt {

// A requested profile file that is missing may have been stored under another extension: the
// first file of the folder (by name) with the same base name that is packed gets the requested
// name. `path` then exists.
void AdoptPackedNamesake(const std::filesystem::path& path);

// `name` in `folder`: exactly as written first, then without regard to case, since names in
// records may come from a system that ignores case. nullopt when there is none or the name is no
// plain file name.
std::optional<std::filesystem::path> FindInFolder(const std::filesystem::path& folder, const std::string& name);

// The map picture "M" + the current file name with ".jpg" lies in the user's map folder.
bool MapPictureExists(const TOptions& options);

// The file name with its extension replaced by ".alp".
std::string WithAlpExtension(const std::string& fileName);

}  // namespace alt
