#pragma once
// Names that come from files, archives or people pass here before they become part of a path.
#include <string_view>

namespace alt {

// A plain file name: not empty, no separator, not "." or "..", no control character.
bool isSafeFileName(std::string_view name);

}  // namespace alt
