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
constexpr int kCadenceUnits = 210;

// The class widths of the pulse, power and speed charts follow the tour's maxima, which are known
// before counting (the power's by a quick pass of its own), so points are counted straight into
// classes. Charts are counted in pairs, as cells of one table per pair (pulse × cadence, power ×
// climb rate, speed × gradient): one counter update per pair and point instead of one per chart.
// The last class of every chart is a spare that takes what the chart does not count.
constexpr int kPulseCells = kPulseClasses + 1;
constexpr int kCadenceCells = kCadenceClasses + 1;
constexpr int kPowerCells = kPowerClasses + 1;
constexpr int kClimbCells = kClimbRateClasses + 1;
constexpr int kSpeedCells = kSpeedClasses + 1;
// Gradient classes of 2 % from -30 to 51: the share chart uses those from 0, the km chart those
// up to 31.
constexpr int kGradientClasses = (kHighestGradient - kLowestGradient + 1) / 2;
constexpr int kGradientCells = kGradientClasses + 1;
constexpr int kShareGradientFirst = -kLowestGradient / 2;

struct ClassCounts {
  std::array<std::uint32_t, kPulseCells> pulse{};
  std::array<std::uint32_t, kCadenceCells> cadence{};
  std::array<std::uint32_t, kPowerCells> power{};
  std::array<std::uint32_t, kClimbCells> climbRate{};
  std::array<std::uint32_t, kSpeedCells> speed{};
  std::array<double, kSpeedCells> speedKm{};
  std::array<std::uint32_t, kGradientCells> gradient{};
  std::array<double, kGradientCells> gradientKm{};
  int powerWidth = 10;
};

// Consecutive points often fall into the same cell (level pairs, a steady pace); alternating
// banks keep one counter update from waiting on the one before.
constexpr int kBanks = 2;
struct CellTables {
  std::array<std::array<std::uint32_t, kPulseCells * kCadenceCells>, kBanks> pulseCadence{};
  std::array<std::array<std::uint32_t, kPowerCells * kClimbCells>, kBanks> powerClimb{};
  std::array<std::array<std::uint32_t, kSpeedCells * kGradientCells>, kBanks> speedGradient{};
  std::array<std::array<double, kSpeedCells * kGradientCells>, kBanks> speedGradientKm{};
  // Unit → cell offset in its table, the spare for units no class takes.
  std::array<std::uint16_t, kPulseUnits + 1> pulseRow{};
  std::array<std::uint8_t, kCadenceUnits + 1> cadenceColumn{};
  std::array<std::uint16_t, kPowerUnits + 1> powerRow{};
  std::array<std::uint16_t, kSpeedUnits + 1> speedRow{};
};

// Units of `width` from `base`, `classes` of them, as class numbers; the spare elsewhere.
template <class T, std::size_t N>
void FillClassTable(std::array<T, N>& table, int base, int width, int classes, int scale, int firstUnit = 0) {
  for (std::size_t u = 0; u < N; ++u) {
    const int unit = static_cast<int>(u);
    const bool inside = unit >= base && unit >= firstUnit && unit < base + classes * width;
    table[u] = static_cast<T>((inside ? (unit - base) / width : classes) * scale);
  }
}

// std::round without the library call: halves away from zero, exact. Values too large for a
// whole number of 64 bits (and NaN) come back as they are, and no class takes them.
inline double RoundHalfAway(double x) {
  const double a = x < 0 ? -x : x;
  if (!(a < 4e15)) return x;
  double whole = static_cast<double>(static_cast<long long>(a));
  if (a - whole >= 0.5) whole += 1;
  return x < 0 ? -whole : whole;
}

