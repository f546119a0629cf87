#pragma once
// A profile file handed to the window by dropping, pasting or the recent list is read on trial
// first: a load clears the current tour before it reads, so a file that turns out to be damaged
// would otherwise cost the person the tour on screen.
#include <filesystem>
#include <string>

namespace alt {

struct DroppedProfileCheck {
  bool readable = false;
  std::string message;  // why not, as the person is told
};

DroppedProfileCheck CheckDroppedProfile(const std::filesystem::path& path);

}  // namespace alt
