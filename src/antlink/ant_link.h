#pragma once
// The ANT link library: up to four channels to XT computers, the configuration calls to the ANT
// interface library, the exported operations and the events to the host.
//
// Threads: the exported operations run on the host's thread; responses and channel events come
// on the interface library's threads. Each channel has its own lock; the host callback and the
// interface library are called with no lock of a channel held. A configuration call waits for
// its response on a condition variable, never by polling.
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>

#include "antlink/ant_channel.h"
#include "antlink/ant_codes.h"
#include "antlink/ant_port.h"
#include "antlink/link_settings.h"
#include "platform/clock.h"
#include "platform/config_store.h"

namespace alt::ant {

using HostCallback = std::function<void(std::uint32_t deviceId, int event)>;

struct LinkEnvironment {
  const Clock* clock = nullptr;
  ConfigStore* store = nullptr;
  // Loads the ANT interface library; nullptr with `error` set when it is missing or incomplete.
  std::function<std::unique_ptr<AntPort>(std::string* error)> openPort;
  // "profile_dir" written when the settings have none.
  std::string defaultProfileDir;
  // The pause after starting ANT; tests leave it out.
  std::function<void(int milliseconds)> pause;
  // The network key to use instead of the stored one (a command line may name one).
  std::optional<NetworkKey> networkKey;
  // Seed of the random pair bytes and ids; 0 seeds from the system once.
  std::uint32_t seed = 0;
  // How long a configuration call waits for its response (real time).
  int responseTimeoutMs = 500;
};

class AntLink : public AntListener, private ChannelServices {
 public:
  explicit AntLink(LinkEnvironment env);
  ~AntLink() override;
  AntLink(const AntLink&) = delete;
  AntLink& operator=(const AntLink&) = delete;

  int init(HostCallback callback, std::uint8_t* exchange, std::size_t exchangeCapacity);
  void close();
  int pairingRequest();
  int requestRecordNumber(std::uint32_t deviceId);
  int requestFileHeader(std::uint32_t deviceId, std::uint16_t fileNumber, std::uint8_t* header,
                        std::size_t headerCapacity);
  int requestFile(std::uint32_t deviceId, std::uint16_t fileNumber);
  int deleteAllFiles(std::uint32_t deviceId);
  int transferSetting(std::uint32_t deviceId, const std::uint8_t* record, std::size_t size);
  int endComm(std::uint32_t deviceId);
  // Percent 0..100; a refusal is 0x10000 | its code.
  int filePercentage(std::uint32_t deviceId);
  // Copies "profile_dir" with its terminating zero; false (and "" when there is room) when it does
  // not fit.
  bool profilePath(char* buffer, std::size_t capacity);
  bool changeProfilePath(const char* path);

  bool initialised() const { return initialised_; }
  std::string lastError() const;

  // AntListener
  void antResponse(std::uint8_t channel, std::uint8_t messageId, const std::uint8_t* data, std::size_t size) override;
  void antChannelEvent(std::uint8_t channel, std::uint8_t event, const std::uint8_t* payload) override;

  // For tests: a copy of a channel's states.
  struct ChannelView {
    int linkState, commandState;
    bool pairing, linked, pending;
    std::uint32_t deviceId;
  };
  ChannelView channelView(int channel);

 private:
  // ChannelServices
  void rememberLink(std::uint32_t deviceId, std::uint8_t pairByte) override;
  std::uint32_t freshDeviceId() override;

  // Sets the link state, calls `call` and waits for the response to `messageId` on `channel`.
  // True when the interface library confirmed it.
  bool configure(Channel* channel, int requestedState, std::uint8_t channelByte, std::uint8_t messageId,
                 const std::function<bool(AntPort&)>& call);
  bool setUpForPairing(Channel& channel);
  void closeAndRelease(Channel& channel, bool reportRelease);
  // Runs what a channel step asked for, with no channel lock held.
  void perform(Channel& channel, Effects& fx);
  void deliver(const Delivery& delivery);
  void runEndComm(Channel& channel);
  void runTimeOut(Channel& channel);
  Channel* findChannel(std::uint32_t deviceId, int& refusal);
  // Queues a command for `deviceId` (26, 17, 24 without side effects).
  int command(std::uint32_t deviceId, const Packet& packet, const std::function<int(Channel&)>& prepare = nullptr,
              std::vector<std::uint8_t>* exchangeFirst = nullptr);
  void setError(std::string text);
  long long now() const { return env_.clock->millis(); }

  LinkEnvironment env_;
  LinkSettings settings_;
  std::mutex settingsMutex_;  // the store is not safe across threads
  std::array<std::unique_ptr<Channel>, kChannels> channels_;

  std::unique_ptr<AntPort> port_;
  std::atomic<bool> loaded_{false};
  std::atomic<bool> initialised_{false};
  std::mutex lifecycleMutex_;  // init and close

  HostCallback callback_;
  std::uint8_t* exchange_ = nullptr;
  std::size_t exchangeCapacity_ = 0;
  // The exchange record is one buffer for all channels: each write and the callback that reads
  // it go together. Recursive, because the host may call back in from its callback.
  std::recursive_mutex deliveryMutex_;

  // The waiting-for-response mark.
  std::mutex configMutex_;  // one configuration call at a time
  std::mutex waitMutex_;
  std::condition_variable waitCv_;
  bool waiting_ = false;
  std::uint8_t waitChannel_ = 0, waitMessage_ = 0, waitCode_ = 0;

  std::mutex rngMutex_;
  std::mt19937 rng_;

  mutable std::mutex errorMutex_;
  std::string lastError_;
};

}  // namespace alt::ant