// The gradient class of a pair, rounded half away from zero; the spare where no class takes it
// or the pair has no length. Without branches: the division then runs beside the counting.
inline unsigned GradientClass(double length, double climb) {
  const double x = climb * 100.0 / (length * 1000.0);
  // Classes run from -30 to 51: a gradient rounds into them exactly when it lies in
  // (-30.5, 51.5). Within it the whole part and the rest are exact.
  const bool inside = length > 0 && x > kLowestGradient - 0.5 && x < kHighestGradient + 0.5;
  const double bounded = inside ? x : 0.0;
  const int whole = static_cast<int>(bounded);
  const double rest = bounded - whole;
  const int rounded = whole + (rest >= 0.5 ? 1 : 0) - (rest <= -0.5 ? 1 : 0);
  return inside ? static_cast<unsigned>(rounded - kLowestGradient) >> 1 : kGradientClasses;
}

// Climb-rate classes of the common climbs at one time step, so that a tour recorded at a steady
// interval divides once per climb rather than once per pair. The same expression fills the
// table, so a looked-up class is the computed one.
class ClimbRates {
 public:
  static constexpr int kReach = 64;  // climbs of -64..64 m per step are looked up

  unsigned of(double climb, long long dt) {
    if (dt != dt_) fill(dt);
    if (climb >= -kReach && climb <= kReach) return classes_[static_cast<int>(climb) + kReach];
    return Class(climb, dt);
  }

 private:
  // Descents, NaN and rates beyond the classes take the spare.
  static unsigned Class(double climb, long long dt) {
    const double rate = climb == 0 ? 0 : RoundHalfAway(climb * 60.0 / static_cast<double>(dt));
    return rate >= 0 && rate < 2 * kClimbRateClasses ? static_cast<unsigned>(rate) / 2 : kClimbRateClasses;
  }
  void fill(long long dt) {
    dt_ = dt;
    for (int c = -kReach; c <= kReach; ++c) classes_[c + kReach] = Class(c, dt);
  }

  long long dt_ = 0;
  std::array<unsigned, 2 * kReach + 1> classes_{};
};

// The power classes are 10 W wide up to a highest power of 210 W, 25 W up to 525 W, 50 W above;
// NaN is no power. Two flags rather than the maximum, so that the pass runs several points at once.
int PowerWidth(const TDKPType& s, int last) {
  bool over210 = false, over525 = false;
  for (int i = 0; i <= last; ++i) {
    over210 |= s.Power[i] >= 210;
    over525 |= s.Power[i] >= 525;
  }
  return over525 ? 50 : over210 ? 25 : 10;
}

// The cells of point i: pulse × cadence, power × climb rate of the pair ending at i, speed ×
// gradient with the pair's length.
struct PointCells {
  unsigned pulseCadence, powerClimb, speedGradient;
};

inline PointCells CellsOf(const TDKPType& s, const CellTables& t, int i, unsigned climbClass, unsigned gradientClass) {
  const unsigned pulse = s.Pulse[i], cadence = s.Cadence[i];
  const double power = s.Power[i];
  const unsigned powerUnit = power >= 1 && power < kPowerUnits ? static_cast<unsigned>(power) : kPowerUnits;
  // The header's maximum speed may be older than the points: faster points are left out.
  const double speed = s.Speed[i];
  const unsigned speedUnit =
      speed > -1 && speed < kSpeedUnits ? static_cast<unsigned>(static_cast<int>(speed)) : kSpeedUnits;
  const unsigned pulseRow = t.pulseRow[pulse < kPulseUnits ? pulse : kPulseUnits];
  const unsigned cadenceColumn = t.cadenceColumn[cadence < kCadenceUnits ? cadence : kCadenceUnits];
  const unsigned powerRow = t.powerRow[powerUnit], speedRow = t.speedRow[speedUnit];
  return {pulseRow + cadenceColumn, powerRow + climbClass, speedRow + gradientClass};
}

