#pragma once
// The ANT interface over a byte stream to a stick: each call becomes an ANT serial message; a
// reader thread takes the stick's messages apart. Configuration responses go to the listener
// from the reader thread; channel events are handed to a thread of their own, so that an event
// handler may make a configuration call and wait for its response.
#include <array>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "antlink/ant_port.h"
#include "standins/ant/ant_frame.h"
#include "standins/ant/byte_transport.h"

namespace alt::ant {

class SerialAntPort : public AntPort {
 public:
  explicit SerialAntPort(std::unique_ptr<ByteTransport> transport, int startupTimeoutMs = 2000);
  ~SerialAntPort() override;

  void setListener(AntListener* listener) override { listener_ = listener; }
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

  // Messages that could not be taken apart (bytes dropped by the receiver).
  std::size_t droppedBytes() const;

 private:
  struct Event {
    std::uint8_t channel, event;
    bool hasPayload;
    std::array<std::uint8_t, 8> payload;
  };
  bool send(std::uint8_t id, std::initializer_list<std::uint8_t> data);
  bool sendBytes(const std::vector<std::uint8_t>& bytes);
  void readLoop();
  void eventLoop();
  void handle(const Frame& frame);
  void queueEvent(Event e);
  void setError(const std::string& text);

  std::unique_ptr<ByteTransport> transport_;
  const int startupTimeoutMs_;
  AntListener* listener_ = nullptr;

  std::mutex writeMutex_;
  mutable std::mutex stateMutex_;
  std::condition_variable stateCv_;
  bool running_ = false;
  bool started_ = false;  // the stick sent its start-up message
  bool lost_ = false;
  std::string lastError_;
  std::size_t dropped_ = 0;
  std::array<int, 4> burstSequence_{};  // next expected sequence of a burst from the stick, -1 idle

  std::deque<Event> events_;
  std::thread reader_, dispatcher_;
};

}  // namespace alt::ant
