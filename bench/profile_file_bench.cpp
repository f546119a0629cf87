// The profile file of a full-length tour (25001 points). Loading is measured against inflating the
// same file's bytes, saving (building the text) against deflating that text at level 9, each pair
// in the same run; the counters give the ratios (targets: load ≤ 2 × inflate, building the text
// ≤ 0.2 × deflate).
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <memory>
#include <string>

#include "../tests/model/profile_fixtures.h"
#include "model/clear_profile.h"
#include "model/packed_text.h"
#include "model/profile_file.h"

namespace {

using Clock = std::chrono::steady_clock;

// Each benchmark times two steps back to back in every iteration on the same filled tour and sums
// the steady-clock seconds of each side. The load benchmark packs the tour once before the loop,
// then times reading those bytes into a profile it clears each round, unpacking the same bytes
// into text, and a bare uncompress. The build benchmark times building the text and then packing
// that text. report turns each pair of sums into per-iteration milliseconds and their ratio.
std::unique_ptr<alt::TProfile> fullTour() {
  auto p = std::make_unique<alt::TProfile>();
  alt::testing::FillTour(*p, alt::kProfileSlots);
  return p;
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void report(benchmark::State& state, const char* ours, double oursSeconds, const char* reference,
            double referenceSeconds, const char* ratio) {
  const double n = static_cast<double>(state.iterations());
  state.counters[ours] = oursSeconds / n * 1e3;
  state.counters[reference] = referenceSeconds / n * 1e3;
  // The ratio is taken from the sums, since the iteration count cancels.
  state.counters[ratio] = oursSeconds / referenceSeconds;
}

void BM_LoadAgainstInflate(benchmark::State& state) {
  const auto tour = fullTour();
  const std::string file = alt::BuildProfileFile(*tour, alt::testing::SampleChart(), 12);
  auto profile = std::make_unique<alt::TProfile>();
  alt::TOptions options;
  std::string text;
  // The bare zlib call into a buffer of the right size, the least any unpacking can cost.
  std::string raw(alt::BuildProfileText(*tour, alt::testing::SampleChart(), 12).size(), '\0');
  double load = 0, inflate = 0, rawInflate = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    // Clearing is inside the load's timed span, so every read starts from the same cleared profile
    // and the clearing counts as part of loading.
    alt::ClearProfile(*profile, options);
    const alt::ProfileReadResult r = alt::ReadProfileBytes(file, *profile);
    benchmark::DoNotOptimize(r.pointsRead);
    const auto t1 = Clock::now();
    alt::Unpack(file, text);
    benchmark::DoNotOptimize(text.data());
    const auto t2 = Clock::now();
    // uncompress takes the buffer's capacity in rawSize and writes back the length it produced, so
    // the size is reset every iteration.
    uLongf rawSize = raw.size();
    uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize, reinterpret_cast<const Bytef*>(file.data()),
               file.size());
    benchmark::DoNotOptimize(raw.data());
    const auto t3 = Clock::now();
    // The check runs after t3, so it adds nothing to any timed span.
    if (!r.ok() || profile->LastIndex != alt::kProfileSlots - 1) state.SkipWithError("the tour did not load");
    load += seconds(t1 - t0);
    inflate += seconds(t2 - t1);
    rawInflate += seconds(t3 - t2);
  }
  state.counters["packed_kB"] = file.size() / 1024.0;
  // text holds the output of the last iteration's Unpack.
  state.counters["text_kB"] = text.size() / 1024.0;
  report(state, "load_ms", load, "inflate_ms", inflate, "load_per_inflate");
  // The bare-inflate figures are set here, because report covers only one pair.
  state.counters["raw_inflate_ms"] = rawInflate / static_cast<double>(state.iterations()) * 1e3;
  state.counters["load_per_raw_inflate"] = load / rawInflate;
}
BENCHMARK(BM_LoadAgainstInflate)->Unit(benchmark::kMillisecond);

void BM_BuildTextAgainstDeflate(benchmark::State& state) {
  const auto tour = fullTour();
  const alt::ProfileChart chart = alt::testing::SampleChart();
  double build = 0, deflate = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    const std::string text = alt::BuildProfileText(*tour, chart, 12);
    benchmark::DoNotOptimize(text.data());
    const auto t1 = Clock::now();
    const std::string packed = alt::PackText(text);
    benchmark::DoNotOptimize(packed.data());
    const auto t2 = Clock::now();
    build += seconds(t1 - t0);
    deflate += seconds(t2 - t1);
  }
  report(state, "build_ms", build, "deflate_ms", deflate, "build_per_deflate");
}
BENCHMARK(BM_BuildTextAgainstDeflate)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
