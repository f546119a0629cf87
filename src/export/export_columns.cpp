#include "export/export_columns.h"

#include "model/time_arithmetic.h"

namespace alt {

// Distance is in km and altitude in m. For distances 1.0 and 1.5 with altitudes 100 and 130, the
// result is 30 * 100 / 500 = 6 %.
double GradientAt(const TDKPType& s, int i) {
  if (i <= 0) return 0;
  const double run = s.Distance[i] - s.Distance[i - 1];
  if (!(run > 0)) return 0;
  return (s.Altitude[i] - s.Altitude[i - 1]) * 100.0 / (run * 1000.0);
}

std::string RidingTimeColumn::Next(std::string_view clockText) {
  if (const auto clock = ClockToSeconds(clockText)) {
    // For a start of 82800 s and a clock of 600 s, c = 600 - 82800 + 86400 = 4200.
    long long c = static_cast<long long>(*clock) - start_;
    if (*clock < start_) c += kSecondsPerDay;
    running_ += c < previous_ ? c : c - previous_;
    previous_ = c;
  }
  return SecondsToClock(running_);
}

}  // namespace alt
