#pragma once
// "&Invertieren": the tour ridden the other way round.
#include "model/profile_records.h"

namespace alt {

// With L the last point's distance: markers move to L − position, and point i takes the values of
// point LastIndex − i with distance L − its distance. Symbols and surface codes keep their low
// byte only. Clock times, day seconds and cadence stay in their order; the header is left alone.
// Twice in a row restores the series.
void ReverseTour(TProfile& profile);

}  // namespace alt
