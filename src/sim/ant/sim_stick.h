#pragma once
// A simulated ANT USB stick with an XT computer in range, as an ANT interface for the link
// library. Configuration calls are answered on a response thread of their own. Channel events
// follow the radio: once a channel has found the computer there is one message slot per channel
// period (4096/32768 s); in each slot a waiting burst of the program goes out (event 5), the
// computer's next packet comes in (event 12), and then the program gets its transmit
// opportunity (event 3).
//
// Stepped mode: time moves only in `advance`, which runs the slots in order on the caller's
// thread and sets the virtual clock the link library reads. Real-time mode: a thread of the
// stick sleeps until the next slot (scaled by the scenario's time scale).
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "antlink/ant_port.h"
#include "sim/ant/sim_scenario.h"
#include "sim/ant/virtual_clock.h"
#include "sim/ant/xt_computer.h"

namespace alt::sim {

// What the stick hands on: the in-process port passes it to the link library, the serial bridge
// turns it into ANT messages.
class StickSink {
 public:
  virtual ~StickSink() = default;
  virtual void stickResponse(std::uint8_t channel, std::uint8_t messageId, const std::uint8_t* data,
                             std::size_t size) = 0;
  virtual void stickEvent(std::uint8_t channel, std::uint8_t event) = 0;
  // A packet of a burst from the computer; first/last mark its place in the burst.
  virtual void stickBurstPacket(std::uint8_t channel, const std::uint8_t payload[8], bool first, bool last) = 0;
};

class SimStick : public ant::AntPort {
 public:
  enum class Mode { Stepped, RealTime };
  // `clock` is set by `advance` in stepped mode (may be null in real-time mode).
  SimStick(SimScenario scenario, Mode mode, VirtualClock* clock = nullptr);
  ~SimStick() override;

  // The stick passes everything to `sink` instead of an AntListener (serial bridge).
  void setSink(StickSink* sink);

  // AntPort
  void setListener(ant::AntListener* listener) override;
  bool init(std::uint8_t usbDevice, unsigned baud) override;
  void close() override;
  bool unassignChannel(std::uint8_t channel) override;
  bool assignChannel(std::uint8_t channel, std::uint8_t type, std::uint8_t network) override;
  bool setChannelId(std::uint8_t channel, std::uint16_t deviceNumber, std::uint8_t deviceType,
                    std::uint8_t transmissionType) override;
  bool setChannelPeriod(std::uint8_t channel, std::uint16_t period) override;
  bool setChannelRfFreq(std::uint8_t channel, std::uint8_t frequency) override;
  bool setNetworkKey(std::uint8_t network, const std::uint8_t key[8]) override;
  bool openChannel(std::uint8_t channel) override;
  bool closeChannel(std::uint8_t channel) override;
  bool requestMessage(std::uint8_t channel, std::uint8_t messageId) override;
  bool sendBurst(std::uint8_t channel, const std::uint8_t* data, std::uint16_t packets) override;
  std::string lastError() const override;

  // Stepped mode: runs every slot up to `milliseconds` from now.
  void advance(long long milliseconds);
  long long nowMicros() const;

  // What the computer and the stick saw, for tests.
  enum class KeyCheck { NotSet, Matches, Differs };
  KeyCheck keyCheck() const;
  std::vector<std::uint8_t> commandsHeard() const;
  std::vector<std::uint8_t> settingsHeard() const;
  std::size_t dataPacketsSent() const;
  std::uint32_t computerId() const;
  // Channel period in simulated microseconds.
  static long long periodMicros(std::uint16_t period) { return period * 1000000LL / 32768; }

 private:
  struct Channel {
    bool assigned = false, open = false, tracking = false;
    std::uint8_t deviceType = 0;
    std::uint16_t period = 8192;
    long long openedAt = 0, nextSlot = 0;
    std::vector<std::uint8_t> hostBurst;
    bool burstWaiting = false;
  };
  struct Event {
    std::uint8_t channel, event;
    bool packet = false;
    std::array<std::uint8_t, 8> payload{};
    bool first = false, last = false;
  };
  struct Response {
    std::uint8_t channel, messageId;
    std::vector<std::uint8_t> data;
  };

  void respond(std::uint8_t channel, std::uint8_t messageId, std::uint8_t code);
  template <typename Check>
  bool configure(std::uint8_t channelByte, std::uint8_t message, Check check);
  void queueResponse(Response r);
  bool computerFound(const Channel& c) const;
  // One message slot of `channel` at time `t`; events go to `out`.
  void runSlot(int channel, long long t, std::vector<Event>& out);
  // The channel with the earliest slot, or -1.
  int nextChannel(long long& at) const;
  void deliver(const std::vector<Event>& events);
  void responseLoop();
  void realTimeLoop();
  long long realNowMicros() const;

  SimScenario scenario_;
  const Mode mode_;
  VirtualClock* clock_;
  XtComputer computer_;

  mutable std::mutex mutex_;  // guards everything below
  std::condition_variable wake_;
  ant::AntListener* listener_ = nullptr;
  StickSink* sink_ = nullptr;
  std::array<Channel, 4> channels_{};
  std::deque<Event> immediate_;
  std::optional<std::array<std::uint8_t, 8>> keyHeard_;
  int txFailures_;
  bool running_ = false;
  long long virtualMicros_ = 0;
  std::string lastError_;

  std::mutex responseMutex_;
  std::condition_variable responseWake_;
  std::deque<Response> responses_;
  bool stopResponses_ = false;
  std::thread responseThread_;
  std::thread realTimeThread_;
  std::chrono::steady_clock::time_point epoch_;
  std::atomic<bool> delivering_{false};
};

}  // namespace alt::sim
