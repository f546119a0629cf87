// Serves a simulated ZEL5 in update mode on a pseudo-terminal, so that the flasher (the program,
// the library or `altimara-cli firmware flash`) can be run against it by hand or by a script.
//
//   zel5_pty_server [--no-pace] [--refuse-page PROC:PAGE:TIMES[:ANSWER]] [--refuse-frame N[:ANSWER]]
//                   [--silent-pings N] [--low-battery-frame N] [--silent-after N] [--record DIR]
//
// It prints "PORT <path>" and serves until its standard input closes or it is told to stop
// (SIGINT, SIGTERM). With --record it then writes what it flashed as DIR/DP.bin and DIR/MP.bin
// (the image from its start address to 0x10000). Breaches of the device's timing rules go to
// standard error; the exit code is 1 when there were any.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "sim/zel5/zel5_pty.h"

namespace {

std::vector<int> numbers(const std::string& text) {
  std::vector<int> out;
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t colon = text.find(':', at);
    out.push_back(std::atoi(text.substr(at, colon - at).c_str()));
    if (colon == std::string::npos) break;
    at = colon + 1;
  }
  return out;
}

int usage() {
  std::cerr << "zel5_pty_server [--no-pace] [--refuse-page PROC:PAGE:TIMES[:ANSWER]] [--refuse-frame N[:ANSWER]]\n"
               "                [--silent-pings N] [--low-battery-frame N] [--silent-after N] [--record DIR]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  alt::sim::Zel5Faults faults;
  bool pace = true;
  std::string record;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--no-pace") {
      pace = false;
    } else if (arg == "--refuse-page" && hasValue) {
      const auto v = numbers(argv[++i]);
      if (v.size() < 3) return usage();
      faults.pageProcessor = v[0];
      faults.page = v[1];
      faults.pageRefusals = v[2];
      if (v.size() > 3) faults.pageAnswer = static_cast<std::uint8_t>(v[3]);
    } else if (arg == "--refuse-frame" && hasValue) {
      const auto v = numbers(argv[++i]);
      faults.refuseFrame = v[0];
      if (v.size() > 1) faults.refuseAnswer = static_cast<std::uint8_t>(v[1]);
    } else if (arg == "--silent-pings" && hasValue) {
      faults.unansweredPings = std::atoi(argv[++i]);
    } else if (arg == "--low-battery-frame" && hasValue) {
      faults.lowBatteryFrame = std::atoi(argv[++i]);
    } else if (arg == "--silent-after" && hasValue) {
      faults.silentAfterFrames = std::atoi(argv[++i]);
    } else if (arg == "--record" && hasValue) {
      record = argv[++i];
    } else {
      return usage();
    }
  }
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  const auto start = std::chrono::steady_clock::now();
  alt::sim::Zel5PtyServer server(faults, [start] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  }, pace);
  std::string error;
  if (!server.start(&error)) {
    std::cerr << "zel5_pty_server: " << error << '\n';
    return 1;
  }
  std::cout << "PORT " << server.portName() << std::endl;

  // Standard input closing stops the server like a signal does.
  std::thread([] {
    char c;
    while (::read(0, &c, 1) > 0) {
    }
    kill(getpid(), SIGTERM);
  }).detach();
  int signal = 0;
  sigwait(&stopSignals, &signal);
  server.stop();

  return server.inspect([&](const alt::sim::Zel5Device& device) {
    for (int p : {1, 0}) {
      const auto& flashed = device.flashed(p);
      if (!record.empty() && flashed) {
        std::ofstream out(record + (p == 1 ? "/DP.bin" : "/MP.bin"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(flashed->image.data()), static_cast<long>(flashed->image.size()));
      }
    }
    for (const std::string& v : device.violations()) std::cerr << "violation: " << v << '\n';
    return device.violations().empty() ? 0 : 1;
  });
}
