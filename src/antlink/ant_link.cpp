/*
 * Runs the link library behind the C interface: `init` loads the port through the environment,
 * starts the stick and sets the network key, and `close` undoes it. Each configuration call goes
 * through `configure`, which records one awaited response and blocks on a condition variable until
 * `antResponse` clears the mark or the timeout passes. Channel events from the port's threads are
 * handed to the `Channel` under its lock, which only records `Effects`. `perform` then carries
 * them out with no channel lock held. Host operations find a channel by device id and queue a
 * command through `command`, which refuses calls until pairing has linked that channel.
 */
#include "antlink/ant_link.h"

#include <chrono>
#include <cstring>

namespace alt::ant {

// `settings_` is built from `*env_.store`, so the store must be set; `env_` is declared first and
// is therefore already moved in when `settings_` reads it.
AntLink::AntLink(LinkEnvironment env) : env_(std::move(env)), settings_(*env_.store) {
  // Each channel keeps its index as its number, which is both the channel byte sent to the port
  // and the index `antChannelEvent` looks up.
  for (int i = 0; i < kChannels; ++i) channels_[i] = std::make_unique<Channel>(static_cast<std::uint8_t>(i));
  // Seeded once: pair bytes and ids drawn later must not repeat a sequence.
  rng_.seed(env_.seed ? env_.seed : std::random_device{}());
}

// `close` returns at once when no port is held, so destroying a link that was never started does
// nothing more.
AntLink::~AntLink() { close(); }

void AntLink::setError(std::string text) {
  std::lock_guard lock(errorMutex_);
  lastError_ = std::move(text);
}

std::string AntLink::lastError() const {
  std::lock_guard lock(errorMutex_);
  return lastError_;
}

// Results: kAlreadyInitialised on a second call, kLibraryMissing when no port opens, kStartFailed
// when the stick or key fails, else kAccepted.
int AntLink::init(HostCallback callback, std::uint8_t* exchange, std::size_t exchangeCapacity) {
  std::lock_guard life(lifecycleMutex_);
  if (initialised_) return kAlreadyInitialised;
  std::string error;
  std::unique_ptr<AntPort> port = env_.openPort ? env_.openPort(&error) : nullptr;
  if (!port) {
    setError(error.empty() ? "Die ANT-Schnittstellenbibliothek fehlt." : error);
    return kLibraryMissing;
  }
  loaded_ = true;
  // A key given in the environment wins; the stored key is read only when none was given.
  std::optional<NetworkKey> key = env_.networkKey;
  {
    std::lock_guard lock(settingsMutex_);
    settings_.ensureProfileDir(env_.defaultProfileDir);
    if (!key) key = settings_.networkKey();
  }
  for (auto& c : channels_) {
    std::lock_guard lock(c->mutex);
    c->reset();
  }
  callback_ = std::move(callback);
  exchange_ = exchange;
  // With no exchange buffer the capacity is forced to 0, so `deliver` and `command` never copy
  // into it.
  exchangeCapacity_ = exchange ? exchangeCapacity : 0;

  port_ = std::move(port);
  // The listener is set before `init`, so responses the stick sends while starting already reach
  // `antResponse`.
  port_->setListener(this);
  // Undoes the port, `loaded_` and the callback and yields kStartFailed; the channels were already
  // reset above.
  auto fail = [&](std::string why) {
    setError(std::move(why));
    port_->close();
    port_.reset();
    loaded_ = false;
    callback_ = nullptr;
    return kStartFailed;
  };
  if (!port_->init(kUsbDevice, kBaud)) {
    const std::string why = port_->lastError();
    return fail(why.empty() ? "Der ANT-Stick kann nicht gestartet werden." : why);
  }
  if (env_.pause) env_.pause(500);
  // The key is checked only after the stick has started, so a missing key also closes the port
  // again through `fail`.
  if (!key) return fail("Kein ANT-Netzwerkschlüssel eingestellt (Wert \"network_key\", 16 Hexadezimalziffern).");
  const NetworkKey k = *key;
  // No channel is passed, so no link state changes; the awaited response is matched on the network
  // number in place of a channel byte.
  if (!configure(nullptr, 0, kNetwork, msg::kNetworkKey, [&](AntPort& p) { return p.setNetworkKey(kNetwork, k.data()); })) {
    return fail("Der ANT-Stick nimmt den Netzwerkschlüssel nicht an.");
  }
  initialised_ = true;
  return kAccepted;
}

void AntLink::close() {
  std::lock_guard life(lifecycleMutex_);
  // Each channel is closed and released before the port closes; each of these steps may wait up to
  // `responseTimeoutMs`. No release events go to the host.
  if (!port_) return;
  for (auto& c : channels_) closeAndRelease(*c, false);
  port_->close();
  for (auto& c : channels_) {
    std::lock_guard lock(c->mutex);
    c->reset();
  }
  port_.reset();
  loaded_ = initialised_ = false;
  // Taken last, so a delivery already running finishes before the callback and exchange record are
  // cleared.
  std::lock_guard delivery(deliveryMutex_);
  callback_ = nullptr;
  exchange_ = nullptr;
  exchangeCapacity_ = 0;
}

// The link state moves to `requestedState` before the call and to `requestedState + 1` only if
// confirmed and still unchanged; an event that changed it meanwhile keeps its value.
// `configMutex_` serialises calls because there is a single waiting mark.
bool AntLink::configure(Channel* channel, int requestedState, std::uint8_t channelByte, std::uint8_t messageId,
                        const std::function<bool(AntPort&)>& call) {
  if (!port_) return false;
  std::lock_guard serial(configMutex_);
  if (channel) {
    std::lock_guard lock(channel->mutex);
    channel->linkState = requestedState;
  }
  {
    std::lock_guard lock(waitMutex_);
    waiting_ = true;
    waitChannel_ = channelByte;
    waitMessage_ = messageId;
    // Preset to 0xFF so that a timeout, which leaves the code untouched, never reads as kNoError.
    waitCode_ = 0xFF;
  }
  const bool sent = call(*port_);
  bool confirmed;
  {
    std::unique_lock lock(waitMutex_);
    // A call that could not be sent skips the wait; `wait_for` with a predicate gives false on
    // timeout, and clearing `waiting_` afterwards makes a late response find nothing to match.
    const bool answered =
        sent && waitCv_.wait_for(lock, std::chrono::milliseconds(env_.responseTimeoutMs), [&] { return !waiting_; });
    waiting_ = false;
    confirmed = answered && waitCode_ == response::kNoError;
  }
  if (confirmed && channel) {
    std::lock_guard lock(channel->mutex);
    if (channel->linkState == requestedState) channel->linkState = requestedState + 1;
  }
  return confirmed;
}

void AntLink::antResponse(std::uint8_t channel, std::uint8_t messageId, const std::uint8_t* data, std::size_t size) {
  if (messageId == msg::kChannelResponse) {
    // Channel responses need channel, message id and code; events on the channel carry no
    // configuration result and are dropped.
    if (!data || size < 3 || data[1] == msg::kEventOnChannel) return;
    {
      std::lock_guard lock(waitMutex_);
      if (waiting_ && data[1] == waitMessage_ && data[0] == waitChannel_) {
        waiting_ = false;
        waitCode_ = data[2];
        waitCv_.notify_all();
      }
    }
    // A burst refused on a link silent for too long: the channel's next event times it out.
    if (data[2] == response::kTransferInProgress && data[0] < kChannels) {
      Channel& c = *channels_[data[0]];
      std::lock_guard lock(c.mutex);
      // Only for channels at or past kIdle that have had no activity for longer than
      // kInactivityMs.
      if (c.linkState >= link::kIdle && now() - c.lastActivity > kInactivityMs) c.timeoutDue = true;
    }
    return;
  }
  (void)channel;
  std::lock_guard lock(waitMutex_);
  if (waiting_ && waitMessage_ == messageId) {
    waiting_ = false;
    waitCode_ = response::kNoError;
    waitCv_.notify_all();
  }
}

void AntLink::antChannelEvent(std::uint8_t channel, std::uint8_t ev, const std::uint8_t* payload) {
  // Event numbers out of range are dropped; a data event without payload returns before `perform`,
  // so nothing is done.
  if (channel >= kChannels) return;
  Channel& c = *channels_[channel];
  Effects fx;
  {
    std::lock_guard lock(c.mutex);
    const long long t = now();
    if (ev == event::kDataReceived || ev == event::kBurstPacket) {
      if (!payload) return;
      Packet p;
      std::memcpy(p.data(), payload, p.size());
      c.handleReply(p, t, *this, fx);
    } else if (ev == event::kTransmit || ev == event::kTransferStart) {
      // Transmit and transfer-start events are both chances for the channel to send.
      c.transmitOpportunity(t, fx);
    } else {
      c.channelEvent(ev, t, fx);
    }
  }
  perform(c, fx);
}

// Order: burst first, then deliveries, time-out, end, close, release. A time-out runs a further
// step and its own `perform` recursively.
void AntLink::perform(Channel& c, Effects& fx) {
  if (!fx.burst.empty() && port_) {
    // The packet count is the byte count divided by 8, e.g. 24 bytes give 3 packets; bytes past
    // the last full 8 are not sent.
    port_->sendBurst(c.number, fx.burst.data(), static_cast<std::uint16_t>(fx.burst.size() / 8));
  }
  for (const Delivery& d : fx.deliveries) deliver(d);
  if (fx.timeOut) runTimeOut(c);
  if (fx.finishEnd) closeAndRelease(c, true);
  if (fx.closeChannel) {
    configure(&c, link::kCloseRequested, c.number, msg::kClose, [&](AntPort& p) { return p.closeChannel(c.number); });
  }
  if (fx.release) {
    configure(&c, link::kReleaseRequested, c.number, msg::kUnassign,
              [&](AntPort& p) { return p.unassignChannel(c.number); });
  }
}

// The copy into the exchange record and the callback that reads it share `deliveryMutex_`, so
// another channel cannot overwrite the record in between; both copies are cut to the receiving
// capacity.
void AntLink::deliver(const Delivery& d) {
  std::lock_guard lock(deliveryMutex_);
  if (exchange_ && !d.exchange.empty()) {
    std::memcpy(exchange_, d.exchange.data(), std::min(d.exchange.size(), exchangeCapacity_));
  }
  if (d.fillHeader && d.headerTarget) {
    std::memcpy(d.headerTarget, d.header.data(), std::min(d.header.size(), d.headerCapacity));
  }
  if (callback_) callback_(d.deviceId, d.event);
}

void AntLink::runTimeOut(Channel& c) {
  Effects fx;
  {
    std::lock_guard lock(c.mutex);
    c.timeOut(fx);
  }
  perform(c, fx);
}

void AntLink::runEndComm(Channel& c) {
  Effects fx;
  {
    std::lock_guard lock(c.mutex);
    c.endCommunication(fx);
  }
  perform(c, fx);
}

void AntLink::closeAndRelease(Channel& c, bool reportRelease) {
  // Release is tried even when closing was not confirmed.
  configure(&c, link::kCloseRequested, c.number, msg::kClose, [&](AntPort& p) { return p.closeChannel(c.number); });
  configure(&c, link::kReleaseRequested, c.number, msg::kUnassign,
            [&](AntPort& p) { return p.unassignChannel(c.number); });
  if (reportRelease) {
    Delivery d;
    d.deviceId = c.deviceId;
    d.event = kEvReleased;
    deliver(d);
  }
}

// The first channel that is neither pairing, linked nor configuring is reset and claimed. Results:
// kNotInitialised, kNoChannel, kStartFailed or kAccepted.
int AntLink::pairingRequest() {
  if (!initialised_) return kNotInitialised;
  Channel* chosen = nullptr;
  for (auto& c : channels_) {
    std::lock_guard lock(c->mutex);
    if (c->pairing || c->linked || c->configuring) continue;
    c->reset();
    // Claimed at once, so that a second request picks another channel.
    c->configuring = true;
    c->pairing = true;
    chosen = c.get();
    break;
  }
  if (!chosen) return kNoChannel;
  const bool ok = setUpForPairing(*chosen);
  std::lock_guard lock(chosen->mutex);
  chosen->configuring = false;
  if (!ok) {
    chosen->pairing = false;
    return kStartFailed;
  }
  // The inactivity clock starts only once setup succeeded.
  chosen->lastActivity = now();
  return kAccepted;
}

bool AntLink::setUpForPairing(Channel& c) {
  const std::uint8_t n = c.number;
  // A channel left over from before may still be open: close and release it first; on a fresh
  // channel the stick refuses both, which is fine.
  configure(&c, link::kCloseRequested, n, msg::kClose, [&](AntPort& p) { return p.closeChannel(n); });
  configure(&c, link::kReleaseRequested, n, msg::kUnassign, [&](AntPort& p) { return p.unassignChannel(n); });
  // The version and capabilities answers are waited for, but their results do not decide success.
  configure(&c, link::kVersionRequested, n, msg::kVersion, [&](AntPort& p) { return p.requestMessage(n, msg::kVersion); });
  configure(&c, link::kVersionRequested, n, msg::kCapabilities,
            [&](AntPort& p) { return p.requestMessage(n, msg::kCapabilities); });
  {
    std::lock_guard rng(rngMutex_);
    const int r = std::uniform_int_distribution<int>(0, 32767)(rng_);
    std::lock_guard lock(c.mutex);
    // Scales 0..32767 onto 0..255: r = 16384 gives 16384*255/32767 = 127, r = 32767 gives 255; the
    // product stays below `int`'s limit.
    c.pairByte = static_cast<std::uint8_t>(r * 255 / 32767);
  }
  // `&&` stops at the first step that is not confirmed, leaving the channel in that step's
  // requested state.
  return configure(&c, link::kAssignRequested, n, msg::kAssign,
                   [&](AntPort& p) { return p.assignChannel(n, kChannelType, kNetwork); }) &&
         configure(&c, link::kIdRequested, n, msg::kChannelId,
                   [&](AntPort& p) { return p.setChannelId(n, 0, kDeviceType, kTransmissionType); }) &&
         configure(&c, link::kPeriodRequested, n, msg::kPeriod,
                   [&](AntPort& p) { return p.setChannelPeriod(n, kChannelPeriod); }) &&
         configure(&c, link::kRfRequested, n, msg::kRfFrequency,
                   [&](AntPort& p) { return p.setChannelRfFreq(n, kRfFrequency); }) &&
         configure(&c, link::kOpenRequested, n, msg::kOpen, [&](AntPort& p) { return p.openChannel(n); });
}

// Id 0 never matches. The refusal is always kUnknownId, and `deviceId` is read without the channel
// lock, so callers check it again under the lock.
Channel* AntLink::findChannel(std::uint32_t deviceId, int& refusal) {
  refusal = kUnknownId;
  if (deviceId == 0) return nullptr;
  for (auto& c : channels_) {
    if (c->deviceId == deviceId) return c.get();
  }
  return nullptr;
}

// Refusals come in this order: unknown id, not linked, busy (a command running or pending), then
// `prepare`'s own result; only then is the command queued.
int AntLink::command(std::uint32_t deviceId, const Packet& packet, const std::function<int(Channel&)>& prepare,
                     std::vector<std::uint8_t>* exchangeFirst) {
  int refusal;
  Channel* c = findChannel(deviceId, refusal);
  if (!c) return refusal;
  Effects fx;
  int result;
  {
    std::lock_guard lock(c->mutex);
    if (c->deviceId != deviceId) return kUnknownId;
    if (!c->linked) return kNotLinked;
    if (c->commandState != command::kNone || c->pending) return kBusy;
    if (prepare) {
      result = prepare(*c);
      if (result != kAccepted) return result;
    }
    result = c->queueCommand(packet, now(), fx);
  }
  // Written after the channel lock is dropped but before `perform` sends anything.
  if (exchangeFirst && !exchangeFirst->empty()) {
    // The name goes into the exchange record before the request goes out.
    std::lock_guard lock(deliveryMutex_);
    if (exchange_) std::memcpy(exchange_, exchangeFirst->data(), std::min(exchangeFirst->size(), exchangeCapacity_));
  }
  perform(*c, fx);
  return result;
}

int AntLink::requestRecordNumber(std::uint32_t deviceId) {
  Packet p{};
  p[0] = out::kRecordNumber;
  return command(deviceId, p);
}

int AntLink::requestFileHeader(std::uint32_t deviceId, std::uint16_t fileNumber, std::uint8_t* header,
                               std::size_t headerCapacity) {
  // The host's header buffer is kept in the channel until the header arrives; a null buffer gets
  // capacity 0.
  return command(deviceId, fileHeaderPacket(fileNumber), [&](Channel& c) {
    c.hostHeader = header;
    c.hostHeaderCapacity = header ? headerCapacity : 0;
    c.headerFirstHalf = false;
    return int(kAccepted);
  });
}

int AntLink::requestFile(std::uint32_t deviceId, std::uint16_t fileNumber) {
  std::vector<std::uint8_t> name;
  return command(
      deviceId, fileRequestPacket(fileNumber, 0),
      [&](Channel& c) {
        std::string dir;
        {
          std::lock_guard lock(settingsMutex_);
          dir = settings_.profileDir();
        }
        if (dir.empty()) {
          setError("Kein Download-Ordner eingestellt (\"profile_dir\").");
          return int(kFileFailed);
        }
        const std::string fileName = downloadFileName(env_.clock->now().date, fileNumber);
        std::string error;
        // The file lands in `<profile_dir>/<deviceId>/<name>`, e.g. "/p/42/<name>" for device 42.
        if (!c.file.create(std::filesystem::path(dir) / std::to_string(deviceId) / fileName, &error)) {
          setError(error);
          return int(kFileFailed);
        }
        c.fileName = fileName;
        c.transfer.start(fileNumber, &c.file);
        name.assign(fileName.begin(), fileName.end());
        // The name is zero-terminated for the host's exchange record.
        name.push_back(0);
        return int(kAccepted);
      },
      &name);
}

int AntLink::deleteAllFiles(std::uint32_t deviceId) {
  Packet p{};
  p[0] = out::kDeleteAll;
  return command(deviceId, p);
}

int AntLink::transferSetting(std::uint32_t deviceId, const std::uint8_t* record, std::size_t size) {
  // Parsed before any lock; a short record is refused inside `prepare`, so unknown, not-linked and
  // busy take precedence.
  const std::optional<XtSettings> settings = parseSettingsRecord(record, size);
  Packet p{};
  p[0] = out::kSettings;
  return command(deviceId, p, [&](Channel& c) {
    if (!settings) {
      setError("Der Einstellungssatz ist zu kurz.");
      return int(kFileFailed);
    }
    c.settingsBurst = settingsBurst(*settings);
    c.settingsResends = 0;
    return int(kAccepted);
  });
}

// No busy check: ending runs even while a command is in progress.
int AntLink::endComm(std::uint32_t deviceId) {
  int refusal;
  Channel* c = findChannel(deviceId, refusal);
  if (!c) return refusal;
  {
    std::lock_guard lock(c->mutex);
    if (c->deviceId != deviceId) return kUnknownId;
    if (!c->linked) return kNotLinked;
  }
  runEndComm(*c);
  return kAccepted;
}

int AntLink::filePercentage(std::uint32_t deviceId) {
  int refusal;
  Channel* c = findChannel(deviceId, refusal);
  // Refusals are set apart from percentages by bit 16, e.g. not linked (17) gives 0x10011 = 65553.
  if (!c) return 0x10000 | refusal;
  std::lock_guard lock(c->mutex);
  if (c->deviceId != deviceId) return 0x10000 | kUnknownId;
  if (!c->linked) return 0x10000 | kNotLinked;
  return c->transfer.percentage();
}

bool AntLink::profilePath(char* buffer, std::size_t capacity) {
  if (!buffer || capacity == 0) return false;
  std::string dir;
  {
    std::lock_guard lock(settingsMutex_);
    dir = settings_.profileDir();
  }
  // The text needs its length plus one: a 10-character folder fits a capacity of 11; with 10 the
  // buffer gets "" and false.
  if (dir.size() + 1 > capacity) {
    buffer[0] = '\0';
    return false;
  }
  std::memcpy(buffer, dir.c_str(), dir.size() + 1);
  return true;
}

bool AntLink::changeProfilePath(const char* path) {
  if (!path) return false;
  std::lock_guard lock(settingsMutex_);
  return settings_.setProfileDir(path);
}

void AntLink::rememberLink(std::uint32_t deviceId, std::uint8_t pairByte) {
  std::lock_guard lock(settingsMutex_);
  settings_.storeLink(deviceId, pairByte);
}

// Draws up to 256 random ids in 1..32768 that the settings do not know, then scans in order; 0
// when every id is known.
std::uint32_t AntLink::freshDeviceId() {
  std::lock_guard settings(settingsMutex_);
  std::lock_guard rng(rngMutex_);
  std::uniform_int_distribution<std::uint32_t> draw(1, 32768);
  for (int attempt = 0; attempt < 256; ++attempt) {
    const std::uint32_t id = draw(rng_);
    if (!settings_.knowsDevice(id)) return id;
  }
  // Nearly every id is taken: look for one in order rather than drawing for ever.
  for (std::uint32_t id = 1; id <= 32768; ++id) {
    if (!settings_.knowsDevice(id)) return id;
  }
  return 0;
}

AntLink::ChannelView AntLink::channelView(int channel) {
  // `at` throws std::out_of_range for a bad channel index.
  Channel& c = *channels_.at(channel);
  std::lock_guard lock(c.mutex);
  return {c.linkState, c.commandState, c.pairing, c.linked, c.pending, c.deviceId};
}

}  // namespace alt::ant
