/*
 * Divides the tour's duration into standing time, pauses and short stops. ComputeStops walks the
 * points once, and BuildStopPage turns its result and the header times into the seven table rows
 * and the pie percents. Every share is divided by StopTimes::duration, which is at least 1, so a
 * missing total time never divides by zero.
 */
#include "analysis/stops.h"

#include <algorithm>

#include "model/time_arithmetic.h"
#include "platform/number_format.h"

namespace alt {
namespace {

constexpr const char* kNotAvailable = "n.a.";
constexpr int kMostHours = 24;

std::string Share(long long seconds, long long duration) {
  return formatFixed(static_cast<double>(seconds) * 100 / duration, 1) + " %";
}

int PiePercent(long long seconds, long long duration) {
  // Rounds half up: 1 s of 200 s gives 0.5 + 0.5, i.e. 1.
  return static_cast<int>(static_cast<double>(seconds) * 100 / duration + 0.5);
}

}  // namespace

StopTimes ComputeStops(const TProfile& p) {
  StopTimes t;
  const TDKPType& s = p.series;
  const int last = std::clamp(p.LastIndex, 0, kProfileSlots - 1);
  long long run = 0;
  bool pause = false;
  std::int32_t previous = s.DaySeconds[0];
  for (int i = 0; i <= last; ++i) {
    // Each point's time step since the previous point, wrapped over midnight; point 0 adds 0.
    long long dt = static_cast<long long>(s.DaySeconds[i]) - previous;
    if (dt < 0) dt += kSecondsPerDay;
    previous = s.DaySeconds[i];
    // A moving point ends the standing run and any pause.
    if (s.Speed[i] > kStandingSpeed) {
      run = 0;
      pause = false;
      continue;
    }
    // Once a run exceeds 299 s, the whole run counts as pause at once, and every later standing
    // step is added directly. With 60 s steps, the fifth standing step makes the run 300 s, and
    // all 300 s go to pauses.
    t.standing += dt;
    run += dt;
    if (pause) {
      t.pauses += dt;
    } else if (run > kPauseAfterSeconds) {
      t.pauses += run;
      pause = true;
    }
  }
  const int total = ClockToSeconds(p.header.TotalTime).value_or(0);
  t.duration = total > 0 ? total : 1;
  // Integer division makes 24:30:00 count as 24 hours, so the figures are unavailable only from 25
  // hours on.
  t.notAvailable = total / 3600 > kMostHours;
  return t;
}

StopPage BuildStopPage(const TProfile& p) {
  const StopTimes t = ComputeStops(p);
  const THRMGenType& h = p.header;
  const long long riding = ClockToSeconds(h.RidingTime).value_or(0);
  // Capping pauses at the standing time keeps shortStops from going negative.
  const long long pauses = std::min(t.pauses, t.standing);
  const long long shortStops = t.standing - pauses;
  const int last = std::clamp(p.LastIndex, 0, kProfileSlots - 1);

  StopPage page;
  auto timed = [&](const char* caption, long long seconds) {
    if (t.notAvailable) return StopRow{caption, kNotAvailable, kNotAvailable};
    return StopRow{caption, SecondsToClock(seconds), Share(seconds, t.duration)};
  };
  page.rows[0] = {"Startzeit:", h.StartTime, ""};
  // The double modulo maps a negative clock value, or one beyond a day, into 0..86399.
  const long long arrival = (p.series.DaySeconds[last] % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay;
  page.rows[1] = {"Ankunftszeit:", SecondsToClock(arrival), ""};
  page.rows[2] = {"Dauer:   ", h.TotalTime, "100 %"};
  page.rows[3] = {"Netto-Fahrzeit:", h.RidingTime, Share(riding, t.duration)};
  page.rows[4] = timed("Standzeiten:", t.standing);
  page.rows[5] = timed("*Pausen:  ", pauses);
  page.rows[6] = timed("Kurzstopps:", shortStops);

  page.ridingPercent = PiePercent(riding, t.duration);
  // When the figures are unavailable, the pause and short-stop slices stay 0, while the riding
  // slice is still drawn.
  if (!t.notAvailable) {
    page.pausePercent = PiePercent(pauses, t.duration);
    page.shortStopPercent = PiePercent(shortStops, t.duration);
  }
  page.legend = {std::to_string(page.ridingPercent) + " % (Fahrt)", std::to_string(page.pausePercent) + " % (Pausen)",
                 std::to_string(page.shortStopPercent) + " % (Kurzstopps)"};
  return page;
}

}  // namespace alt
