#include "import/import_commit.h"

#include "analysis/power_estimate.h"
#include "import/import_hand_over.h"
#include "model/tour_length.h"

namespace alt {

void CommitImportedProfile(Workspace& ws, std::unique_ptr<TProfile> staged, std::uint8_t sourceCode) {
  ws.profile = std::move(*staged);
  TOptions& o = ws.options;
  o.SourceCode = sourceCode;
  o.Loaded = true;
  o.Changed = false;
  o.DPAR[2] = LowerChartBound(ws.profile.header.MinAltitude, o.DPAR[2]);
  o.XSkala = AxisStepForDistance(TourLength(ws.profile));
  EstimateProfilePower(ws.profile, o);
}

}  // namespace alt
