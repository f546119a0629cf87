// The per-point power estimate runs after every load and every totals computation. Measured over
// a full 25001-point profile against a plain pass that reads the same channels and writes the
// power channel once: the ratio says what the estimate itself costs over walking the memory.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "analysis/power_estimate.h"
#include "model/options.h"
#include "model/profile_records.h"

namespace {

using Clock = std::chrono::steady_clock;

// A rolling tour without heart rate. With an interval of 10 s every point is estimated; with
// 5 s every fourth, the rest interpolated.
std::unique_ptr<alt::TProfile> makeTour(int interval) {
  auto p = std::make_unique<alt::TProfile>();
  p->LastIndex = alt::kProfileSlots - 1;
  p->header.Interval = static_cast<std::uint16_t>(interval);
  p->header.AvgPulse = 0;
  for (int k = 0; k < alt::kProfileSlots; ++k) {
    p->series.Speed[k] = 22 + 12 * std::sin(k * 0.01);
    p->series.Altitude[k] = 400 + static_cast<int>(300 * std::sin(k * 0.002));
    p->series.DaySeconds[k] = (28800 + interval * k) % 86400;
  }
  return p;
}

void plainPass(alt::TProfile& p) {
  const auto& s = p.series;
  for (int k = 1; k <= p.LastIndex; ++k)
    p.series.Power[k] = s.Speed[k] + (s.Altitude[k] - s.Altitude[k - 1]) + (s.DaySeconds[k] - s.DaySeconds[k - 1]);
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_EstimateProfilePower(benchmark::State& state) {
  auto profile = makeTour(static_cast<int>(state.range(0)));
  alt::TOptions options;
  double reference = 0;
  double estimate = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    plainPass(*profile);
    benchmark::DoNotOptimize(profile->series.Power.data());
    benchmark::ClobberMemory();
    const auto t1 = Clock::now();
    alt::EstimateProfilePower(*profile, options);
    benchmark::DoNotOptimize(profile->series.Power.data());
    benchmark::ClobberMemory();
    const auto t2 = Clock::now();
    reference += seconds(t1 - t0);
    estimate += seconds(t2 - t1);
    state.SetIterationTime(seconds(t2 - t1));
  }
  state.counters["estimate_us"] = benchmark::Counter(estimate * 1e6 / state.iterations());
  state.counters["plain_us"] = benchmark::Counter(reference * 1e6 / state.iterations());
  state.counters["ratio"] = benchmark::Counter(reference > 0 ? estimate / reference : 0);
}
BENCHMARK(BM_EstimateProfilePower)->Arg(5)->Arg(10)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
