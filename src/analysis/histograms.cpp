#include "analysis/histograms.h"

#include <algorithm>
#include <cmath>
#include <memory>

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
constexpr int kLowestGradient = -30;        // of any class
constexpr int kHighestGradient = 51;
constexpr int kCadenceClasses = 21;
constexpr int kClimbRateClasses = 26;       // 0..51 m/min in steps of 2

// The widest classes reach this far: pulse 22 × 10, power 21 × 50, speed 22 × 5, cadence 21 × 10.
constexpr int kPulseUnits = 220;
constexpr int kPowerUnits = 1050;
constexpr int kSpeedUnits = 110;
constexpr int kGradientUnits = kHighestGradient - kLowestGradient + 1;
constexpr int kCadenceUnits = 210;
constexpr int kClimbRateUnits = 52;

// Every chart counts whole units (beats, watts, km/h, percent ...) into classes of a few units.
// One pass counts per unit for all charts at once; the classes are then sums of units, so the
// width a tour's maximum picks costs nothing per point.
struct UnitCounts {
  std::array<std::uint32_t, kPulseUnits> pulse{};
  std::array<std::uint32_t, kPowerUnits> power{};
  double highestPower = 0;
  std::array<std::uint32_t, kSpeedUnits> speed{};
  std::array<double, kSpeedUnits> speedKm{};
  std::array<std::uint32_t, kGradientUnits> gradient{};  // from -30 %
  std::array<double, kGradientUnits> gradientKm{};
  std::array<std::uint32_t, kCadenceUnits> cadence{};
  std::array<std::uint32_t, kClimbRateUnits> climbRate{};
};

// While counting, consecutive points go to different banks of the tables: most points of a tour
// fall into the unit of their predecessor (level pairs, a steady speed), and adding to one
// memory cell point after point would wait on the previous addition every time. Each table has
// a spare slot at its end that takes what no class takes, so counting needs no branch.
constexpr int kBanks = 4;
struct CountBanks {
  template <class T, int N>
  using Banked = std::array<std::array<T, N + 1>, kBanks>;
  Banked<std::uint32_t, kPulseUnits> pulse{};
  Banked<std::uint32_t, kPowerUnits> power{};
  Banked<std::uint32_t, kSpeedUnits> speed{};
  Banked<double, kSpeedUnits> speedKm{};
  Banked<std::uint32_t, kGradientUnits> gradient{};
  Banked<double, kGradientUnits> gradientKm{};
  Banked<std::uint32_t, kCadenceUnits> cadence{};
  Banked<std::uint32_t, kClimbRateUnits> climbRate{};
  double highestPower = 0;
  // The gradient unit of the pair ending at each point, worked out before counting.
  std::array<std::uint8_t, kProfileSlots> gradientUnit{};

  // Bank by bank, in bank order.
  template <class T, std::size_t N, std::size_t M>
  static void Fold(const std::array<std::array<T, M>, kBanks>& banks, std::array<T, N>& units) {
    for (std::size_t u = 0; u < N; ++u) {
      T sum = banks[0][u];
      for (int b = 1; b < kBanks; ++b) sum += banks[b][u];
      units[u] = sum;
    }
  }
  void FoldInto(UnitCounts& c) const {
    Fold(pulse, c.pulse);
    Fold(power, c.power);
    Fold(speed, c.speed);
    Fold(speedKm, c.speedKm);
    Fold(gradient, c.gradient);
    Fold(gradientKm, c.gradientKm);
    Fold(cadence, c.cadence);
    Fold(climbRate, c.climbRate);
    c.highestPower = highestPower;
  }
};

// std::round without the library call: halves away from zero, exact. Values too large for a
// whole number of 64 bits (and NaN) come back as they are, and no class takes them.
inline double RoundHalfAway(double x) {
  const double a = x < 0 ? -x : x;
  if (!(a < 4e15)) return x;
  double whole = static_cast<double>(static_cast<long long>(a));
  if (a - whole >= 0.5) whole += 1;
  return x < 0 ? -whole : whole;
}

