// Scanning a full 64 KB ZEL4 Pro dump and extracting every tour of it, against one plain pass over
// the same bytes that sums its 16-bit words (the checksum alone). Target: at most 3 times that pass.
#include <benchmark/benchmark.h>

#include <memory>

#include "import/zel_import.h"
#include "import/zel_tour_reader.h"
#include "zel_dump_builder.h"

namespace {

// The ring filled with tours of 200 blocks each, one after another.
const std::string& fullDump() {
  static const std::string dump = [] {
    alt::ZelDumpBuilder b(alt::ZelForm::Pro);
    const int tourBlocks = 200;
    for (int start = 0; start + tourBlocks + 2 <= b.ringBlocks(); start += tourBlocks + 2) {
      alt::ZelTourSpec t;
      t.headerBlock = start;
      t.kind = 0x21;
      t.followMarker = true;
      t.blocks.resize(tourBlocks);
      int k = 0;
      for (auto& blk : t.blocks) {
        for (auto& s : blk.samples) {
          s = alt::ZelSample(3 + k % 4, k % 7 - 3, k % 5 == 0 ? 1 : 15);
          ++k;
        }
        blk.cadence = 80;
      }
      b.addTour(t);
    }
    return b.build();
  }();
  return dump;
}

void BM_ChecksumPass(benchmark::State& state) {
  const std::string& d = fullDump();
  for (auto _ : state) {
    std::uint32_t sum = 0;
    for (size_t at = 6; at + 1 < 6 + 65536; at += 2)
      sum += static_cast<std::uint8_t>(d[at]) | (static_cast<std::uint8_t>(d[at + 1]) << 8);
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<long long>(state.iterations()) * 65536);
}
BENCHMARK(BM_ChecksumPass);

// The scan, then every listed tour decoded and handed over into the staging profile that the
// raw-data flow keeps from one tour and one dump to the next. The figures of each tour feed a sum
// that the loop must produce.
void BM_ScanAndExtractEveryTour(benchmark::State& state) {
  const alt::DumpImage image{fullDump(), "Connect.dat", {2024, 8, 15}};
  alt::FakeClock clock;
  const alt::DecodeSettings settings;
  alt::ZelStaging staging;
  for (auto _ : state) {
    const alt::ZelListing listing = alt::ListDump(image, clock);
    alt::ZelTourReader reader(image, listing, clock, staging);
    double figures = 0;
    for (size_t tour = 1; tour < listing.lines.size(); ++tour) {
      alt::RecordingDecodeHost host;
      if (!reader.Read(static_cast<int>(tour), settings, host)) state.SkipWithError("a tour was not decoded");
      const alt::TProfile& p = reader.Staged();
      figures += p.LastIndex + p.header.TotalDistance + p.header.Climb + p.series.DaySeconds[p.LastIndex];
    }
    benchmark::DoNotOptimize(figures);
    state.counters["tours"] = static_cast<double>(listing.lines.size() - 1);
  }
  state.SetBytesProcessed(static_cast<long long>(state.iterations()) * 65536);
}
BENCHMARK(BM_ScanAndExtractEveryTour);

// The listing alone, to tell the scan's share from the extraction's.
void BM_ScanOnly(benchmark::State& state) {
  const alt::DumpImage image{fullDump(), "Connect.dat", {2024, 8, 15}};
  alt::FakeClock clock;
  for (auto _ : state) benchmark::DoNotOptimize(alt::ListDump(image, clock).lines.size());
  state.SetBytesProcessed(static_cast<long long>(state.iterations()) * 65536);
}
BENCHMARK(BM_ScanOnly);

// What one import from the raw-data window costs: scan, one tour, and the hand-over into the
// workspace, which then holds a profile of its own (the power estimate included).
void BM_ScanAndImportOneTour(benchmark::State& state) {
  const alt::DumpImage image{fullDump(), "Connect.dat", {2024, 8, 15}};
  alt::FakeClock clock;
  auto ws = std::make_unique<alt::Workspace>();
  for (auto _ : state) {
    const alt::ZelListing listing = alt::ListDump(image, clock);
    alt::RecordingDecodeHost host;
    benchmark::DoNotOptimize(alt::ImportZelTour(*ws, image, listing, 1, clock, host).ok);
  }
}
BENCHMARK(BM_ScanAndImportOneTour);

}  // namespace

BENCHMARK_MAIN();
