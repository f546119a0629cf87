// Every histogram, the split table and the stops of a full-length tour against one plain pass that
// sums the same channels: the analysis windows compute all of them each time they are shown, and
// should cost little more than touching the data.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>

#include "analysis/histograms.h"
#include "analysis/split_table.h"
#include "analysis/stops.h"
#include "bench_tours.h"
#include "model/time_arithmetic.h"

namespace {

// The thread's CPU time: on a machine shared with other work, wall time would count the time the
// others ran, and the two sides of the ratio would meet different loads.
struct Clock {
  using duration = std::chrono::nanoseconds;
  using time_point = std::chrono::time_point<Clock, duration>;
  static time_point now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return time_point(duration(static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec));
  }
};

// The benchmark tour with clock texts, a split every 500 points and a standstill every 4000.
std::unique_ptr<alt::TProfile> Tour() {
  auto p = bench::FullTour();
  alt::TDKPType& s = p->series;
  for (int i = 0; i <= p->LastIndex; ++i) {
    s.TimeText[i] = alt::SecondsToClock(s.DaySeconds[i]);
    if (i % 500 == 250) s.PointLabel[i] = "Punkt " + std::to_string(i);
    if (i % 4000 < 200) s.Speed[i] = 1.5;
  }
  p->header.MaxPulse = 170;
  p->header.MaxSpeed = 40;
  p->header.StartTime = alt::SecondsToClock(bench::kTourStartSeconds);
  p->header.TotalTime = alt::SecondsToClock(2LL * p->LastIndex);
  return p;
}

// The reference: one pass reading every channel the analyses read.
double PlainSum(const alt::TProfile& p) {
  const alt::TDKPType& s = p.series;
  double sum = 0;
  long long whole = 0;
  for (int i = 0; i <= p.LastIndex; ++i) {
    sum += s.Distance[i] + s.Speed[i] + s.Power[i];
    whole += s.Altitude[i] + s.DaySeconds[i] + s.Pulse[i] + s.Cadence[i] +
             static_cast<long long>(s.PointLabel[i].size());
  }
  return sum + static_cast<double>(whole);
}

// Seconds spent on the histograms, the split table and the stops, for the counters.
struct Parts {
  double histograms = 0, splits = 0, stops = 0;
};

double Since(Clock::time_point& t) {
  const auto now = Clock::now();
  const double s = std::chrono::duration<double>(now - t).count();
  t = now;
  return s;
}

// Both forms of the speed and gradient charts, the four others once, the split table's figures,
// the stops. The split texts are made when a page or a file asks for them, not here.
std::size_t AllAnalyses(const alt::TProfile& p, Parts& parts) {
  std::size_t touched = 0;
  auto t = Clock::now();
  for (const alt::Histogram& h : alt::BuildEveryHistogramForm(p)) touched += static_cast<std::size_t>(h.axisTop);
  parts.histograms += Since(t);
  touched += alt::ComputeSplits(p).size();
  parts.splits += Since(t);
  touched += static_cast<std::size_t>(alt::ComputeStops(p).standing);
  parts.stops += Since(t);
  return touched;
}

void BM_AnalysesAgainstPlainSum(benchmark::State& state) {
  const auto profile = Tour();
  double oursSeconds = 0, referenceSeconds = 0;
  Parts parts;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(AllAnalyses(*profile, parts));
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(PlainSum(*profile));
    const auto t2 = Clock::now();
    oursSeconds += std::chrono::duration<double>(t1 - t0).count();
    referenceSeconds += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["analyses_us"] = oursSeconds / n * 1e6;
  state.counters["histograms_us"] = parts.histograms / n * 1e6;
  state.counters["splits_us"] = parts.splits / n * 1e6;
  state.counters["stops_us"] = parts.stops / n * 1e6;
  state.counters["plain_sum_us"] = referenceSeconds / n * 1e6;
  state.counters["ratio"] = referenceSeconds > 0 ? oursSeconds / referenceSeconds : 0;
}
BENCHMARK(BM_AnalysesAgainstPlainSum)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