// The point's own channels, truncated to whole units.
inline void CountPoint(const TDKPType& s, int i, double step, int b, CountBanks& c) {
  const unsigned pulse = s.Pulse[i];
  ++c.pulse[b][pulse < kPulseUnits ? pulse : kPulseUnits];
  const unsigned cadence = s.Cadence[i];
  ++c.cadence[b][cadence < kCadenceUnits ? cadence : kCadenceUnits];
  const double power = s.Power[i];
  c.highestPower = power > c.highestPower ? power : c.highestPower;
  // 0 W is no power: it is left out, though the point still counts in the shares
  ++c.power[b][power >= 1 && power < kPowerUnits ? static_cast<unsigned>(power) : kPowerUnits];
  // The header's maximum speed may be older than the points: faster points are left out.
  const double speed = s.Speed[i];
  const unsigned unit = speed > -1 && speed < kSpeedUnits ? static_cast<unsigned>(static_cast<int>(speed)) : kSpeedUnits;
  ++c.speed[b][unit];
  c.speedKm[b][unit] += step;
}

// The gradient of each pair that has a length, rounded half away from zero, as its unit from
// -30 %; kGradientUnits where no class takes it. A loop of its own without branches, so that the
// divisions run side by side rather than one per point.
void GradientUnits(const TDKPType& s, int last, CountBanks& c) {
  const double* distance = s.Distance.data();
  const std::int32_t* altitude = s.Altitude.data();
  std::uint8_t* units = c.gradientUnit.data();
  for (int i = 1; i <= last; ++i) {
    const double length = distance[i] - distance[i - 1];
    const double climb = static_cast<double>(altitude[i]) - altitude[i - 1];
    const double x = climb * 100.0 / (length * 1000.0);
    // Classes run from -30 to 51: a gradient rounds into them exactly when it lies in
    // (-30.5, 51.5). Within it the whole part and the rest are exact.
    const bool inside = length > 0 && x > kLowestGradient - 0.5 && x < kHighestGradient + 0.5;
    const double bounded = inside ? x : 0.0;
    const int whole = static_cast<int>(bounded);
    const double rest = bounded - whole;
    const int rounded = whole + (rest >= 0.5 ? 1 : 0) - (rest <= -0.5 ? 1 : 0);
    units[i] = static_cast<std::uint8_t>(inside ? rounded - kLowestGradient : kGradientUnits);
  }
}

// Climb rates of the common climbs at one time step, so that a tour recorded at a steady interval
// divides once per climb rather than once per pair. The same expression fills the table, so a
// looked-up rate is the computed one to the bit. A rate no class takes is the spare unit.
class ClimbRates {
 public:
  static constexpr int kReach = 64;  // climbs of -64..64 m per step are looked up

  unsigned of(double climb, long long dt) {
    if (dt != dt_) fill(dt);
    if (climb >= -kReach && climb <= kReach) return rates_[static_cast<int>(climb) + kReach];
    return Rate(climb, dt);
  }

 private:
  // Descents and NaN take no class.
  static unsigned Rate(double climb, long long dt) {
    const double rate = RoundHalfAway(climb * 60.0 / static_cast<double>(dt));
    return rate >= 0 && rate < kClimbRateUnits ? static_cast<unsigned>(rate) : kClimbRateUnits;
  }
  void fill(long long dt) {
    dt_ = dt;
    for (int c = -kReach; c <= kReach; ++c) rates_[c + kReach] = c == 0 ? 0 : Rate(c, dt);
  }

  long long dt_ = 0;
  std::array<unsigned, 2 * kReach + 1> rates_{};
};

