#pragma once
// The last step of every import: the decoded staging profile becomes the current profile.
#include <cstdint>
#include <memory>

#include "model/workspace.h"

namespace alt {

// Replaces the workspace's profile with `staged`; the source code, the loaded state, the chart's
// lower bound and x-axis step and the power channel follow. The changed state is cleared, as
// after every load.
void CommitImportedProfile(Workspace& ws, std::unique_ptr<TProfile> staged, std::uint8_t sourceCode);

}  // namespace alt
