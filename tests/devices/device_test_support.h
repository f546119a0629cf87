#pragma once
// What the device tests share: a scratch folder per test, the simulated ZEL computer on a
// pseudo-terminal, and a ZEL5 dump with two tours.
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "sim/zel/zel_computer_sim.h"
#include "zel_dump_builder.h"

namespace alt::testing {

namespace fs = std::filesystem;

inline fs::path ScratchFolder(const std::string& tag) {
  const fs::path root = fs::temp_directory_path() /
                        ("altimara-devices-" + std::to_string(::getpid()) + "-" + tag + "-" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(root);
  fs::create_directories(root);
  return root;
}

inline std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Tours at 08:00 and 09:00 of one day, 48 samples of 5 s each.
inline std::string TwoTourZel5Dump() {
  ZelDumpBuilder b(ZelForm::Zel5);
  for (int start : {0, 10}) {
    ZelTourSpec t;
    t.headerBlock = start;
    t.kind = 0x21;
    t.followMarker = true;
    t.hour = 8 + start / 10;
    t.blocks.resize(8);
    int k = 0;
    for (auto& blk : t.blocks) {
      for (auto& s : blk.samples) {
        s = ZelSample(2 + k % 3, k % 5 - 2, k % 4 == 0 ? 1 : 0);
        ++k;
      }
      blk.temperature = 18;
      blk.cadence = 70;
    }
    t.blocks.back().cadence = 20;
    b.addTour(t);
  }
  return b.build();
}

// The simulated computer on the master side of a pseudo-terminal, served from a thread.
class SimulatedZel {
 public:
  explicit SimulatedZel(std::string memory, sim::ZelComputerFaults faults = {}) {
    char name[256] = {};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) return;
    termios t{};
    tcgetattr(slave_, &t);
    cfmakeraw(&t);
    tcsetattr(slave_, TCSANOW, &t);
    path_ = name;
    server_ = std::thread([this, memory = std::move(memory), faults] {
      answered_ = sim::ServeZelMemory(master_, memory, stop_, faults);
    });
  }
  ~SimulatedZel() {
    stop_ = true;
    if (server_.joinable()) server_.join();
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
  }
  const std::string& path() const { return path_; }
  int answered() {
    stop_ = true;
    if (server_.joinable()) server_.join();
    return answered_;
  }

 private:
  int master_ = -1, slave_ = -1;
  std::string path_;
  std::atomic<bool> stop_{false};
  std::thread server_;
  int answered_ = 0;
};

}  // namespace alt::testing
