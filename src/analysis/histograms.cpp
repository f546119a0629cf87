#include "analysis/histograms.h"

#include <algorithm>
#include <cmath>

#include "model/rounding.h"
#include "model/time_arithmetic.h"
#include "platform/number_format.h"

namespace alt {
namespace {

constexpr int kPulseClasses = 22;
constexpr int kPowerClasses = 21;
constexpr int kSpeedClasses = 22;
constexpr int kShareGradientClasses = 26;   // 0..51 % in steps of 2
constexpr int kKmGradientClasses = 31;      // -30..31 % in steps of 2
constexpr int kLowestKmGradient = -30;
constexpr int kCadenceClasses = 21;
constexpr int kClimbRateClasses = 26;       // 0..51 m/min in steps of 2

// Classes [base + k × width, base + (k + 1) × width) for k = 0..count − 1.
struct Classes {
  int base = 0;
  int width = 1;
  int count = 0;

  // The class of `v`, or -1 outside. Works on the double so that no value is cast out of range.
  int of(double v) const {
    const double offset = std::trunc(v) - base;
    if (!(offset >= 0) || offset >= static_cast<double>(width) * count) return -1;
    return static_cast<int>(offset) / width;
  }
  std::vector<int> lowerBounds() const {
    std::vector<int> bounds(count);
    for (int k = 0; k < count; ++k) bounds[k] = base + k * width;
    return bounds;
  }
};

int Points(const TProfile& p) { return std::max(0, p.LastIndex) + 1; }
int Last(const TProfile& p) { return std::clamp(p.LastIndex, 0, kProfileSlots - 1); }

std::vector<double> Shares(const std::vector<long>& counts, int points) {
  std::vector<double> shares(counts.size());
  for (std::size_t k = 0; k < counts.size(); ++k) shares[k] = counts[k] * 100.0 / points;
  return shares;
}

Histogram Chart(HistogramKind kind, const char* title, const char* bottom, Rgb colour, Rgb plain) {
  Histogram h;
  h.kind = kind;
  h.title = title;
  h.bottomAxis = bottom;
  h.leftAxis = "%";
  h.colour = colour;
  h.plainColour = plain;
  return h;
}

constexpr Rgb kRed{255, 0, 0}, kYellow{255, 255, 0}, kBlue{0, 0, 255}, kMaroon{128, 0, 0}, kGreen{0, 128, 0};

// Counts of a channel read point by point, truncated to whole numbers.
template <class T>
std::vector<long> CountPoints(const std::vector<T>& channel, int last, const Classes& classes) {
  std::vector<long> counts(classes.count, 0);
  for (int i = 0; i <= last; ++i) {
    const int k = classes.of(static_cast<double>(channel[i]));
    if (k >= 0) ++counts[k];
  }
  return counts;
}

Histogram PulseChart(const TProfile& p) {
  Histogram h = Chart(HistogramKind::Pulse, "Herzfrequenz", "P/min", {255, 98, 98}, kRed);
  // Riders with a high maximum get the wide classes from 0, so that a pulse of 0 is counted too.
  const Classes classes = p.header.MaxPulse >= 140 ? Classes{0, 10, kPulseClasses} : Classes{30, 5, kPulseClasses};
  h.lowerBounds = classes.lowerBounds();
  h.values = Shares(CountPoints(p.series.Pulse, Last(p), classes), Points(p));
  return h;
}

Histogram PowerChart(const TProfile& p) {
  Histogram h = Chart(HistogramKind::Power, "Leistung", "Watt", {248, 253, 181}, kYellow);
  const int last = Last(p);
  double highest = 0;
  for (int i = 0; i <= last; ++i) highest = std::max(highest, p.series.Power[i]);
  const int width = highest < 210 ? 10 : highest < 525 ? 25 : 50;
  const Classes classes{0, width, kPowerClasses};
  std::vector<long> counts(kPowerClasses, 0);
  for (int i = 0; i <= last; ++i) {
    // 0 W is no power: it is left out, though the point still counts in the shares.
    const double w = p.series.Power[i];
    if (!(w >= 1)) continue;
    const int k = classes.of(w);
    if (k >= 0) ++counts[k];
  }
  h.lowerBounds = classes.lowerBounds();
  h.lowerBounds[0] = 1;
  h.values = Shares(counts, Points(p));
  return h;
}

Histogram SpeedChart(const TProfile& p, int mode) {
  const bool km = mode == kKilometreMode;
  Histogram h = Chart(HistogramKind::Speed, km ? "Geschwindigkeit pro Kilometer" : "Geschwindigkeit", "km/h",
                      {117, 117, 255}, kBlue);
  const double v = p.header.MaxSpeed;
  const int width = v < 22 ? 1 : v < 44 ? 2 : v < 66 ? 3 : 5;
  const Classes classes{0, width, kSpeedClasses};
  const TDKPType& s = p.series;
  const int last = Last(p);
  std::vector<long> counts(kSpeedClasses, 0);
  std::vector<double> kms(kSpeedClasses, 0.0);
  for (int i = 0; i <= last; ++i) {
    // The header's maximum may be older than the points: what lies beyond the classes is left out.
    const int k = classes.of(s.Speed[i]);
    if (k < 0) continue;
    ++counts[k];
    if (i > 0) kms[k] += s.Distance[i] - s.Distance[i - 1];
  }
  h.lowerBounds = classes.lowerBounds();
  h.kilometres = km;
  h.leftAxis = km ? "km" : "%";
  h.values = km ? kms : Shares(counts, Points(p));
  return h;
}

// Gradient of the pair ending at point i, rounded half away from zero; false when the pair has
// no length (a standstill, or distances out of order in a damaged file).
bool PairGradient(const TDKPType& s, int i, double& gradient, double& length) {
  length = s.Distance[i] - s.Distance[i - 1];
  if (!(length > 0)) return false;
  const double climb = static_cast<double>(s.Altitude[i]) - s.Altitude[i - 1];
  gradient = std::round(climb * 100.0 / (length * 1000.0));
  return true;
}

Histogram GradientChart(const TProfile& p, int mode) {
  const bool km = mode == kKilometreMode;
  Histogram h = Chart(HistogramKind::Gradient, km ? "Steigung pro Kilometer" : "Steigung", "%", {244, 122, 0}, kMaroon);
  const Classes classes = km ? Classes{kLowestKmGradient, 2, kKmGradientClasses} : Classes{0, 2, kShareGradientClasses};
  const TDKPType& s = p.series;
  const int last = Last(p);
  std::vector<long> counts(classes.count, 0);
  std::vector<double> kms(classes.count, 0.0);
  for (int i = 1; i <= last; ++i) {
    double gradient = 0, length = 0;
    if (!PairGradient(s, i, gradient, length)) continue;
    const int k = classes.of(gradient);
    if (k < 0) continue;
    ++counts[k];
    kms[k] += length;
  }
  h.lowerBounds = classes.lowerBounds();
  h.kilometres = km;
  h.leftAxis = km ? "km" : "%";
  h.values = km ? kms : Shares(counts, Points(p));
  return h;
}

Histogram CadenceChart(const TProfile& p) {
  Histogram h = Chart(HistogramKind::Cadence, "Trittfrequenz", "RPM", {9, 166, 103}, kGreen);
  const Classes classes{0, 10, kCadenceClasses};
  h.lowerBounds = classes.lowerBounds();
  h.values = Shares(CountPoints(p.series.Cadence, Last(p), classes), Points(p));
  return h;
}

Histogram ClimbRateChart(const TProfile& p) {
  Histogram h = Chart(HistogramKind::ClimbRate, "Steigrate", "m/min", {160, 88, 116}, kMaroon);
  const Classes classes{0, 2, kClimbRateClasses};
  const TDKPType& s = p.series;
  const int last = Last(p);
  std::vector<long> counts(kClimbRateClasses, 0);
  for (int i = 1; i <= last; ++i) {
    long long dt = static_cast<long long>(s.DaySeconds[i]) - s.DaySeconds[i - 1];
    if (dt == 0) continue;
    if (dt < 0) dt += kSecondsPerDay;  // the pair passes midnight
    if (dt <= 0) continue;
    const double climb = static_cast<double>(s.Altitude[i]) - s.Altitude[i - 1];
    const double rate = climb == 0 ? 0.0 : std::round(climb * 60.0 / dt);
    const int k = classes.of(rate);
    if (k >= 0) ++counts[k];
  }
  h.lowerBounds = classes.lowerBounds();
  h.values = Shares(counts, Points(p));
  return h;
}

int ModeOf(int mode) { return mode == kKilometreMode ? kKilometreMode : kShareMode; }

}  // namespace

std::string HModesText(const HModes& m) {
  return std::to_string(m.gradient) + "," + std::to_string(m.second) + "," + std::to_string(m.speed) + ",1,1,1";
}

HModes ParseHModes(std::string_view text) {
  HModes m;
  int* fields[] = {&m.gradient, &m.second, &m.speed};
  for (int* field : fields) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    if (const auto value = parseInt(item); value && *value >= 1) *field = *value;
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  m.gradient = std::min(m.gradient, kKilometreMode);
  m.speed = ModeOf(m.speed);
  return m;
}

Histogram BuildHistogram(HistogramKind kind, const TProfile& p, const HModes& modes) {
  Histogram h;
  switch (kind) {
    case HistogramKind::Pulse: h = PulseChart(p); break;
    case HistogramKind::Power: h = PowerChart(p); break;
    case HistogramKind::Speed: h = SpeedChart(p, ModeOf(modes.speed)); break;
    case HistogramKind::Gradient: h = GradientChart(p, ModeOf(modes.gradient)); break;
    case HistogramKind::Cadence: h = CadenceChart(p); break;
    case HistogramKind::ClimbRate: h = ClimbRateChart(p); break;
  }
  h.axisTop = HistogramAxisTop(h.values);
  return h;
}

std::array<Histogram, kHistogramKinds> BuildHistograms(const TProfile& p, const HModes& modes) {
  std::array<Histogram, kHistogramKinds> charts;
  for (int k = 0; k < kHistogramKinds; ++k) charts[k] = BuildHistogram(kAllHistogramKinds[k], p, modes);
  return charts;
}

int HistogramAxisTop(const std::vector<double>& values) {
  double largest = 0;
  bool any = false;
  for (double v : values) {
    if (v != 0) any = true;
    if (v > largest) largest = v;
  }
  if (!any) return 0;
  const long long rounded = static_cast<long long>(RoundHalfEven(largest));
  return static_cast<int>((rounded / 10 + 1) * 10);
}

std::string HistogramStatusText(const Histogram& chart, int index, double totalDistance) {
  if (index < 0 || index >= static_cast<int>(chart.values.size())) return {};
  const double value = chart.values[index];
  if (!chart.kilometres) return "Prozentwert: " + formatFixed(value, 1) + " %";
  const double share = totalDistance > 0 ? value * 100 / totalDistance : 0;
  return "Kilometerwert: " + formatFixed(value, 1) + " km  ->  " + formatFixed(share, 1) + " %";
}

std::string_view HistogramKindName(HistogramKind kind) {
  switch (kind) {
    case HistogramKind::Pulse: return "pulse";
    case HistogramKind::Power: return "power";
    case HistogramKind::Speed: return "speed";
    case HistogramKind::Gradient: return "gradient";
    case HistogramKind::Cadence: return "cadence";
    case HistogramKind::ClimbRate: return "climbrate";
  }
  return {};
}

bool HistogramKindFromName(std::string_view name, HistogramKind& kind) {
  for (HistogramKind k : kAllHistogramKinds) {
    if (HistogramKindName(k) == name) {
      kind = k;
      return true;
    }
  }
  return false;
}

}  // namespace alt
