// The simulated stick as an ANT interface library, in real time: "sim" runs the scenario loaded
// with antsim_load_scenario (or three demo tours), "sim:FILE" the scenario script FILE.
// The antsim_ functions are for tests only; the link library never binds them.
#include <mutex>
#include <optional>

#include "standins/ant/ant_c_exports.h"
#include "sim/ant/sim_scenario.h"
#include "sim/ant/sim_stick.h"

namespace alt::ant {
namespace {

struct SimLibrary {
  std::mutex mutex;
  std::optional<sim::SimScenario> loaded;
  sim::SimStick* current = nullptr;
  int keyCheck = 0;
};

SimLibrary& library() {
  static SimLibrary l;
  return l;
}

std::optional<sim::SimScenario> scenarioFor(const std::string& port, std::string* error) {
  if (port == "sim" || port.empty()) {
    std::lock_guard lock(library().mutex);
    return library().loaded ? *library().loaded : sim::demoScenario();
  }
  if (port.rfind("sim:", 0) == 0) return sim::loadScenarioFile(port.substr(4), error);
  if (error) *error = "Der simulierte ANT-Stick kennt nur \"sim\" und \"sim:SZENARIO\", nicht \"" + port + "\".";
  return std::nullopt;
}

// Remembers what the stick saw when it goes away, for antsim_key_check.
class TrackedStick : public sim::SimStick {
 public:
  using SimStick::SimStick;
  ~TrackedStick() override {
    std::lock_guard lock(library().mutex);
    library().keyCheck = static_cast<int>(keyCheck());
    if (library().current == this) library().current = nullptr;
  }
};

}  // namespace

bool checkExportedPort(const std::string& port, std::string* error) { return scenarioFor(port, error).has_value(); }

std::unique_ptr<AntPort> makeExportedPort(const std::string& port, std::string* error) {
  auto scenario = scenarioFor(port, error);
  if (!scenario) return nullptr;
  auto stick = std::make_unique<TrackedStick>(std::move(*scenario), sim::SimStick::Mode::RealTime);
  std::lock_guard lock(library().mutex);
  library().current = stick.get();
  return stick;
}

}  // namespace alt::ant

// Loads the scenario the next start uses; 0 when it was understood.
ANT_EXPORT int antsim_load_scenario(const char* text) {
  std::string error;
  auto scenario = alt::sim::parseScenario(text ? text : "", &error);
  if (!scenario) return 1;
  std::lock_guard lock(alt::ant::library().mutex);
  alt::ant::library().loaded = std::move(*scenario);
  return 0;
}

// 0 no key set, 1 the scenario's key (or any when it names none), 2 another key: of the running
// stick, or of the last one.
ANT_EXPORT int antsim_key_check(void) {
  std::lock_guard lock(alt::ant::library().mutex);
  if (alt::ant::library().current) return static_cast<int>(alt::ant::library().current->keyCheck());
  return alt::ant::library().keyCheck;
}
