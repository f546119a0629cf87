#pragma once
// One ANT channel to one computer: its record and the protocol steps that run under its lock.
// The steps only change the record and say what is to be done next (`Effects`); the library
// does that after unlocking, so that the interface library and the host are never called while
// a channel is locked.
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "antlink/download_file.h"
#include "antlink/file_transfer.h"
#include "antlink/xt_packets.h"

namespace alt::ant {

// An event for the host with the bytes that go into the exchange record first.
struct Delivery {
  std::uint32_t deviceId = 0;
  int event = 0;
  std::vector<std::uint8_t> exchange;
  // Event 4 also fills the host's header record.
  bool fillHeader = false;
  std::array<std::uint8_t, kHostHeaderSize> header{};
  std::uint8_t* headerTarget = nullptr;
  std::size_t headerCapacity = 0;
};

struct Effects {
  std::vector<std::uint8_t> burst;  // a multiple of 8 bytes
  bool timeOut = false;
  bool finishEnd = false;  // the end of communication is decided: close, release, event 9
  bool closeChannel = false;
  bool release = false;
  std::vector<Delivery> deliveries;
};

// What a channel needs from the library around it.
class ChannelServices {
 public:
  virtual ~ChannelServices() = default;
  virtual void rememberLink(std::uint32_t deviceId, std::uint8_t pairByte) = 0;
  // A random id 1..32768 that no stored pair byte uses yet; 0 when none is left.
  virtual std::uint32_t freshDeviceId() = 0;
};

struct Channel {
  explicit Channel(std::uint8_t n) : number(n) {}

  const std::uint8_t number;
  std::mutex mutex;  // guards everything below except deviceId
  std::atomic<std::uint32_t> deviceId{0};

  int linkState = 0;
  int commandState = 0;
  bool pairing = false;
  bool linked = false;
  bool configuring = false;  // the library is setting the channel up
  bool timeoutDue = false;   // the stick reported a transfer in progress on a silent link
  std::uint8_t pairByte = 0;
  long long lastActivity = 0, lastSend = 0, waitStart = 0;
  bool pending = false;
  Packet pendingPacket{};
  std::vector<std::uint8_t> packet = std::vector<std::uint8_t>(8, 0);  // the bytes last sent
  Packet received{};
  RawHeader header{};
  bool headerFirstHalf = false;
  std::uint8_t* hostHeader = nullptr;
  std::size_t hostHeaderCapacity = 0;
  std::array<std::uint8_t, kSettingsBurstSize> settingsBurst{};
  int settingsResends = 0;
  DownloadFile file;
  FileTransfer transfer;
  std::string fileName;

  // Clears the record for a new pairing.
  void reset();

  // Sends `bytes` as the command that starts command state `state`.
  void sendCommand(const std::uint8_t* bytes, std::size_t size, int state, long long now, Effects& fx);
  // Queues a command for the host; the result code of the export.
  int queueCommand(const Packet& packet, long long now, Effects& fx);
  void toIdle(long long now);

  void transmitOpportunity(long long now, Effects& fx);
  void channelEvent(std::uint8_t event, long long now, Effects& fx);
  void handleReply(const Packet& packet, long long now, ChannelServices& services, Effects& fx);
  // The time-out of an idle link: what the library does next is in `fx`.
  void timeOut(Effects& fx);
  // End of communication: state and the 0x07 packet; the library then closes and releases.
  void endCommunication(Effects& fx);

 private:
  void sendQueued(const Packet& packet, long long now, Effects& fx);
  void handleLinkReply(std::uint32_t id, long long now, ChannelServices& services, Effects& fx);
  void applyTransfer(FileTransfer::Step step, long long now, Effects& fx);
  Delivery delivery(int event) const;
};

}  // namespace alt::ant
