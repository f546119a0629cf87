#pragma once
// The totals a profile derives from its points, recomputed after points were appended.
#include "model/options.h"
#include "model/profile_records.h"

namespace alt {

// From points 0..LastIndex: `Climb` and `Descent` with the dead band of the source codes, the
// altitude range, the zone seconds (limits of the current user), `Category` and `Difficulty` from
// the new climb and `AvgPulsePercent` (so run PulseAverages before), and `XSkala` from the tour
// length. The caller keeps that step as the one to restore on unzoom.
void RecomputeTourTotals(TProfile& profile, TOptions& options);

}  // namespace alt
