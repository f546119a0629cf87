/*
 * Averages Temperature over points 0..LastIndex in double. For example, 10, 20 and 30 give 20,
 * while LastIndex 0 gives kTemperatureNotGiven.
 */
#include "model/average_temperature.h"

namespace alt {

void AverageTemperature(TProfile& p) {
  if (p.LastIndex < 1) {
    p.header.AvgTemperature = kTemperatureNotGiven;
    return;
  }
  double sum = 0;
  for (int i = 0; i <= p.LastIndex; ++i) sum += p.series.Temperature[i];
  p.header.AvgTemperature = static_cast<float>(sum / (p.LastIndex + 1));
}

}  // namespace alt
