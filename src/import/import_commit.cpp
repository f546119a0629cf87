/*
 * Makes the decoded staging profile the workspace's current one, either by moving from an owned
 * profile or by swapping with an ImportStaging. settle then updates the options that depend on the
 * new profile. It must run after the profile is in place, because it reads ws.profile for the
 * chart bound, the x-axis step and the power estimate.
 */
#include "import/import_commit.h"

#include "analysis/power_estimate.h"
#include "import/import_hand_over.h"
#include "model/tour_length.h"

namespace alt {
namespace {

void settle(Workspace& ws, std::uint8_t sourceCode) {
  TOptions& o = ws.options;
  o.SourceCode = sourceCode;
  o.Loaded = true;
  o.Changed = false;
  o.DPAR[2] = LowerChartBound(ws.profile.header.MinAltitude, o.DPAR[2]);
  o.XSkala = AxisStepForDistance(TourLength(ws.profile));
  EstimateProfilePower(ws.profile, o);
}

}  // namespace

void CommitImportedProfile(Workspace& ws, std::unique_ptr<TProfile> staged, std::uint8_t sourceCode) {
  ws.profile = std::move(*staged);
  settle(ws, sourceCode);
}

void CommitImportedProfile(Workspace& ws, ImportStaging& staging, std::uint8_t sourceCode) {
  staging.SwapWith(ws.profile);
  settle(ws, sourceCode);
}

}  // namespace alt
