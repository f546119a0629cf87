#include "settingsui/recompute.h"

#include "import/import_hand_over.h"

namespace alt::settingsui {

bool RecomputeAfterOk(bool& mark, TProfile& profile, const TOptions& options) {
  const bool due = mark && options.Loaded && options.SourceCode < 4;
  mark = false;
  if (!due) return false;
  HandOverSettings settings;
  settings.sourceCode = options.SourceCode;
  settings.hkf = options.HKF;
  settings.zones = options.personal.HFZones;
  // The range is found afresh, not widened from the old one.
  profile.header.MinAltitude = 5000;
  profile.header.MaxAltitude = -1000;
  HandOverToProfile(profile, profile.LastIndex, settings);
  return true;
}

}  // namespace alt::settingsui
