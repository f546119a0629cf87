#include "model/window_stats.h"

#include <algorithm>

#include "model/climb.h"
#include "model/rounding.h"
#include "model/time_arithmetic.h"
#include "platform/number_format.h"

namespace alt {
namespace {

// The indexes of the first and last point of the window and what the walk gathered on the way.
struct WindowWalk {
  int first = -1;
  int last = -1;
  long long pulseSum = 0;
  int maxPulse = 0;
  double maxSpeed = 0;
  ClimbState climb;
};

WindowWalk walkWindow(const TProfile& p, const ZoomWindow& z, int deadBand, int& count) {
  const TDKPType& s = p.series;
  WindowWalk w;
  count = 0;
  for (int i = 0; i <= p.LastIndex; ++i) {
    if (z.timeAxis) {
      const long long r = static_cast<long long>(s.DaySeconds[i]) - z.tourStartSeconds;
      if (r > z.endSeconds) break;
      if (r < z.startSeconds) continue;
    } else {
      if (s.Distance[i] > z.endKm) break;
      if (s.Distance[i] < z.startKm) continue;
    }
    if (w.first < 0) {
      w.first = i;
      w.climb = StartClimb(deadBand, s.Altitude[i]);
    }
    w.last = i;
    ++count;
    w.pulseSum += s.Pulse[i];
    w.maxPulse = std::max<int>(w.maxPulse, s.Pulse[i]);
    w.maxSpeed = std::max(w.maxSpeed, s.Speed[i]);
    ClimbStep(s.Altitude[i], w.climb);
  }
  return w;
}

// Start and end clock of the window. The start is the first point's time; the end is the last
// point's, and a text that is no clock time leaves the value before it in force, which is the
// last readable time in the window. Reading only those texts keeps the walk free of parsing.
void windowClock(const TProfile& p, const WindowWalk& w, int& start, int& end) {
  start = end = 0;
  if (w.first < 0) return;
  if (auto t = ClockToSeconds(p.series.TimeText[w.first])) start = *t;
  for (int i = w.last; i >= w.first; --i) {
    if (auto t = ClockToSeconds(p.series.TimeText[i])) {
      end = *t;
      return;
    }
  }
}

std::string speedText(double kmh) { return formatFixed(kmh, 2) + " km/h"; }
std::string pulseText(int bpm) { return std::to_string(bpm) + " P/min"; }

std::string rangeText(const ZoomWindow& z) {
  if (!z.timeAxis) return formatFixed(z.startKm, 2) + " km\r\n" + formatFixed(z.endKm, 2) + " km";
  const long long from = WrapClock(static_cast<long long>(z.tourStartSeconds) + z.startSeconds);
  const long long to = WrapClock(static_cast<long long>(z.tourStartSeconds) + z.endSeconds);
  return SecondsToClock(from) + "\r\n" + SecondsToClock(to);
}

void fillTexts(WindowFigures& f, const ZoomWindow& z) {
  f.distanceText = formatFixed(f.distanceKm, 2) + " km";
  f.climbText = std::to_string(f.climb) + " m";
  f.descentText = std::to_string(f.descent) + " m";
  f.ridingTimeText = SecondsToClock(f.ridingSeconds) + " h";
  f.avgSpeedText = speedText(f.avgSpeed);
  f.maxSpeedText = speedText(f.maxSpeed);
  f.maxPulseText = pulseText(f.maxPulse);
  f.rangeText = rangeText(z);
}

}  // namespace

WindowFigures WindowStats(const TProfile& p, const TOptions& o, const ZoomWindow& z,
                          const WindowFigures& previous) {
  const int deadBand = ClimbDeadBand(o.SourceCode, o.StoredSourceCode, o.HKF);
  WindowFigures f;
  const WindowWalk w = walkWindow(p, z, deadBand, f.pointCount);

  int start = 0, end = 0;
  windowClock(p, w, start, end);
  f.ridingSeconds = DurationAcrossMidnight(start, end);

  if (!z.timeAxis) f.distanceKm = z.endKm - z.startKm;
  else if (w.first >= 0) f.distanceKm = p.series.Distance[w.last] - p.series.Distance[w.first];
  f.avgSpeed = f.ridingSeconds != 0 ? f.distanceKm * 3600 / f.ridingSeconds : previous.avgSpeed;
  f.maxSpeed = w.maxSpeed;
  f.maxPulse = w.maxPulse;

  // The whole tour on a time axis shows the totals the tour was saved with.
  const bool headerTotals = z.timeAxis && !z.zoomed && !z.paged;
  f.climb = headerTotals ? p.header.Climb : static_cast<std::int32_t>(w.climb.climb);
  f.descent = headerTotals ? p.header.Descent : static_cast<std::int32_t>(w.climb.descent);

  if (f.pointCount > 0) {
    f.avgPulse = static_cast<int>(RoundedQuotient(w.pulseSum, f.pointCount));
    f.avgPulseText = pulseText(f.avgPulse);
  } else {
    f.avgPulse = previous.avgPulse;
    f.avgPulseText = previous.avgPulseText;
  }
  fillTexts(f, z);
  return f;
}

}  // namespace alt
