// The value-bar statistics of a full-length tour against a plain sum over the same channels: the
// statistics run on every zoom and page change, and should cost little more than touching the data.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "model/options.h"
#include "model/profile_records.h"
#include "model/time_arithmetic.h"
#include "model/window_stats.h"

namespace {

using Clock = std::chrono::steady_clock;

// Fills every slot so the statistics see a full-length tour. Distance rises 0.004 per slot and
// DaySeconds starts at 8·3600 and steps 2 s. Altitude is a sawtooth: at i = 100 it is 400 + 3700 %
// 211 − 100 / 97 % 50 = 400 + 113 − 1 = 512. Pulse cycles through 110–169 and Speed through
// 15–34.9.
std::unique_ptr<alt::TProfile> fullTour() {
  auto p = std::make_unique<alt::TProfile>();
  alt::TDKPType& s = p->series;
  for (int i = 0; i < alt::kProfileSlots; ++i) {
    s.Distance[i] = i * 0.004;
    s.Altitude[i] = 400 + (i * 37 % 211) - (i / 97 % 50);
    s.DaySeconds[i] = 8 * 3600 + i * 2;
    s.TimeText[i] = alt::SecondsToClock(s.DaySeconds[i]);
    s.Pulse[i] = static_cast<std::uint16_t>(110 + i % 60);
    s.Speed[i] = 15 + (i % 200) * 0.1;
  }
  p->LastIndex = alt::kProfileSlots - 1;
  return p;
}

// The reference: one pass reading the channels the statistics read.
double plainSum(const alt::TProfile& p) {
  const alt::TDKPType& s = p.series;
  double sum = 0;
  long long whole = 0;
  // Inclusive bound: LastIndex is the last filled slot, so the loop covers the same points the
  // statistics cover.
  for (int i = 0; i <= p.LastIndex; ++i) {
    sum += s.Distance[i] + s.Speed[i];
    // The integer channels go into their own long long and are converted only once, at the return.
    whole += s.Altitude[i] + s.Pulse[i];
  }
  return sum + static_cast<double>(whole);
}

void BM_WindowStatsAgainstPlainSum(benchmark::State& state) {
  const auto profile = fullTour();
  alt::TOptions options;
  options.SourceCode = 12;
  alt::ZoomWindow zoom;
  // The window ends at the last point's distance, so the statistics cover the whole tour.
  zoom.endKm = profile->series.Distance[profile->LastIndex];
  alt::WindowFigures previous;

  double oursSeconds = 0, referenceSeconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    // The last result is passed back in, so each call gets the figures of the call before it.
    previous = alt::WindowStats(*profile, options, zoom, previous);
    benchmark::DoNotOptimize(previous);
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(plainSum(*profile));
    const auto t2 = Clock::now();
    oursSeconds += std::chrono::duration<double>(t1 - t0).count();
    referenceSeconds += std::chrono::duration<double>(t2 - t1).count();
    // With UseManualTime only the statistics' span becomes the reported iteration time. The plain
    // sum is still timed alongside, but only for the counters.
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["window_stats_us"] = oursSeconds / n * 1e6;
  state.counters["plain_sum_us"] = referenceSeconds / n * 1e6;
  // The ratio is guarded against a zero reference time and then reports 0.
  state.counters["ratio"] = referenceSeconds > 0 ? oursSeconds / referenceSeconds : 0;
}
BENCHMARK(BM_WindowStatsAgainstPlainSum)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
