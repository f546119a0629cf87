#pragma once
// After "&OK": a changed climb filter or changed zone limits are applied to the tour on screen by
// handing its import buffer over again, which recomputes climb, descent, the altitude range and
// the zone seconds. Tours read from profile files (source code 4 and up) have no import buffer to
// recompute from and are left alone.
#include "model/options.h"
#include "model/profile_records.h"

namespace alt::settingsui {

// True when the tour was recomputed. `mark` is cleared in any case.
bool RecomputeAfterOk(bool& mark, TProfile& profile, const TOptions& options);

}  // namespace alt::settingsui