void CountClasses(const TProfile& p, ClassCounts& counts) {
  const TDKPType& s = p.series;
  const int last = std::clamp(p.LastIndex, 0, kProfileSlots - 1);
  auto tables = std::make_unique<CellTables>();
  CellTables& t = *tables;
  const int powerWidth = PowerWidth(s, last);
  counts.powerWidth = powerWidth;
  const double v = p.header.MaxSpeed;
  const int speedWidth = v < 22 ? 1 : v < 44 ? 2 : v < 66 ? 3 : 5;
  // Riders with a high maximum get the wide classes from 0, so that a pulse of 0 is counted too.
  if (p.header.MaxPulse >= 140) FillClassTable(t.pulseRow, 0, 10, kPulseClasses, kCadenceCells);
  else FillClassTable(t.pulseRow, 30, 5, kPulseClasses, kCadenceCells);
  FillClassTable(t.cadenceColumn, 0, 10, kCadenceClasses, 1);
  // 0 W is no power: it is left out, though the point still counts in the shares.
  FillClassTable(t.powerRow, 0, powerWidth, kPowerClasses, kClimbCells, 1);
  FillClassTable(t.speedRow, 0, speedWidth, kSpeedClasses, kGradientCells);

  auto count = [&t](int b, const PointCells& cells, double step) {
    ++t.pulseCadence[b][cells.pulseCadence];
    ++t.powerClimb[b][cells.powerClimb];
    ++t.speedGradient[b][cells.speedGradient];
    t.speedGradientKm[b][cells.speedGradient] += step;
  };
  count(0, CellsOf(s, t, 0, kClimbRateClasses, kGradientClasses), 0.0);  // the first point has no step
  ClimbRates rates;
  for (int i = 1; i <= last; ++i) {
    long long dt = static_cast<long long>(s.DaySeconds[i]) - s.DaySeconds[i - 1];
    dt += dt < 0 ? kSecondsPerDay : 0;  // the pair passes midnight
    const double climb = static_cast<double>(s.Altitude[i]) - s.Altitude[i - 1];
    const double length = s.Distance[i] - s.Distance[i - 1];
    const unsigned climbClass = dt > 0 ? rates.of(climb, dt) : kClimbRateClasses;
    count(i % kBanks, CellsOf(s, t, i, climbClass, GradientClass(length, climb)), length);
  }

  // Rows and columns of the tables are the charts' classes.
  for (int b = 0; b < kBanks; ++b) {
    for (int r = 0; r < kPulseCells; ++r)
      for (int c = 0; c < kCadenceCells; ++c) {
        const std::uint32_t n = t.pulseCadence[b][r * kCadenceCells + c];
        counts.pulse[r] += n;
        counts.cadence[c] += n;
      }
    for (int r = 0; r < kPowerCells; ++r)
      for (int c = 0; c < kClimbCells; ++c) {
        const std::uint32_t n = t.powerClimb[b][r * kClimbCells + c];
        counts.power[r] += n;
        counts.climbRate[c] += n;
      }
    for (int r = 0; r < kSpeedCells; ++r)
      for (int c = 0; c < kGradientCells; ++c) {
        const std::uint32_t n = t.speedGradient[b][r * kGradientCells + c];
        const double km = t.speedGradientKm[b][r * kGradientCells + c];
        counts.speed[r] += n;
        counts.gradient[c] += n;
        counts.speedKm[r] += km;
        counts.gradientKm[c] += km;
      }
  }
}

int Points(const TProfile& p) { return std::max(0, p.LastIndex) + 1; }

// The lower bounds of `count` classes of `width` from `base`.
std::vector<int> LowerBounds(int base, int width, int count) {
  std::vector<int> bounds(count);
  for (int k = 0; k < count; ++k) bounds[k] = base + k * width;
  return bounds;
}

// Classes first..first + count - 1 of a chart's counts.
template <class T, std::size_t N>
std::vector<T> Slice(const std::array<T, N>& counts, int first, int count) {
  return std::vector<T>(counts.begin() + first, counts.begin() + first + count);
}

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

Histogram PulseChart(const TProfile& p, const ClassCounts& c) {
  Histogram h = Chart(HistogramKind::Pulse, "Herzfrequenz", "P/min", {255, 98, 98}, kRed);
  h.lowerBounds = p.header.MaxPulse >= 140 ? LowerBounds(0, 10, kPulseClasses) : LowerBounds(30, 5, kPulseClasses);
  h.values = Shares(Slice(c.pulse, 0, kPulseClasses), Points(p));
  return h;
}

