// Start-up: `altimara TOUR.alp` from process start to the first painted chart, against a bare main
// window with one label from process start to its first paint. Both run off screen, with their
// settings in a scratch home that a first, unmeasured start has set up.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path ProgramFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

struct Scratch {
  fs::path home;
  fs::path tour;
  Scratch() {
    char pattern[] = "/tmp/altimara-startup-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("no scratch folder");
    home = pattern;
    tour = home / "Tour.alp";
    // The demo tour that every build writes beside the programs' folder.
    fs::copy_file(ProgramFolder().parent_path() / "demo" / "Demo.alp", tour);
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(home, ec);
  }
};

Scratch& Shared() {
  static Scratch scratch;
  return scratch;
}

// Runs a program to its end with the scratch home and the off-screen platform; false if it failed.
// With `waitFor` set, a program still running after that time is stopped and counts as done.
bool Run(const fs::path& program, const std::vector<std::string>& args,
         std::chrono::milliseconds waitFor = std::chrono::milliseconds(0)) {
  const Scratch& s = Shared();
  std::vector<std::string> env = {"HOME=" + s.home.string(),
                                  "XDG_CONFIG_HOME=" + (s.home / "config").string(),
                                  "XDG_DATA_HOME=" + (s.home / "data").string(),
                                  "XDG_RUNTIME_DIR=" + s.home.string(),
                                  "QT_QPA_PLATFORM=offscreen",
                                  "ALTIMARA_QUIT_AFTER_FIRST_CHART=1"};
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.rfind("PATH=", 0) == 0 || entry.rfind("ASAN_OPTIONS=", 0) == 0 || entry.rfind("LANG=", 0) == 0)
      env.push_back(entry);
  }
  std::vector<std::string> argv = {program.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv, cenv;
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  for (auto& e : env) cenv.push_back(e.data());
  cenv.push_back(nullptr);

  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, cargv[0], &quiet, nullptr, cargv.data(), cenv.data());
  posix_spawn_file_actions_destroy(&quiet);
  if (rc != 0) return false;
  int status = 0;
  if (waitFor.count() == 0) {
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  // A first start greets the user and waits; its settings are written before the greeting.
  const auto until = std::chrono::steady_clock::now() + waitFor;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Measure(benchmark::State& state, const fs::path& program, const std::vector<std::string>& args) {
  // The first start writes the settings and is not measured.
  if (!Run(program, args, std::chrono::seconds(15))) {
    state.SkipWithError(("cannot run " + program.string()).c_str());
    return;
  }
  for (auto _ : state) {
    if (!Run(program, args)) {
      state.SkipWithError("run failed");
      return;
    }
  }
}

void BM_AltimaraFirstChart(benchmark::State& state) {
  Measure(state, ProgramFolder() / "altimara", {Shared().tour.string()});
}

void BM_BareWindowFirstPaint(benchmark::State& state) {
  Measure(state, ProgramFolder() / "bare_window_probe", {});
}

}  // namespace

BENCHMARK(BM_BareWindowFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_AltimaraFirstChart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK_MAIN();