// The pair ending at point i: its gradient (when it has a length) and its climb rate (when it has
// a duration).
inline void CountPair(const TDKPType& s, int i, double length, int b, ClimbRates& rates, CountBanks& c) {
  const unsigned unit = c.gradientUnit[i];
  ++c.gradient[b][unit];
  c.gradientKm[b][unit] += length;
  long long dt = static_cast<long long>(s.DaySeconds[i]) - s.DaySeconds[i - 1];
  if (dt < 0) dt += kSecondsPerDay;  // the pair passes midnight
  if (dt <= 0) return;
  const double climb = static_cast<double>(s.Altitude[i]) - s.Altitude[i - 1];
  ++c.climbRate[b][rates.of(climb, dt)];
}

void CountUnits(const TProfile& p, UnitCounts& units) {
  const TDKPType& s = p.series;
  const int last = std::clamp(p.LastIndex, 0, kProfileSlots - 1);
  auto banks = std::make_unique<CountBanks>();
  CountBanks& c = *banks;
  GradientUnits(s, last, c);
  ClimbRates rates;
  CountPoint(s, 0, 0.0, 0, c);  // the first point has no step
  for (int i = 1; i <= last; ++i) {
    const double step = s.Distance[i] - s.Distance[i - 1];
    const int b = i % kBanks;
    CountPoint(s, i, step, b, c);
    CountPair(s, i, step, b, rates, c);
  }
  c.FoldInto(units);
}

int Points(const TProfile& p) { return std::max(0, p.LastIndex) + 1; }

// Classes [base + k × width, base + (k + 1) × width) over units counted from `origin`.
struct Classes {
  int base = 0;
  int width = 1;
  int count = 0;
  int origin = 0;

  template <class T, std::size_t N>
  std::vector<T> sum(const std::array<T, N>& units) const {
    std::vector<T> sums(count, T{});
    for (int k = 0; k < count; ++k) {
      for (int u = base + k * width; u < base + (k + 1) * width; ++u) sums[k] += units[u - origin];
    }
    return sums;
  }
  std::vector<int> lowerBounds() const {
    std::vector<int> bounds(count);
    for (int k = 0; k < count; ++k) bounds[k] = base + k * width;
    return bounds;
  }
};