Histogram PowerChart(const TProfile& p, const ClassCounts& c) {
  Histogram h = Chart(HistogramKind::Power, "Leistung", "Watt", {248, 253, 181}, kYellow);
  h.lowerBounds = LowerBounds(0, c.powerWidth, kPowerClasses);
  h.lowerBounds[0] = 1;  // the first class starts at 1 W
  h.values = Shares(Slice(c.power, 0, kPowerClasses), Points(p));
  return h;
}

Histogram SpeedChart(const TProfile& p, const ClassCounts& c, int mode) {
  const bool km = mode == kKilometreMode;
  Histogram h = Chart(HistogramKind::Speed, km ? "Geschwindigkeit pro Kilometer" : "Geschwindigkeit", "km/h",
                      {117, 117, 255}, kBlue);
  const double v = p.header.MaxSpeed;
  const int width = v < 22 ? 1 : v < 44 ? 2 : v < 66 ? 3 : 5;
  h.lowerBounds = LowerBounds(0, width, kSpeedClasses);
  h.kilometres = km;
  h.leftAxis = km ? "km" : "%";
  h.values = km ? Slice(c.speedKm, 0, kSpeedClasses) : Shares(Slice(c.speed, 0, kSpeedClasses), Points(p));
  return h;
}

Histogram GradientChart(const TProfile& p, const ClassCounts& c, int mode) {
  const bool km = mode == kKilometreMode;
  Histogram h = Chart(HistogramKind::Gradient, km ? "Steigung pro Kilometer" : "Steigung", "%", {244, 122, 0}, kMaroon);
  // Shares of the climbs only, or kilometres from -30 % up.
  h.kilometres = km;
  h.leftAxis = km ? "km" : "%";
  if (km) {
    h.lowerBounds = LowerBounds(kLowestGradient, 2, kKmGradientClasses);
    h.values = Slice(c.gradientKm, 0, kKmGradientClasses);
  } else {
    h.lowerBounds = LowerBounds(0, 2, kShareGradientClasses);
    h.values = Shares(Slice(c.gradient, kShareGradientFirst, kShareGradientClasses), Points(p));
  }
  return h;
}

Histogram CadenceChart(const TProfile& p, const ClassCounts& c) {
  Histogram h = Chart(HistogramKind::Cadence, "Trittfrequenz", "RPM", {9, 166, 103}, kGreen);
  h.lowerBounds = LowerBounds(0, 10, kCadenceClasses);
  h.values = Shares(Slice(c.cadence, 0, kCadenceClasses), Points(p));
  return h;
}

Histogram ClimbRateChart(const TProfile& p, const ClassCounts& c) {
  Histogram h = Chart(HistogramKind::ClimbRate, "Steigrate", "m/min", {160, 88, 116}, kMaroon);
  h.lowerBounds = LowerBounds(0, 2, kClimbRateClasses);
  h.values = Shares(Slice(c.climbRate, 0, kClimbRateClasses), Points(p));
  return h;
}

int ModeOf(int mode) { return mode == kKilometreMode ? kKilometreMode : kShareMode; }

Histogram ChartOf(HistogramKind kind, const TProfile& p, const ClassCounts& c, const HModes& modes) {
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
  auto counts = std::make_unique<ClassCounts>();
  CountClasses(p, *counts);
  return ChartOf(kind, p, *counts, modes);
}

std::array<Histogram, kHistogramKinds> BuildHistograms(const TProfile& p, const HModes& modes) {
  auto counts = std::make_unique<ClassCounts>();
  CountClasses(p, *counts);
  std::array<Histogram, kHistogramKinds> charts;
  for (int k = 0; k < kHistogramKinds; ++k) charts[k] = ChartOf(kAllHistogramKinds[k], p, *counts, modes);
  return charts;
}

std::vector<Histogram> BuildEveryHistogramForm(const TProfile& p) {
  auto counts = std::make_unique<ClassCounts>();
  CountClasses(p, *counts);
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
