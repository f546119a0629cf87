#include "analysis/heart_chart_geometry.h"

namespace alt {

// In tenths, so that the grid lines of whole percents and heart rates land on whole pixels.
double HeartChartY(double percent) { return kHeartChartAxisY - (percent - 40) * 34 / 10.0; }

double HeartChartX(double heartRate) { return heartRate * 18 / 10.0 - 37; }

const std::vector<HeartChartBand>& HeartChartBands() {
  static const std::vector<HeartChartBand> kBands = {
      {40, BandColour::Silver, "", false},
      {50, BandColour::Green, "Gesundheitszone", false},
      {60, BandColour::Blue, "Fettverbrennungszone", false},
      {70, BandColour::Aqua, "Aerobe Zone", true},
      {80, BandColour::Yellow, "Anaerobe Zone", true},
      {90, BandColour::Red, "Warnzone", false},
  };
  return kBands;
}

std::vector<int> HeartChartTickRates() {
  std::vector<int> rates;
  for (int hr = 50; HeartChartX(hr) < 360; hr += 10) rates.push_back(hr);
  return rates;
}

}  // namespace alt
