// GPX export of a 25,000-point tour against building the profile file's save text of the same
// tour, in the same run. Target: the export costs at most twice the save text.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench_tours.h"
#include "export/gpx_writer.h"
#include "model/profile_file.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_GpxExportAgainstSaveText(benchmark::State& state) {
  const auto tour = bench::FullTour();
  const alt::ProfileChart chart{550, 800, 10, 200, 0.1, 0, {}};
  double gpx = 0, save = 0;
  std::size_t gpxBytes = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    const std::string exported = alt::BuildGpx(*tour, {3600});
    benchmark::DoNotOptimize(exported.data());
    const auto t1 = Clock::now();
    const std::string text = alt::BuildProfileText(*tour, chart, 12);
    benchmark::DoNotOptimize(text.data());
    const auto t2 = Clock::now();
    gpx += seconds(t1 - t0);
    save += seconds(t2 - t1);
    gpxBytes = exported.size();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["gpx_ms"] = gpx / n * 1000;
  state.counters["save_text_ms"] = save / n * 1000;
  state.counters["gpx_per_save_text"] = save > 0 ? gpx / save : 0;
  state.counters["gpx_kb"] = static_cast<double>(gpxBytes) / 1000;
}
BENCHMARK(BM_GpxExportAgainstSaveText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
