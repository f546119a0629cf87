#pragma once
// The six distributions of the window "Histogramme": heart rate, power, speed, gradient, cadence
// and climb rate of the whole tour, binned into fixed classes whose width follows the tour's
// maximum. Shares are taken of all points of the tour, also where a chart counts the segments
// between points or leaves points out, so a chart's shares need not add up to 100.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/profile_records.h"

namespace alt {

enum class HistogramKind { Pulse, Power, Speed, Gradient, Cadence, ClimbRate };
inline constexpr int kHistogramKinds = 6;
inline constexpr std::array<HistogramKind, kHistogramKinds> kAllHistogramKinds{
    HistogramKind::Pulse,   HistogramKind::Power,   HistogramKind::Speed,
    HistogramKind::Gradient, HistogramKind::Cadence, HistogramKind::ClimbRate};

// Mode 1 shows the share of points per class; mode 2 (speed and gradient only) the kilometres
// travelled per class.
inline constexpr int kShareMode = 1;
inline constexpr int kKilometreMode = 2;

// The stored value `HModes`: six numbers, of which the window uses the gradient mode (first) and
// the speed mode (third). The second is kept as read; the last three are always written as 1.
struct HModes {
  int gradient = kShareMode;
  int second = 1;
  int speed = kKilometreMode;

  bool operator==(const HModes&) const = default;
};
// "1,1,2,1,1,1" for the presets.
std::string HModesText(const HModes& modes);
// Only the first three numbers are read; a gradient mode above 2 becomes 2, and a number that is
// missing, unreadable or below 1 keeps its preset.
HModes ParseHModes(std::string_view text);

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

struct Histogram {
  HistogramKind kind = HistogramKind::Pulse;
  bool kilometres = false;        // values are km, not percent
  std::string title;              // "Herzfrequenz", "Geschwindigkeit pro Kilometer", ...
  std::string bottomAxis;         // "P/min", "Watt", "km/h", "%", "RPM", "m/min"
  std::string leftAxis;           // "%" or "km"
  std::vector<int> lowerBounds;   // one per class; the bar labels
  std::vector<double> values;     // percent or km, one per class
  int axisTop = 0;                // the left axis runs from 0 to this
  Rgb colour;                     // full colour
  Rgb plainColour;                // on a display of 256 colours or fewer
};

// The chart of `kind` from the current profile. `modes` picks the speed and gradient forms.
Histogram BuildHistogram(HistogramKind kind, const TProfile& profile, const HModes& modes);
// All six, as the window shows them. Every chart comes from one pass over the points.
std::array<Histogram, kHistogramKinds> BuildHistograms(const TProfile& profile, const HModes& modes);
// The six in their share form, then speed and gradient per kilometre, from one pass.
std::vector<Histogram> BuildEveryHistogramForm(const TProfile& profile);

// The smallest multiple of 10 above the largest value rounded to a whole number; 0 when every
// value is 0 (or there is none).
int HistogramAxisTop(const std::vector<double>& values);

// The status line for the bar of class `index`: "Prozentwert: 12,5 %" or
// "Kilometerwert: 3,2 km  ->  10,7 %" (share of `totalDistance`, 0 when it is not positive).
// Empty for an index outside the classes.
std::string HistogramStatusText(const Histogram& chart, int index, double totalDistance);

// Name of a kind on the command line: "pulse", "power", "speed", "gradient", "cadence", "climbrate".
std::string_view HistogramKindName(HistogramKind kind);
bool HistogramKindFromName(std::string_view name, HistogramKind& kind);

}  // namespace alt
