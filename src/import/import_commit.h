#pragma once
// The last step of every import: the decoded staging profile becomes the current profile.
#include <cstdint>
#include <memory>

#include "import/import_staging.h"
#include "model/workspace.h"

namespace alt {

// Replaces the workspace's profile with `staged`; the source code, the loaded state, the chart's
// lower bound and x-axis step and the power channel follow. The changed state is cleared, as
// after every load.
void CommitImportedProfile(Workspace& ws, std::unique_ptr<TProfile> staged, std::uint8_t sourceCode);
// The same for the profile `staging` holds; the staging keeps the former current profile as the
// buffer of the next import, so an import allocates no profile of its own.
void CommitImportedProfile(Workspace& ws, ImportStaging& staging, std::uint8_t sourceCode);

}  // namespace alt
