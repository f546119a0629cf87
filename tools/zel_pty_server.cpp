// Serves a ZEL raw dump as the memory of a simulated ZEL computer on a pseudo-terminal, so that
// "Inter&face Einlesen" runs without a device:
//   zel_pty_server DUMP [--silent] [--wrong-sum] [--cut N]
// prints the terminal's path on the first line; point VELMO_IMPORT_PORT (or VELMO_IMPORT_COM<n>,
// VELMO_IMPORT_USB) at it. Runs until interrupted.
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/atomic_file.h"
#include "sim/zel/zel_computer_sim.h"
#include "standins/velmoimport/zel_memory_link.h"

namespace {

std::atomic<bool> stopRequested{false};

void onSignal(int) { stopRequested = true; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s DUMP [--silent] [--wrong-sum] [--cut N]\n", argv[0]);
    return 2;
  }
  alt::sim::ZelComputerFaults faults;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--silent") faults.silent = true;
    else if (a == "--wrong-sum") faults.wrongSum = true;
    else if (a == "--cut" && i + 1 < argc) faults.cutAfter = std::atoll(argv[++i]);
    else {
      std::fprintf(stderr, "unknown option %s\n", a.c_str());
      return 2;
    }
  }
  std::string memory;
  if (!alt::readWholeFile(argv[1], memory, alt::zellink::kMaxDumpBytes) || memory.empty()) {
    std::fprintf(stderr, "cannot read the dump %s\n", argv[1]);
    return 1;
  }
  int master = -1, slave = -1;
  char name[256] = {};
  if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
    std::perror("openpty");
    return 1;
  }
  termios t{};
  tcgetattr(slave, &t);
  cfmakeraw(&t);
  tcsetattr(slave, TCSANOW, &t);
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  std::printf("%s\n", name);
  std::fflush(stdout);
  // The slave stays open here, so the line does not hang up between two reads.
  const int answered = alt::sim::ServeZelMemory(master, memory, stopRequested, faults);
  std::fprintf(stderr, "%d request(s) answered\n", answered);
  ::close(slave);
  ::close(master);
  return 0;
}
