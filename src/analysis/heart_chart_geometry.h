#pragma once
// Geometry of the heart-zone diagram (391 × 280 px): percent of the maximum upwards from 40 % at
// the x axis, heart rate to the right. Fixed, so that the picture a user pasted years ago and the
// one drawn today look alike.
#include <string>
#include <vector>

namespace alt {

inline constexpr int kHeartChartWidth = 391;
inline constexpr int kHeartChartHeight = 280;
inline constexpr int kHeartChartAxisX = 35;      // the y axis
inline constexpr int kHeartChartAxisY = 245;     // the x axis
inline constexpr int kHeartChartTop = 41;        // 100 %
inline constexpr int kHeartChartRight = 359;     // end of the x axis
inline constexpr int kHeartChartBandHeight = 34;  // 10 %

// y(p) = 245 − (p − 40) × 3.4
double HeartChartY(double percent);
// x(hr) = hr × 1.8 − 37
double HeartChartX(double heartRate);

enum class BandColour { Silver, Green, Blue, Aqua, Yellow, Red };

struct HeartChartBand {
  int fromPercent = 0;  // the band covers fromPercent .. fromPercent + 10
  BandColour colour = BandColour::Silver;
  std::string name;     // empty for the lowest band
  bool darkText = false;  // black on light bands, white otherwise
};

// Six bands from 40 % upwards.
const std::vector<HeartChartBand>& HeartChartBands();

// Heart rates with a tick and a dotted vertical: every 10 from 50 while x < 360.
std::vector<int> HeartChartTickRates();

}  // namespace alt
