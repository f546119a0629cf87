/*
 * Generates the same tour every time into a TProfile. A fixed-seed noise source and a smooth
 * altitude function drive a point-by-point simulation of speed, pulse and temperature, one point
 * every kInterval seconds. The simulation stops at kTourKm or at a slot limit. Waypoints, surfaces
 * and percent markers are then pinned to points by a binary search over the rising distances.
 * Header figures are summed from the finished series before the totals helpers run, and the import
 * buffer is copied last.
 */
#include "demo_tour.h"

#include <algorithm>
#include <cmath>

#include "model/average_temperature.h"
#include "model/pulse_averages.h"
#include "model/time_arithmetic.h"
#include "model/tour_totals.h"
#include "platform/cp1252.h"
#include "platform/number_format.h"

namespace alt {
namespace {

// Natural tour length in km; without a point count the loop stops at the first point that reaches
// it.
constexpr double kTourKm = 81.4;
constexpr int kInterval = 4;
// Start as seconds after midnight: 8:30 gives 30600.
constexpr int kStart = 8 * 3600 + 30 * 60;

// A small fixed-seed generator: std's distributions differ between library versions.
struct Noise {
  unsigned state = 20260814u;
  double next() {  // -1..1
    // One linear congruential step, wrapping modulo 2^32 through unsigned arithmetic.
    state = state * 1664525u + 1013904223u;
    // The top 24 bits divided by 2^23 lie in 0 to just under 2, so the result lies in [-1, 1); a
    // shifted state of 2^23 gives 0.
    return (state >> 8) / double(1u << 23) - 1.0;
  }
};

// Altitude above sea level at a distance: valley floor, two passes, rolling hills.
double altitudeAt(double km) {
  // Gaussian bump: full height at the centre, about 37 % of it one width away.
  auto hill = [](double x, double centre, double width, double height) {
    const double d = (x - centre) / width;
    return height * std::exp(-d * d);
  };
  // A rise of 0.9 m per km, two passes near km 29 and 60, and two sine ripples; at km 29 the base
  // and the first pass give 486.1 + 1180 = 1666.1 m before the ripples.
  return 460 + 0.9 * km + hill(km, 29, 9, 1180) + hill(km, 60, 6.5, 690) + 25 * std::sin(km * 1.7) +
         12 * std::sin(km * 4.3);
}

struct Waypoint {
  double km;
  int symbol;
  const char* label;
};

// Each symbol and label lands on the point indexAt returns for its km.
constexpr Waypoint kWaypoints[] = {
    {0.0, 7, "Start Bahnhof Talheim"}, {12.2, 5, "Kiosk am See"},     {29.0, 1, "Passhöhe Kestrajoch 1652 m"},
    {36.5, 4, "Gefahrenstelle: Kehren"}, {47.8, 6, "Gasthof Alpenblick"}, {60.0, 1, "Sattel 1205 m"},
    {73.4, 9, "; Trinkwasser"},        {81.3, 8, "Ziel"}};

// Surface codes from each km onward, written only at the first point of each stretch.
constexpr struct {
  double km;
  int surface;
} kSurfaces[] = {{0.0, 1}, {17.5, 2}, {23.8, 1}, {40.2, 3}, {44.1, 1}, {69.7, 4}, {71.9, 1}};

}  // namespace

void BuildDemoTour(TProfile& p, TOptions& options, int pointCount) {
  Noise noise;
  TDKPType& s = p.series;
  double km = 0, clock = kStart, pulse = 105, temp = 17.5, cruise = 22;
  int n = 0;
  // A negative count also runs through all slots, since the break below fires only for a count of
  // 0.
  const int limit = pointCount > 0 ? std::min(pointCount, kProfileSlots) : kProfileSlots;
  for (; n < limit; ++n) {
    const double alt = altitudeAt(km);
    // Gradient over the next 50 m: a rise of 2 m gives 4 %.
    const double grade = (altitudeAt(km + 0.05) - alt) / 50.0 * 100.0;  // percent
    // Uphill costs 2.3 km/h per percent and downhill gains 3.1: 4 % gives 17.8 and -5 % gives
    // 42.5, clamped to 6.5..58.
    const double target = std::clamp(grade > 0 ? 27.0 - 2.3 * grade : 27.0 - 3.1 * grade, 6.5, 58.0);
    cruise += (target - cruise) * 0.04 + 0.4 * noise.next();  // a rider does not change pace at once
    double speed = std::clamp(cruise, 5.0, 58.0);
    if (n > 0 && n % 911 == 0) speed = 0;  // a short stop now and then
    // Pulse eases 3 % per point toward 118 plus 5.2 per percent of grade, clamped to 92..183.
    pulse += (std::clamp(118 + 5.2 * grade, 92.0, 183.0) - pulse) * 0.03 + 0.6 * noise.next();
    // Eases 5 % per point toward a value that drops 6.5 K per 1000 m above 460 m and rises 0.05 K
    // per km.
    temp += ((19.5 + km * 0.05 - (alt - 460) * 0.0065) - temp) * 0.05;

    s.Distance[n] = km;
    s.Altitude[n] = static_cast<int>(std::lround(alt));
    s.DaySeconds[n] = static_cast<int>(clock) % 86400;
    s.TimeText[n] = SecondsToClock(s.DaySeconds[n]);
    s.Pulse[n] = static_cast<std::uint16_t>(std::lround(pulse));
    s.Speed[n] = std::round(speed * 10) / 10;
    s.Temperature[n] = std::round(temp * 10) / 10;
    // No cadence while stopped.
    s.Cadence[n] = speed == 0 ? 0 : static_cast<std::uint16_t>(std::lround(std::clamp(88 - 1.2 * grade, 62.0, 98.0)));
    // Checked after the point is stored, so n stays the index of the last stored point when it
    // fires.
    if (pointCount == 0 && km >= kTourKm) break;
    // At 27 km/h one 4 s step adds 0.03 km; a stop adds nothing, so distances never fall, which
    // the binary search below needs.
    km += speed * kInterval / 3600.0;
    clock += kInterval;
    if (pointCount > 0 && km > kTourKm) km = kTourKm;  // long benchmark tours stay at the end
  }
  p.LastIndex = std::min(n, kProfileSlots - 1);

  auto indexAt = [&](double at) {
    // First point at or past `at`, capped at LastIndex for distances beyond the end.
    const auto it = std::lower_bound(s.Distance.begin(), s.Distance.begin() + p.LastIndex + 1, at);
    return static_cast<int>(std::min<long>(it - s.Distance.begin(), p.LastIndex));
  };
  for (const auto& w : kWaypoints) {
    const int i = indexAt(w.km);
    s.Symbol[i] = static_cast<std::uint16_t>(w.symbol);
    s.PointLabel[i] = utf8ToCp1252(w.label);
  }
  for (const auto& sf : kSurfaces) s.Surface[indexAt(sf.km)] = static_cast<std::uint16_t>(sf.surface);

  // Percent markers over the steepest stretches, labelled with their gradient.
  const double stretches[][2] = {{21.0, 27.0}, {52.5, 58.5}, {31.0, 36.0}};
  for (const auto& st : stretches) {
    const int a = indexAt(st[0]), b = indexAt(st[1]);
    // Altitude change over distance in metres, as percent: 300 m over 6 km gives 5.0 %.
    const double gradient = (s.Altitude[b] - s.Altitude[a]) * 100.0 / ((s.Distance[b] - s.Distance[a]) * 1000.0);
    // Incremented before use, so markers fill the slots after the incoming MarkerCount.
    ++p.MarkerCount;
    s.MarkerPos[p.MarkerCount] = (s.Distance[a] + s.Distance[b]) / 2;
    // Midway along the stretch, 60 m above its higher end.
    s.MarkerHeight[p.MarkerCount] = std::max(s.Altitude[a], s.Altitude[b]) + 60;
    s.MarkerText[p.MarkerCount] = formatFixed(gradient, 1, '.') + " %";
  }

  THRMGenType& h = p.header;
  h.TourName = utf8ToCp1252("Zwei-Pässe-Runde über das Kestrajoch");
  h.TourUrl = "https://example.org/touren/kestrajoch";
  h.TourDate = "14.08.2026";
  h.StartTime = SecondsToClock(kStart);
  h.Interval = kInterval;
  h.UserMaxPulse = options.personal.MaxHF;
  h.MapName = utf8ToCp1252("Radwanderkarte Kestratal 1:50 000");
  const int totalSeconds = s.DaySeconds[p.LastIndex] - kStart;
  h.TotalTime = SecondsToClock(totalSeconds);
  int moving = 0, pulses = 0;
  long long pulseSum = 0;
  h.MaxSpeed = 0;
  h.MaxPulse = 0;
  // Seeds beyond any reached temperature, so the first point replaces both.
  h.MinTemperature = 90;
  h.MaxTemperature = -40;
  for (int i = 0; i <= p.LastIndex; ++i) {
    // Each moving point counts a full interval of riding time.
    if (s.Speed[i] > 0) moving += kInterval;
    if (s.Pulse[i] > 0) {
      pulseSum += s.Pulse[i];
      ++pulses;
    }
    h.MaxSpeed = std::max(h.MaxSpeed, s.Speed[i]);
    h.MaxPulse = std::max<int>(h.MaxPulse, s.Pulse[i]);
    h.MinTemperature = std::min<float>(h.MinTemperature, s.Temperature[i]);
    h.MaxTemperature = std::max<float>(h.MaxTemperature, s.Temperature[i]);
  }
  h.RidingTime = SecondsToClock(moving);
  h.TotalDistance = s.Distance[p.LastIndex];
  // 81.4 km in 14400 s gives 20.35 km/h.
  h.AvgSpeed = totalSeconds > 0 ? h.TotalDistance * 3600 / totalSeconds : 0;
  h.NetAvgSpeed = moving > 0 ? h.TotalDistance * 3600 / moving : 0;
  // Holds the pulse sum here; PulseAverages gets the number of points with a pulse.
  h.AvgPulse = static_cast<std::int32_t>(pulseSum);
  PulseAverages(h, pulses);
  // 620 per hour of riding: three hours give 1860.
  h.Energy = static_cast<std::int32_t>(std::lround(moving / 3600.0 * 620));
  AverageTemperature(p);
  RecomputeTourTotals(p, options);
  p.Notes = {utf8ToCp1252("Herrliches Wetter, am Kestrajoch kurzer Regenschauer."),
             utf8ToCp1252("Abfahrt nach dem Pass: Rollsplitt in den Kehren!")};

  // Keep the import buffer a mirror of the series, as a load does.
  for (int i = 0; i <= p.LastIndex; ++i) {
    p.import.Distance[i] = s.Distance[i];
    p.import.Altitude[i] = s.Altitude[i];
    p.import.TimeText[i] = s.TimeText[i];
    p.import.Pulse[i] = s.Pulse[i];
    p.import.Speed[i] = s.Speed[i];
    p.import.Temperature[i] = s.Temperature[i];
    p.import.Cadence[i] = s.Cadence[i];
    p.import.PointLabel[i] = s.PointLabel[i];
  }
}

}  // namespace alt
