// Serves the simulated ANT stick with an XT computer on a pseudo-terminal, so that the ANT
// interface library (or anything speaking ANT serial messages) can be run against it:
//   ant_pty_server [--script FILE] [--link PATH]
// prints the terminal's path and serves until interrupted.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "sim/ant/sim_serial_bridge.h"

namespace {
volatile std::sig_atomic_t stopRequested = 0;
void onSignal(int) { stopRequested = 1; }
}  // namespace

int main(int argc, char** argv) {
  std::string script, link;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--script" && i + 1 < argc) script = argv[++i];
    else if (arg == "--link" && i + 1 < argc) link = argv[++i];
    else {
      std::fprintf(stderr, "Aufruf: ant_pty_server [--script SZENARIO] [--link PFAD]\n");
      return 2;
    }
  }
  std::string error;
  std::optional<alt::sim::SimScenario> scenario =
      script.empty() ? alt::sim::demoScenario() : alt::sim::loadScenarioFile(script, &error);
  if (!scenario) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  alt::sim::SimPtyServer server(std::move(*scenario));
  if (!server.start(&error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  if (!link.empty()) {
    std::error_code ec;
    std::filesystem::remove(link, ec);
    std::filesystem::create_symlink(server.path(), link, ec);
    if (ec) std::fprintf(stderr, "Verweis %s: %s\n", link.c_str(), ec.message().c_str());
  }
  std::printf("%s\n", server.path().c_str());
  std::fflush(stdout);
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  while (!stopRequested) ::pause();
  server.stop();
  if (!link.empty()) std::filesystem::remove(link);
  return 0;
}
