#pragma once
// The simulated stick speaking ANT serial messages: messages from the program become calls on
// the stick, and what the stick reports becomes messages back. This is what the pseudo-terminal
// server runs, so that the real interface layer can be tested end to end.
#include <array>
#include <functional>
#include <mutex>
#include <vector>

#include "sim/ant/sim_stick.h"
#include "standins/ant/ant_frame.h"

namespace alt::sim {

class SimSerialBridge : public StickSink {
 public:
  using Writer = std::function<void(const std::vector<std::uint8_t>&)>;
  SimSerialBridge(SimStick& stick, Writer write);

  // Bytes from the program.
  void receive(const std::uint8_t* bytes, std::size_t size);

  // StickSink
  void stickResponse(std::uint8_t channel, std::uint8_t messageId, const std::uint8_t* data, std::size_t size) override;
  void stickEvent(std::uint8_t channel, std::uint8_t event) override;
  void stickBurstPacket(std::uint8_t channel, const std::uint8_t payload[8], bool first, bool last) override;

 private:
  void handle(const ant::Frame& frame);
  void send(std::uint8_t id, const std::vector<std::uint8_t>& data);

  SimStick& stick_;
  Writer write_;
  std::mutex writeMutex_;
  ant::FrameReceiver receiver_;
  std::array<std::vector<std::uint8_t>, 4> incomingBurst_;
  std::array<int, 4> incomingSequence_{};
  std::array<int, 4> outgoingSequence_{};
};

// A pseudo-terminal with the simulated stick behind it, served on a thread of its own.
class SimPtyServer {
 public:
  explicit SimPtyServer(SimScenario scenario);
  ~SimPtyServer();
  // The terminal's path for the program; empty when no pseudo-terminal could be made.
  bool start(std::string* error);
  void stop();
  const std::string& path() const { return path_; }
  SimStick& stick() { return stick_; }

 private:
  void serve();

  SimStick stick_;
  SimSerialBridge bridge_;
  int master_ = -1, slave_ = -1;
  int wakeRead_ = -1, wakeWrite_ = -1;
  std::string path_;
  std::thread thread_;
};

}  // namespace alt::sim
