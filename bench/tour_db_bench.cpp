// A tour database of 10,000 records. The extended search (reading the file, as every search
// does, and testing each record against its bounds) and the grid's sort by each column (on the
// grid's bytes in memory, as a click on a column header does) are measured against one plain pass
// over the same records' bytes in the same run: reading the file and summing every byte of its
// records for the search, summing them in memory for the sort. The counters give the ratios
// (target ≤ 2). Both sides are timed in the thread's CPU time, so that other work on a busy machine
// does not land on one side of the ratio.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <time.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "diary/log_grid.h"
#include "diary/tour_search.h"
#include "platform/atomic_file.h"

namespace {

namespace fs = std::filesystem;
// The calling thread's CPU time, in seconds.
double cpuNow() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

constexpr int kRecords = 10000;

// Records with the spread of a real diary: names sharing prefixes, dates over 25 years.
std::string databaseBytes() {
  static const char* const names[] = {"Seerunde", "Bergtour", "Feierabendrunde", "Alpencross Etappe", "Stadtpark",
                                      "Bergtour Nord", "Hausrunde", "Marathon"};
  alt::TourDbHeader h;
  h.Count = kRecords;
  std::string bytes = alt::EncodeTourDbHeader(h);
  bytes.resize(alt::SlotOffset(alt::kFirstTourSlot), '\0');
  unsigned seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFF; };
  for (int i = 0; i < kRecords; ++i) {
    alt::TourRecord r;
    r.TourName = std::string(names[next() % 8]) + " " + std::to_string(next() % 100);
    char file[32], date[16], dur[16];
    std::snprintf(file, sizeof file, "T%05d.alp", i);
    std::snprintf(date, sizeof date, "%02u.%02u.%04u", next() % 28 + 1, next() % 12 + 1, 2000 + next() % 25);
    std::snprintf(dur, sizeof dur, "%02u:%02u:%02u", next() % 10, next() % 60, next() % 60);
    r.ProfileFile = file;
    r.TourDate = date;
    r.Duration = dur;
    r.Distance = static_cast<float>(next() % 20000) / 100.0f;
    r.Difficulty = static_cast<std::uint8_t>(next() % 6 + 1);
    r.Category = static_cast<std::uint8_t>(next() % 6 + 1);
    r.AvgSpeed = static_cast<float>(next() % 3500) / 100.0f;
    r.MaxSpeed = r.AvgSpeed * 2;
    r.AvgPulse = static_cast<std::uint8_t>(100 + next() % 80);
    r.MaxPulse = static_cast<std::uint8_t>(r.AvgPulse + 20);
    r.Climb = static_cast<std::uint16_t>(next() % 3000);
    r.Descent = static_cast<std::uint16_t>(next() % 3000);
    r.MaxAltitude = static_cast<std::uint16_t>(next() % 4000);
    bytes += alt::EncodeTourRecord(r);
  }
  return bytes;
}

struct DatabaseFile {
  fs::path folder = fs::temp_directory_path() / ("altimara-tourdb-bench-" + std::to_string(::getpid()));
  fs::path path = folder / "Touren.dat";
  std::string bytes = databaseBytes();
  DatabaseFile() {
    fs::create_directories(folder);
    alt::writeFileAtomic(path, bytes);
  }
  ~DatabaseFile() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

const DatabaseFile& database() {
  static const DatabaseFile file;
  return file;
}

// One plain pass: every byte of every record, once.
std::uint64_t plainPass(const std::string& bytes) {
  std::uint64_t sum = 0;
  for (std::size_t i = alt::SlotOffset(alt::kFirstTourSlot); i < bytes.size(); ++i) sum += static_cast<unsigned char>(bytes[i]);
  return sum;
}

void report(benchmark::State& state, double ours, double reference) {
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_us"] = ours / n * 1e6;
  state.counters["plain_pass_us"] = reference / n * 1e6;
  state.counters["ratio"] = ours / reference;
}

void BM_ExtendedSearch(benchmark::State& state) {
  const DatabaseFile& db = database();
  alt::ExtendedBounds bounds;
  bounds.bounds[2 * alt::kSearchDistance] = "40";
  bounds.bounds[2 * alt::kSearchDistance + 1] = "120";
  bounds.bounds[2 * alt::kSearchClimb] = "500";
  bounds.bounds[2 * alt::kSearchDuration + 1] = "6";
  bounds.difficultyFrom = 2;
  double ours = 0, reference = 0;
  std::size_t hits = 0;
  for (auto _ : state) {
    const auto t0 = cpuNow();
    std::string bytes;
    alt::readWholeFile(db.path, bytes);
    const auto file = alt::TourDbFile::FromBytes(std::move(bytes));
    std::vector<alt::SearchHit> found;
    alt::ExtendedSearch(*file, "Touren.dat", *alt::LimitsOf(bounds), found);
    benchmark::DoNotOptimize(found.data());
    hits = found.size();
    const auto t1 = cpuNow();
    std::string plain;
    alt::readWholeFile(db.path, plain);
    benchmark::DoNotOptimize(plainPass(plain));
    const auto t2 = cpuNow();
    ours += (t1 - t0);
    reference += (t2 - t1);
  }
  state.counters["hits"] = static_cast<double>(hits);
  report(state, ours, reference);
}
BENCHMARK(BM_ExtendedSearch)->Unit(benchmark::kMicrosecond);

void BM_SortByColumn(benchmark::State& state) {
  const DatabaseFile& db = database();
  const int column = static_cast<int>(state.range(0));
  alt::LogGrid grid;
  grid.AddDatabase("Touren.dat", *alt::TourDbFile::FromBytes(db.bytes));
  double ours = 0, reference = 0;
  bool descending = false;
  for (auto _ : state) {
    const auto t0 = cpuNow();
    const std::vector<int> order = grid.Sort(column, descending);
    benchmark::DoNotOptimize(order.data());
    const auto t1 = cpuNow();
    benchmark::DoNotOptimize(plainPass(db.bytes));
    const auto t2 = cpuNow();
    ours += (t1 - t0);
    reference += (t2 - t1);
    descending = !descending;
  }
  state.SetLabel(alt::LogColumnTitles()[column]);
  report(state, ours, reference);
}
BENCHMARK(BM_SortByColumn)->DenseRange(0, alt::kLogColumns - 1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
