#pragma once
// The scripted XT computer at the other end of the radio: it answers the program's command
// packets with reply packets and sends tour files as 0xA0, 0xA1..0xAF (sequence 1..15, then 1
// again) and 0xE0 with the bytes left over. Faults of the scenario are applied to what it sends.
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "sim/ant/sim_scenario.h"

namespace alt::sim {

using SimPacket = std::array<std::uint8_t, 8>;

class XtComputer {
 public:
  explicit XtComputer(const SimScenario& scenario);

  // A burst from the program (a multiple of 8 bytes).
  void receive(const std::uint8_t* data, std::size_t size);

  struct Output {
    enum class Kind { Deliver, Drop, Duplicate, BurstFail };
    Kind kind = Kind::Deliver;
    SimPacket packet{};
    bool first = false, last = false;  // position in its burst
  };
  bool hasOutput() const { return !queue_.empty(); }
  Output next();

  std::uint32_t deviceId() const { return id_; }
  bool silent() const { return silentAfter_ == 0; }
  // First byte of every command the computer heard (answered or not), in order.
  const std::vector<std::uint8_t>& commands() const { return commands_; }
  const std::vector<std::uint8_t>& settingsReceived() const { return settings_; }
  std::size_t files() const { return files_.size(); }
  // Data packets sent for files (0xA1..0xAF), for the timing of a download.
  std::size_t dataPacketsSent() const { return dataPackets_; }

 private:
  struct Queued {
    SimPacket packet;
    bool first, last;
    int file;    // -1 when not file data
    int index;   // position in the file's transfer
  };
  void reply(std::initializer_list<SimPacket> packets);
  void sendFile(std::uint16_t file, std::uint16_t page);

  std::uint32_t id_;
  std::vector<std::vector<std::uint8_t>> files_;
  std::vector<SimFault> faults_;
  int silentAfter_;
  std::deque<Queued> queue_;
  std::vector<std::uint8_t> commands_;
  std::vector<std::uint8_t> settings_;
  std::vector<std::uint8_t> settingsBurst_;
  std::size_t dataPackets_ = 0;
};

}  // namespace alt::sim