std::vector<double> Shares(const std::vector<std::uint32_t>& counts, int points) {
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

Histogram PulseChart(const TProfile& p, const UnitCounts& c) {
  Histogram h = Chart(HistogramKind::Pulse, "Herzfrequenz", "P/min", {255, 98, 98}, kRed);
  // Riders with a high maximum get the wide classes from 0, so that a pulse of 0 is counted too.
  const Classes classes = p.header.MaxPulse >= 140 ? Classes{0, 10, kPulseClasses} : Classes{30, 5, kPulseClasses};
  h.lowerBounds = classes.lowerBounds();
  h.values = Shares(classes.sum(c.pulse), Points(p));
  return h;
}

Histogram PowerChart(const TProfile& p, const UnitCounts& c) {
  Histogram h = Chart(HistogramKind::Power, "Leistung", "Watt", {248, 253, 181}, kYellow);
  const double highest = c.highestPower;
  const int width = highest < 210 ? 10 : highest < 525 ? 25 : 50;
  const Classes classes{0, width, kPowerClasses};
  h.lowerBounds = classes.lowerBounds();
  h.lowerBounds[0] = 1;  // the first class starts at 1 W
  h.values = Shares(classes.sum(c.power), Points(p));
  return h;
}

Histogram SpeedChart(const TProfile& p, const UnitCounts& c, int mode) {
  const bool km = mode == kKilometreMode;
  Histogram h = Chart(HistogramKind::Speed, km ? "Geschwindigkeit pro Kilometer" : "Geschwindigkeit", "km/h",
                      {117, 117, 255}, kBlue);
  const double v = p.header.MaxSpeed;
  const int width = v < 22 ? 1 : v < 44 ? 2 : v < 66 ? 3 : 5;
  const Classes classes{0, width, kSpeedClasses};
  h.lowerBounds = classes.lowerBounds();
  h.kilometres = km;
  h.leftAxis = km ? "km" : "%";
  h.values = km ? classes.sum(c.speedKm) : Shares(classes.sum(c.speed), Points(p));
  return h;
}

Histogram GradientChart(const TProfile& p, const UnitCounts& c, int mode) {
  const bool km = mode == kKilometreMode;
  Histogram h = Chart(HistogramKind::Gradient, km ? "Steigung pro Kilometer" : "Steigung", "%", {244, 122, 0}, kMaroon);
  // Shares of the climbs only, or kilometres from -30 % up.
  const Classes classes = km ? Classes{kLowestGradient, 2, kKmGradientClasses, kLowestGradient}
                             : Classes{0, 2, kShareGradientClasses, kLowestGradient};
  h.lowerBounds = classes.lowerBounds();
  h.kilometres = km;
  h.leftAxis = km ? "km" : "%";
  h.values = km ? classes.sum(c.gradientKm) : Shares(classes.sum(c.gradient), Points(p));
  return h;
}

Histogram CadenceChart(const TProfile& p, const UnitCounts& c) {
  Histogram h = Chart(HistogramKind::Cadence, "Trittfrequenz", "RPM", {9, 166, 103}, kGreen);
  const Classes classes{0, 10, kCadenceClasses};
  h.lowerBounds = classes.lowerBounds();
  h.values = Shares(classes.sum(c.cadence), Points(p));
  return h;
}

Histogram ClimbRateChart(const TProfile& p, const UnitCounts& c) {
  Histogram h = Chart(HistogramKind::ClimbRate, "Steigrate", "m/min", {160, 88, 116}, kMaroon);
  const Classes classes{0, 2, kClimbRateClasses};
  h.lowerBounds = classes.lowerBounds();
  h.values = Shares(classes.sum(c.climbRate), Points(p));
  return h;
}

int ModeOf(int mode) { return mode == kKilometreMode ? kKilometreMode : kShareMode; }

Histogram ChartOf(HistogramKind kind, const TProfile& p, const UnitCounts& c, const HModes& modes) {
  Histogram h;
  switch (kind) {
    case HistogramKind::Pulse: h = PulseChart(p, c); break;
    case HistogramKind::Power: h = PowerChart(p, c); break;
    case HistogramKind::Speed: h = SpeedChart(p, c, ModeOf(modes.speed)); break;
    case HistogramKind::Gradient: h = GradientChart(p, c, ModeOf(modes.gradient)); break;
    case HistogramKind::Cadence: h = CadenceChart(p, c); break;
    case HistogramKind::ClimbRate: h = ClimbRateChart(p, c); break;
  }
  h.axisTop = HistogramAxisTop(h.values);
  return h;
}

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
  auto counts = std::make_unique<UnitCounts>();
  CountUnits(p, *counts);
  return ChartOf(kind, p, *counts, modes);
}

std::array<Histogram, kHistogramKinds> BuildHistograms(const TProfile& p, const HModes& modes) {
  auto counts = std::make_unique<UnitCounts>();
  CountUnits(p, *counts);
  std::array<Histogram, kHistogramKinds> charts;
  for (int k = 0; k < kHistogramKinds; ++k) charts[k] = ChartOf(kAllHistogramKinds[k], p, *counts, modes);
  return charts;
}

std::vector<Histogram> BuildEveryHistogramForm(const TProfile& p) {
  auto counts = std::make_unique<UnitCounts>();
  CountUnits(p, *counts);
  std::vector<Histogram> charts;
  const HModes shares{kShareMode, 1, kShareMode};
  for (HistogramKind kind : kAllHistogramKinds) charts.push_back(ChartOf(kind, p, *counts, shares));
  const HModes kilometres{kKilometreMode, 1, kKilometreMode};
  charts.push_back(ChartOf(HistogramKind::Speed, p, *counts, kilometres));
  charts.push_back(ChartOf(HistogramKind::Gradient, p, *counts, kilometres));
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
