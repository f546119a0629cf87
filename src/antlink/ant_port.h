#pragma once
// What the link library needs from an ANT interface library, as a C++ interface. The library
// loaded at run time (`LoadedAntPort`) and the in-process simulated stick implement it.
//
// Threads: configuration responses and channel events arrive on threads of the implementation,
// never inside one of the calls below. Responses must not wait for channel events to be handled,
// since a channel event handler may itself wait for a configuration response.
#include <cstddef>
#include <cstdint>
#include <string>

namespace alt::ant {

class AntListener {
 public:
  virtual ~AntListener() = default;
  // A configuration response (messageId 0x40: data = channel, responded message id, code) or a
  // requested message (messageId = its id, data = its content).
  virtual void antResponse(std::uint8_t channel, std::uint8_t messageId, const std::uint8_t* data,
                           std::size_t size) = 0;
  // A channel event; for data events (11, 12) `payload` holds the 8 received bytes, else null.
  virtual void antChannelEvent(std::uint8_t channel, std::uint8_t event, const std::uint8_t* payload) = 0;
};

class AntPort {
 public:
  virtual ~AntPort() = default;
  virtual void setListener(AntListener* listener) = 0;
  virtual bool init(std::uint8_t usbDevice, unsigned baud) = 0;
  virtual void close() = 0;
  virtual bool unassignChannel(std::uint8_t channel) = 0;
  virtual bool assignChannel(std::uint8_t channel, std::uint8_t type, std::uint8_t network) = 0;
  virtual bool setChannelId(std::uint8_t channel, std::uint16_t deviceNumber, std::uint8_t deviceType,
                            std::uint8_t transmissionType) = 0;
  virtual bool setChannelPeriod(std::uint8_t channel, std::uint16_t period) = 0;
  virtual bool setChannelRfFreq(std::uint8_t channel, std::uint8_t frequency) = 0;
  virtual bool setNetworkKey(std::uint8_t network, const std::uint8_t key[8]) = 0;
  virtual bool openChannel(std::uint8_t channel) = 0;
  virtual bool closeChannel(std::uint8_t channel) = 0;
  virtual bool requestMessage(std::uint8_t channel, std::uint8_t messageId) = 0;
  virtual bool sendBurst(std::uint8_t channel, const std::uint8_t* data, std::uint16_t packets) = 0;
  // Why the last call failed, for the user (empty when the library does not say).
  virtual std::string lastError() const = 0;
};

}  // namespace alt::ant
