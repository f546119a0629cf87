#pragma once
// Emptying the current profile before a load or an import, and the point limits of imports and
// concatenations.
#include "model/options.h"
#include "model/profile_records.h"

namespace alt {

class Prompter;

// The hint of the editing-state lamp while the profile is unchanged.
inline constexpr const char* kProfileUnchangedHint = "Profildaten unverändert";

// Empties the profile. Interval, UserMaxPulse and the channels Altitude, Pulse, Temperature,
// Speed and Power keep their values until the next load overwrites them. Clears the changed state.
void ClearProfile(TProfile& profile, TOptions& options);

// True when an import of `pointCount` points fits; otherwise tells the person and returns false,
// before anything has been copied.
bool CheckImportLimit(long long pointCount, Prompter& prompter);

// True when `appended` points can follow the current `lastIndex`; a concatenated profile holds at
// most 25001 points.
bool CheckConcatenationLimit(long long lastIndex, long long appended, Prompter& prompter);

}  // namespace alt
