#pragma once
// A simulated ZEL5 served on a pseudo-terminal: the flasher opens the slave side like a serial
// port. The server answers at the pace of the line speed the host set (each frame's bytes and the
// answer byte as long as they would take on a real line), so timings match a real cable.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "sim/zel5/zel5_device.h"

namespace alt::sim {

class Zel5PtyServer {
 public:
  // `now` is the time the device checks the host's pauses against (virtual time in tests).
  Zel5PtyServer(Zel5Faults faults, std::function<long long()> now, bool paceToLineSpeed = true);
  ~Zel5PtyServer();

  // Opens the pseudo-terminal and starts serving; false with `error` set when that fails.
  bool start(std::string* error = nullptr);
  void stop();
  const std::string& portName() const { return slavePath_; }

  // The device, while the server holds still.
  template <typename F>
  auto inspect(F&& f) {
    std::lock_guard lock(mutex_);
    return f(static_cast<const Zel5Device&>(device_));
  }

 private:
  void serve();
  long long lineMicrosPerByte() const;

  Zel5Device device_;
  std::function<long long()> now_;
  bool pace_;
  int master_ = -1;
  int slaveKeeper_ = -1;  // keeps the line up while the host has the port closed
  int wake_[2] = {-1, -1};
  std::string slavePath_;
  std::mutex mutex_;
  std::thread thread_;
};

}  // namespace alt::sim
