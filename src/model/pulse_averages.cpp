/*
 * Divides the header's summed pulse by the count in integer arithmetic, then takes both
 * percentages of the user maximum. For example, a sum of 1501 over 10 gives 150, and with a
 * maximum of 180 and the default 200 the percentages are 90 and 75.
 */
#include "model/pulse_averages.h"

namespace alt {

bool PulseAverages(THRMGenType& h, int count) {
  const bool hasPulse = count > 0;
  h.AvgPulse = hasPulse ? h.AvgPulse / count : 0;
  if (h.UserMaxPulse <= 0) h.UserMaxPulse = 200;
  h.MaxPulsePercent = static_cast<std::uint16_t>(static_cast<long long>(h.MaxPulse) * 100 / h.UserMaxPulse);
  h.AvgPulsePercent = static_cast<std::uint16_t>(static_cast<long long>(h.AvgPulse) * 100 / h.UserMaxPulse);
  return hasPulse;
}

}  // namespace alt
