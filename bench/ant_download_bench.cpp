// Downloading a 64 KB tour file from the simulated XT computer through the simulated stick in
// real time, against the time the burst messages of that file alone need at the channel's
// message period (one packet per 4096/32768 s): the radio's own limit. Target: at most 1.1 times
// that, with the process asleep while it waits: the host waits on a condition variable, the
// stick's thread sleeps until its next message slot, nothing polls.
//
// A real radio needs 20 minutes for this file; the simulated one runs ANT_BENCH_TIME_SCALE times
// faster (default 32, so one message every 3.9 ms), which makes the per-message cost of the link
// library and the stick 32 times more visible than on a real radio.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>

#include "antlink/ant_link.h"
#include "sim/ant/sim_stick.h"
#include "sim/ant/xt_tour_maker.h"

namespace {

using namespace alt;
using namespace std::chrono;

double timeScale() {
  const char* text = std::getenv("ANT_BENCH_TIME_SCALE");
  const double v = text ? std::atof(text) : 0;
  return v > 0 ? v : 32;
}

const std::vector<std::uint8_t>& tour() {
  static const std::vector<std::uint8_t> bytes = [] {
    sim::TourSpec spec;
    spec.records = 2000;
    spec.minimumSize = 65536;
    return sim::makeXtTour(spec);
  }();
  return bytes;
}

// The burst of the file: the restart packet, the data packets, the end packet.
long long burstPackets() { return 1 + static_cast<long long>(tour().size() / 7) + 1; }

nanoseconds slot() {
  return duration_cast<nanoseconds>(duration<double>(ant::kChannelPeriod / 32768.0 / timeScale()));
}

double processCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

double measuredLimit = 0;  // seconds, from the reference below

// The radio's limit as a program can reach it: sleeping until each message slot in turn.
void BM_BurstMessagesAtPeriod(benchmark::State& state) {
  std::mutex m;
  std::condition_variable never;
  for (auto _ : state) {
    const auto start = steady_clock::now();
    std::unique_lock lock(m);
    for (long long i = 1; i <= burstPackets(); ++i) {
      const auto due = start + i * slot();
      while (steady_clock::now() < due) never.wait_until(lock, due);
    }
    const double elapsed = duration<double>(steady_clock::now() - start).count();
    state.SetIterationTime(elapsed);
    measuredLimit = elapsed;
  }
  state.counters["packets"] = static_cast<double>(burstPackets());
  state.counters["time_scale"] = timeScale();
}
BENCHMARK(BM_BurstMessagesAtPeriod)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

class Store : public ConfigStore {
 public:
  std::optional<std::string> read(std::string_view, std::string_view name) const override {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(std::string(name));
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }
  void writeText(std::string_view, std::string_view name, const std::string& v) override {
    std::lock_guard lock(mutex_);
    values_[std::string(name)] = v;
  }
  void writeInt(std::string_view k, std::string_view name, int v) override { writeText(k, name, std::to_string(v)); }
  void remove(std::string_view, std::string_view) override {}
  std::vector<std::string> names(std::string_view) const override { return {}; }
  bool sync() override { return true; }
  bool readable() const override { return true; }

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::string> values_;
};

struct HostEvents {
  std::mutex mutex;
  std::condition_variable arrived;
  std::vector<int> seen;
  bool waitFor(int event) {
    std::unique_lock lock(mutex);
    return arrived.wait_for(lock, seconds(7200), [&] { return std::find(seen.begin(), seen.end(), event) != seen.end(); });
  }
};

void BM_DownloadTour64K(benchmark::State& state) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("altimara-ant-bench-" + std::to_string(::getpid()));
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    Store store;
    store.writeText("", "network_key", "0123456789abcdef");
    store.writeText("", "profile_dir", dir.string() + "/");
    sim::SimScenario scenario;
    scenario.deviceId = 64;
    scenario.timeScale = timeScale();
    scenario.files = {tour()};
    SystemClock clock;
    ant::LinkEnvironment env;
    env.clock = &clock;
    env.store = &store;
    env.openPort = [&](std::string*) {
      return std::make_unique<sim::SimStick>(scenario, sim::SimStick::Mode::RealTime);
    };
    ant::AntLink link(std::move(env));
    HostEvents events;
    std::array<std::uint8_t, 264> exchange{};
    link.init([&](std::uint32_t, int event) {
      std::lock_guard lock(events.mutex);
      events.seen.push_back(event);
      events.arrived.notify_all();
    }, exchange.data(), exchange.size());
    if (link.pairingRequest() != ant::kAccepted || !events.waitFor(ant::kEvLinked)) {
      state.SkipWithError("no link to the simulated computer");
      break;
    }
    const double cpuBefore = processCpuSeconds();
    const auto start = steady_clock::now();
    if (link.requestFile(64, 0) != ant::kAccepted || !events.waitFor(ant::kEvFileReceived)) {
      state.SkipWithError("the download did not finish");
      break;
    }
    const double elapsed = duration<double>(steady_clock::now() - start).count();
    const double cpu = processCpuSeconds() - cpuBefore;
    state.SetIterationTime(elapsed);
    const double limit = burstPackets() * duration<double>(slot()).count();
    state.counters["ratio_to_period_limit"] = elapsed / limit;
    if (measuredLimit > 0) state.counters["ratio_to_measured_limit"] = elapsed / measuredLimit;
    state.counters["cpu_share"] = cpu / elapsed;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(dir / "64" / std::string(
        reinterpret_cast<const char*>(exchange.data()))));
    link.close();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DownloadTour64K)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
