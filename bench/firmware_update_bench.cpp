// A firmware update of a full two-section image (both processors from 0x1400 to 0x10000, 944
// pages) over a pseudo-terminal to the simulated ZEL5 at 115200 baud, against the protocol's
// floor: the line time of every frame's bytes and of its answer at that rate, plus the pauses the
// device needs. The simulator answers at line pace, so the floor is what a perfect host reaches.
// Target: ratio at most 1.15.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <chrono>

#include "firmflash/firmware_image.h"
#include "firmflash/flash_runner.h"
#include "firmflash/serial_stream.h"
#include "firmware_text_builder.h"
#include "sim/zel5/zel5_pty.h"

namespace {

using namespace alt::firm;

constexpr int kBaud = 115200;

class QuietObserver : public FlashObserver {
 public:
  void log(const std::string&) override {}
};

// The pauses of an update of both processors: closing after the test (200 + 500 ms), reopening
// (500 ms), closing at the end (200 + 500 ms), per processor; 500 ms between them.
constexpr double kPausesSeconds = 2 * (0.7 + 0.5 + 0.7) + 0.5;

double lineSeconds(const std::vector<alt::sim::Zel5FrameRecord>& frames) {
  long long bytes = 0;
  for (const auto& f : frames) bytes += static_cast<long long>(f.size) + (f.answer >= 0 ? 1 : 0);
  return static_cast<double>(bytes) * 10.0 / kBaud;  // start bit, eight data bits, stop bit
}

void BM_FirmwareUpdateOverPty(benchmark::State& state) {
  const FirmwareLoad load = LoadFirmware("bench.TiHex", alt::tools::TwoSectionFirmware(0x1400, 0x1400));
  if (!load.ok) {
    state.SkipWithError(load.error.c_str());
    return;
  }
  const std::vector<ProcessorImage> images = ImagesToWrite(load);
  double measured = 0, floor = 0;
  for (auto _ : state) {
    const auto origin = std::chrono::steady_clock::now();
    alt::sim::Zel5PtyServer server({}, [origin] {
      return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - origin).count();
    });
    if (!server.start()) {
      state.SkipWithError("no pseudo-terminal");
      return;
    }
    SteadyTimebase time;
    AbortFlag abort;
    alt::SystemClock clock;
    QuietObserver observer;
    SerialStream stream(server.portName(), kBaud, time, abort);
    UpdateMachine machine(observer, clock, {});
    const auto begin = std::chrono::steady_clock::now();
    FlashRunner(stream, time, abort).drive(machine, machine.startUpdate(images));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    state.SetIterationTime(seconds);
    const bool same = server.inspect([&](const alt::sim::Zel5Device& d) {
      floor += lineSeconds(d.frames()) + kPausesSeconds;
      return d.violations().empty() && d.flashed(0) && d.flashed(1) &&
             d.flashed(1)->image == load.section(kDataProcessor)->image &&
             d.flashed(0)->image == load.section(kMainProcessor)->image;
    });
    if (!machine.succeeded() || !same) {
      state.SkipWithError("the update failed or the device holds another image");
      return;
    }
    measured += seconds;
  }
  state.counters["floor_s"] = floor / static_cast<double>(state.iterations());
  state.counters["update_s"] = measured / static_cast<double>(state.iterations());
  state.counters["ratio"] = measured / floor;
}
BENCHMARK(BM_FirmwareUpdateOverPty)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(2);

}  // namespace

// The serial port wants an application object on its thread.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
