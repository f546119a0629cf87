#pragma once
// The heart-rate figures of the header: the average and both percentages of the user's maximum.
#include "model/profile_records.h"

namespace alt {

// On entry `AvgPulse` holds the sum of the `count` heart rates that were recorded. Turns it into
// the average and computes `MaxPulsePercent` and `AvgPulsePercent`; a `UserMaxPulse` of 0 or less
// becomes 200 first. Returns false when there is no heart rate at all: the chart then switches its
// pulse curve off.
bool PulseAverages(THRMGenType& header, int count);

}  // namespace alt
