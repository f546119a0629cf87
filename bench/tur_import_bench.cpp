// Importing a Morvidane ".tur" file of 25000 points against loading the same tour's profile file,
// each from disk into a workspace, in the same run. The import reads, decodes, hands over into a
// staging profile and makes it the current profile; the load reads, inflates, parses and settles
// the chart. Target: import_per_load ≤ 1.0.
//
// A second pair leaves the disk out: the import of the file's bytes against reading the packed
// profile bytes into a cleared profile.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "../tests/import/tour_file_builders.h"
#include "import/tour_file_import.h"
#include "model/clear_profile.h"
#include "model/profile_file.h"
#include "platform/scripted_prompter.h"
#include "shell/profile_commands.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class QuietHost : public alt::TourFileHost {
 public:
  void progress(int, int) override {}
  void hideProgress() override {}
  void pulseCurveOff() override {}
  void noTimeAxis() override {}
  void ShowArchive(const fs::path&) override {}
  void ShowXTRawData(const fs::path&) override {}
  void ShowZelRawData(const fs::path&) override {}
  bool LoadProfileFile(const fs::path&) override { return false; }
  bool AskToSaveChanges() override { return true; }
};

// A 5-second recording of 25000 points with markers: about 35 hours of riding, which the
// 24-bit seconds hold.
std::string fullTur() {
  alt::testing::TurSpec s;
  s.records = alt::testing::EvenRecords(alt::kImportLimit, 5);
  for (int m = 1; m <= 40; ++m) s.markers.emplace_back(std::to_string(m * 3000), "Marke " + std::to_string(m));
  return alt::testing::BuildTur(s);
}

struct Files {
  fs::path folder, tur, alp;
  std::string turBytes, alpBytes;
  Files() {
    folder = fs::temp_directory_path() / "altimara-tur-bench";
    fs::create_directories(folder);
    tur = folder / "Tour.tur";
    alp = folder / "Tour.alp";
    turBytes = fullTur();
    std::ofstream(tur, std::ios::binary) << turBytes;
    // The profile file of the same tour, as the program saves it after the import.
    auto ws = std::make_unique<alt::Workspace>();
    alt::FakeClock clock;
    alt::ScriptedPrompter prompter;
    QuietHost host;
    alt::ImportTourFile(*ws, tur, clock, prompter, host);
    alpBytes = alt::BuildProfileFile(ws->profile, alt::ChartOf(ws->options), alt::SourceCodeToStore(ws->options));
    std::ofstream(alp, std::ios::binary) << alpBytes;
  }
  ~Files() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void report(benchmark::State& state, const char* ours, double oursSeconds, const char* reference,
            double referenceSeconds, const char* ratio) {
  const double n = static_cast<double>(state.iterations());
  state.counters[ours] = oursSeconds / n * 1e3;
  state.counters[reference] = referenceSeconds / n * 1e3;
  state.counters[ratio] = oursSeconds / referenceSeconds;
}

void BM_TurImportAgainstAlpLoad(benchmark::State& state) {
  const Files files;
  auto imported = std::make_unique<alt::Workspace>();
  auto loaded = std::make_unique<alt::Workspace>();
  alt::FakeClock clock;
  QuietHost host;
  // The main window keeps one staging profile from import to import, as it keeps its profile from
  // load to load.
  alt::ImportStaging staging;
  double import = 0, load = 0;
  for (auto _ : state) {
    alt::ScriptedPrompter prompter;
    const auto t0 = Clock::now();
    const alt::TourImportResult r = alt::ImportTourFile(*imported, files.tur, clock, prompter, host, staging);
    benchmark::DoNotOptimize(imported->profile.LastIndex);
    const auto t1 = Clock::now();
    const alt::LoadProfileResult l = alt::LoadProfile(*loaded, prompter, true, false, files.alp);
    benchmark::DoNotOptimize(loaded->profile.LastIndex);
    const auto t2 = Clock::now();
    if (!r.imported || !l.loaded || imported->profile.LastIndex != loaded->profile.LastIndex)
      state.SkipWithError("the tour did not import or load");
    import += seconds(t1 - t0);
    load += seconds(t2 - t1);
  }
  state.counters["tur_kB"] = files.turBytes.size() / 1024.0;
  state.counters["alp_kB"] = files.alpBytes.size() / 1024.0;
  report(state, "import_ms", import, "load_ms", load, "import_per_load");
}
BENCHMARK(BM_TurImportAgainstAlpLoad)->Unit(benchmark::kMillisecond);

void BM_TurBytesAgainstAlpBytes(benchmark::State& state) {
  const Files files;
  auto ws = std::make_unique<alt::Workspace>();
  auto profile = std::make_unique<alt::TProfile>();
  alt::TOptions options;
  alt::FakeClock clock;
  QuietHost host;
  alt::ImportStaging staging;
  double import = 0, read = 0;
  for (auto _ : state) {
    alt::ScriptedPrompter prompter;
    const auto t0 = Clock::now();
    const alt::TourImportResult r =
        alt::ImportTourBytes(*ws, files.turBytes, files.tur, clock, prompter, host, staging);
    benchmark::DoNotOptimize(ws->profile.LastIndex);
    const auto t1 = Clock::now();
    alt::ClearProfile(*profile, options);
    const alt::ProfileReadResult p = alt::ReadProfileBytes(files.alpBytes, *profile);
    benchmark::DoNotOptimize(profile->LastIndex);
    const auto t2 = Clock::now();
    if (!r.imported || !p.ok()) state.SkipWithError("the tour did not import or read");
    import += seconds(t1 - t0);
    read += seconds(t2 - t1);
  }
  report(state, "import_ms", import, "read_ms", read, "import_per_read");
}
BENCHMARK(BM_TurBytesAgainstAlpBytes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
