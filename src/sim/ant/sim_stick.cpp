/*
 * Simulates the stick behind the AntPort interface. Configuration calls are checked under mutex_
 * in configure and answered by queueing a Response, which responseLoop delivers on its own thread.
 * Channel traffic is modelled as message slots: each open channel has a nextSlot time, nextChannel
 * picks the earliest, and runSlot searches for or talks to the XtComputer and collects Events.
 * deliver then passes those events to the sink or listener outside the lock. Stepped mode drives
 * the slots from advance on the caller's thread. Real-time mode drives them from realTimeLoop,
 * which sleeps until each slot's time divided by timeScale. Configuration calls succeed only after
 * init, and close stops both threads and resets every channel.
 */
#include "sim/ant/sim_stick.h"

#include "antlink/ant_codes.h"

namespace alt::sim {

namespace msg = ant::msg;
namespace ev = ant::event;

namespace {
// 30,000,000 simulated microseconds: a channel that has not found the computer for that long is
// closed.
constexpr long long kSearchTimeoutMicros = 30'000'000;  // the stick's default search time-out
}

// computer_ is built from scenario_ after the move, which works because scenario_ is declared
// first. txFailures_ is a copy, so counting it down leaves the scenario unchanged.
SimStick::SimStick(SimScenario scenario, Mode mode, VirtualClock* clock)
    : scenario_(std::move(scenario)), mode_(mode), clock_(clock), computer_(scenario_),
      txFailures_(scenario_.txFailures) {}

SimStick::~SimStick() { close(); }

void SimStick::setSink(StickSink* sink) {
  std::lock_guard lock(mutex_);
  sink_ = sink;
}

void SimStick::setListener(ant::AntListener* listener) {
  std::lock_guard lock(mutex_);
  listener_ = listener;
}

std::string SimStick::lastError() const {
  std::lock_guard lock(mutex_);
  return lastError_;
}

bool SimStick::init(std::uint8_t, unsigned) {
  std::lock_guard lock(mutex_);
  // A scenario without a stick fails here, so every later call reports that the stick is not
  // running.
  if (scenario_.noStick) {
    lastError_ = "Kein ANT-USB-Stick gefunden (simuliert).";
    return false;
  }
  if (running_) return true;
  running_ = true;
  {
    std::lock_guard r(responseMutex_);
    // The stop flag is cleared under its own mutex before the thread starts, so a stick closed
    // earlier can be started again.
    stopResponses_ = false;
  }
  responseThread_ = std::thread([this] { responseLoop(); });
  if (mode_ == Mode::RealTime) {
    // Simulated real time starts again at 0 on each init.
    epoch_ = std::chrono::steady_clock::now();
    realTimeThread_ = std::thread([this] { realTimeLoop(); });
  }
  return true;
}

void SimStick::close() {
  {
    // Channels and queued immediate events are dropped first. The real-time thread is then woken
    // and joined before the response thread is stopped. Responses still queued at that point are
    // not delivered. Calling close without init joins nothing.
    std::lock_guard lock(mutex_);
    running_ = false;
    for (Channel& c : channels_) c = Channel();
    immediate_.clear();
  }
  wake_.notify_all();
  if (realTimeThread_.joinable()) realTimeThread_.join();
  {
    std::lock_guard r(responseMutex_);
    stopResponses_ = true;
  }
  responseWake_.notify_all();
  if (responseThread_.joinable()) responseThread_.join();
}

long long SimStick::realNowMicros() const {
  const auto elapsed = std::chrono::steady_clock::now() - epoch_;
  // Elapsed real time times the scale: 1 s real at time scale 20 gives 20,000,000 simulated
  // microseconds.
  return static_cast<long long>(std::chrono::duration<double, std::micro>(elapsed).count() * scenario_.timeScale);
}

long long SimStick::nowMicros() const {
  if (mode_ == Mode::Stepped) {
    std::lock_guard lock(mutex_);
    return virtualMicros_;
  }
  return realNowMicros();
}

void SimStick::queueResponse(Response r) {
  {
    std::lock_guard lock(responseMutex_);
    responses_.push_back(std::move(r));
  }
  responseWake_.notify_one();
}

void SimStick::respond(std::uint8_t channel, std::uint8_t messageId, std::uint8_t code) {
  queueResponse({channel, msg::kChannelResponse, {channel, messageId, code}});
}

void SimStick::responseLoop() {
  std::unique_lock lock(responseMutex_);
  while (true) {
    responseWake_.wait(lock, [&] { return stopResponses_ || !responses_.empty(); });
    if (stopResponses_) return;
    const Response r = std::move(responses_.front());
    responses_.pop_front();
    // The lock is released during the callback so that calls made from inside it can queue further
    // responses.
    lock.unlock();
    if (sink_) {
      sink_->stickResponse(r.channel, r.messageId, r.data.data(), r.data.size());
    } else if (listener_) {
      listener_->antResponse(r.channel, r.messageId, r.data.data(), r.data.size());
    }
    lock.lock();
  }
}

// Every configuration call: checked under the lock, answered on the response thread.
template <typename Check>
bool SimStick::configure(std::uint8_t channelByte, std::uint8_t message, Check check) {
  std::uint8_t code;
  {
    std::lock_guard lock(mutex_);
    // Returns false with no response when the stick is not running. Otherwise it returns true even
    // when the check fails, because the failure reaches the program as a wrong-state code.
    if (!running_) return false;
    code = check() ? ant::response::kNoError : ant::response::kWrongState;
  }
  // Queued outside mutex_; queueResponse takes only responseMutex_.
  respond(channelByte, message, code);
  return true;
}

bool SimStick::assignChannel(std::uint8_t ch, std::uint8_t, std::uint8_t) {
  return configure(ch, msg::kAssign, [&] {
    // Assigning a channel that is already assigned is a wrong-state error.
    if (ch >= channels_.size() || channels_[ch].assigned) return false;
    channels_[ch].assigned = true;
    return true;
  });
}

bool SimStick::unassignChannel(std::uint8_t ch) {
  return configure(ch, msg::kUnassign, [&] {
    // An open channel cannot be unassigned. Unassigning resets every field, including the period,
    // back to 8192.
    if (ch >= channels_.size() || !channels_[ch].assigned || channels_[ch].open) return false;
    channels_[ch] = Channel();
    return true;
  });
}

bool SimStick::setChannelId(std::uint8_t ch, std::uint16_t, std::uint8_t deviceType, std::uint8_t) {
  return configure(ch, msg::kChannelId, [&] {
    if (ch >= channels_.size() || !channels_[ch].assigned) return false;
    // Only the device type is kept, for computerFound; the device number and transmission type are
    // not stored.
    channels_[ch].deviceType = deviceType;
    return true;
  });
}

bool SimStick::setChannelPeriod(std::uint8_t ch, std::uint16_t period) {
  return configure(ch, msg::kPeriod, [&] {
    // Period 0 is refused: periodMicros(0) is 0, so nextSlot would never move forward.
    if (ch >= channels_.size() || !channels_[ch].assigned || period == 0) return false;
    channels_[ch].period = period;
    return true;
  });
}

bool SimStick::setChannelRfFreq(std::uint8_t ch, std::uint8_t) {
  return configure(ch, msg::kRfFrequency, [&] { return ch < channels_.size() && channels_[ch].assigned; });
}

bool SimStick::setNetworkKey(std::uint8_t network, const std::uint8_t key[8]) {
  // The network number is not checked. The key is stored as the one heard, whatever network it was
  // set for.
  return configure(network, msg::kNetworkKey, [&] {
    std::array<std::uint8_t, 8> k;
    std::copy(key, key + 8, k.begin());
    keyHeard_ = k;
    return true;
  });
}

bool SimStick::openChannel(std::uint8_t ch) {
  return configure(ch, msg::kOpen, [&] {
    if (ch >= channels_.size() || !channels_[ch].assigned || channels_[ch].open) return false;
    Channel& c = channels_[ch];
    // Reads the time directly because mutex_ is already held, and nowMicros would lock it again in
    // stepped mode. With the default period of 8192 the first slot comes 250,000 µs after opening.
    const long long now = mode_ == Mode::Stepped ? virtualMicros_ : realNowMicros();
    c.open = true;
    c.tracking = false;
    c.openedAt = now;
    c.nextSlot = now + periodMicros(c.period);
    // Wakes realTimeLoop, which may be waiting because no channel was open.
    wake_.notify_all();
    return true;
  });
}

bool SimStick::closeChannel(std::uint8_t ch) {
  return configure(ch, msg::kClose, [&] {
    if (ch >= channels_.size() || !channels_[ch].open) return false;
    Channel& c = channels_[ch];
    c.open = c.tracking = c.burstWaiting = false;
    // The closed event is queued as immediate rather than waiting for a slot. Clearing tracking
    // means a reopened channel searches again.
    immediate_.push_back({ch, ev::kClosed});
    wake_.notify_all();
    return true;
  });
}

bool SimStick::requestMessage(std::uint8_t ch, std::uint8_t messageId) {
  {
    std::lock_guard lock(mutex_);
    if (!running_) return false;
  }
  // The version is sent as a zero-terminated string. Any message id other than version or
  // capabilities gets an invalid-message response.
  if (messageId == msg::kVersion) {
    const std::string version = "SIM-AP2.01";
    std::vector<std::uint8_t> data(version.begin(), version.end());
    data.push_back(0);
    queueResponse({ch, msg::kVersion, data});
  } else if (messageId == msg::kCapabilities) {
    queueResponse({ch, msg::kCapabilities, {4, 3, 0, 0, 0, 0}});
  } else {
    respond(ch, msg::kRequest, ant::response::kInvalidMessage);
  }
  return true;
}

bool SimStick::sendBurst(std::uint8_t ch, const std::uint8_t* data, std::uint16_t packets) {
  std::lock_guard lock(mutex_);
  if (!running_ || ch >= channels_.size() || !data || packets == 0) return false;
  Channel& c = channels_[ch];
  // Without a tracked computer the burst fails at once through an immediate event. Otherwise it is
  // only stored and goes out in the channel's next slot, and a second call before that slot
  // replaces it.
  if (!c.open || !c.tracking) {
    immediate_.push_back({ch, ev::kTransferFailed});
    wake_.notify_all();
    return true;
  }
  c.hostBurst.assign(data, data + packets * 8);
  c.burstWaiting = true;
  return true;
}

bool SimStick::computerFound(const Channel& c) const {
  // The computer is found only when it is not absent, some key has been heard, that key matches
  // the scenario's key if the scenario names one, and the device type's low seven bits are 8 (0x88
  // passes) or the type is 0. In addition, no other channel may already be tracking it.
  if (scenario_.absent || !keyHeard_) return false;
  if (scenario_.key && *scenario_.key != *keyHeard_) return false;
  if ((c.deviceType & 0x7F) != 8 && c.deviceType != 0) return false;
  for (const Channel& other : channels_) {
    if (&other != &c && other.tracking) return false;
  }
  return true;
}

void SimStick::runSlot(int ch, long long t, std::vector<Event>& out) {
  Channel& c = channels_[ch];
  const auto channel = static_cast<std::uint8_t>(ch);
  // The next slot is set before anything else, so every path out of this method leaves the channel
  // one period further on.
  c.nextSlot = t + periodMicros(c.period);
  if (!c.tracking) {
    if (computerFound(c)) {
      c.tracking = true;
    } else {
      // With the default 250,000 µs period, the slot at 30,000,000 µs is the 120th, and there the
      // search times out and the channel closes.
      if (t - c.openedAt >= kSearchTimeoutMicros) {
        out.push_back({channel, ev::kSearchTimeout});
        out.push_back({channel, ev::kClosed});
        c.open = false;
      }
      return;
    }
  }
  if (c.burstWaiting) {
    c.burstWaiting = false;
    // Each failure counted in txFailures_ uses up one burst, which then never reaches the
    // computer.
    if (txFailures_ > 0) {
      --txFailures_;
      out.push_back({channel, ev::kTransferFailed});
    } else {
      computer_.receive(c.hostBurst.data(), c.hostBurst.size());
      out.push_back({channel, ev::kTransferDone});
    }
  }
  // At most one computer packet per slot. A BurstFail output sends an event in place of the
  // packet.
  if (computer_.hasOutput()) {
    const XtComputer::Output o = computer_.next();
    Event packet{channel, ev::kBurstPacket, true, o.packet, o.first, o.last};
    switch (o.kind) {
      case XtComputer::Output::Kind::Deliver: out.push_back(packet); break;
      case XtComputer::Output::Kind::Drop: break;
      case XtComputer::Output::Kind::Duplicate:
        out.push_back(packet);
        out.push_back(packet);
        break;
      case XtComputer::Output::Kind::BurstFail: out.push_back({channel, ev::kBurstReceiveFailed}); break;
    }
  }
  // Every slot that has a tracked computer ends with the transmit event, after the burst and
  // packet events.
  out.push_back({channel, ev::kTransmit});
}

int SimStick::nextChannel(long long& at) const {
  int best = -1;
  for (int i = 0; i < static_cast<int>(channels_.size()); ++i) {
    // The first open channel is always taken; later ones only replace it when strictly earlier, so
    // ties go to the lowest channel number.
    if (channels_[i].open && (best < 0 || channels_[i].nextSlot < at)) {
      best = i;
      at = channels_[i].nextSlot;
    }
  }
  return best;
}

void SimStick::deliver(const std::vector<Event>& events) {
  // Called without mutex_, so callbacks can call back into the stick. A listener gets the payload
  // pointer only for burst packets and null otherwise.
  for (const Event& e : events) {
    if (sink_) {
      if (e.packet) sink_->stickBurstPacket(e.channel, e.payload.data(), e.first, e.last);
      else sink_->stickEvent(e.channel, e.event);
    } else if (listener_) {
      listener_->antChannelEvent(e.channel, e.event, e.packet ? e.payload.data() : nullptr);
    }
  }
}

void SimStick::advance(long long milliseconds) {
  long long target;
  {
    std::lock_guard lock(mutex_);
    // Immediate events are drained before any slot runs. The lock is released around each
    // delivery, so bursts sent from callbacks go out in later slots of the same call.
    target = virtualMicros_ + milliseconds * 1000;
  }
  while (true) {
    std::vector<Event> out;
    {
      std::lock_guard lock(mutex_);
      if (!immediate_.empty()) {
        out.assign(immediate_.begin(), immediate_.end());
        immediate_.clear();
      } else {
        long long at = 0;
        const int ch = nextChannel(at);
        // Slots after the target stay for a later advance, and time still ends exactly at the
        // target. The clock gets whole milliseconds: 1,250,900 µs becomes 1250.
        if (ch < 0 || at > target) break;
        virtualMicros_ = at;
        if (clock_) clock_->setMillis(at / 1000);
        runSlot(ch, at, out);
      }
    }
    deliver(out);
  }
  std::lock_guard lock(mutex_);
  virtualMicros_ = target;
  if (clock_) clock_->setMillis(target / 1000);
}

void SimStick::realTimeLoop() {
  std::unique_lock lock(mutex_);
  while (running_) {
    std::vector<Event> out;
    if (!immediate_.empty()) {
      out.assign(immediate_.begin(), immediate_.end());
      immediate_.clear();
    } else {
      long long at = 0;
      const int ch = nextChannel(at);
      // With no open channel the thread sleeps until openChannel, closeChannel, sendBurst or close
      // wakes it.
      if (ch < 0) {
        wake_.wait(lock);
        continue;
      }
      // A slot's simulated time divided by the scale gives its real offset: 250,000 µs at scale 10
      // is due 25,000 µs after init. After waiting, the loop checks everything again, because
      // channels may have changed while it slept.
      const auto due = epoch_ + std::chrono::microseconds(static_cast<long long>(at / scenario_.timeScale));
      if (std::chrono::steady_clock::now() < due) {
        wake_.wait_until(lock, due);
        continue;
      }
      runSlot(ch, at, out);
    }
    lock.unlock();
    deliver(out);
    lock.lock();
  }
}

SimStick::KeyCheck SimStick::keyCheck() const {
  std::lock_guard lock(mutex_);
  if (!keyHeard_) return KeyCheck::NotSet;
  // Matches also covers a scenario that names no key, as long as some key was heard.
  if (scenario_.key && *scenario_.key != *keyHeard_) return KeyCheck::Differs;
  return KeyCheck::Matches;
}

std::vector<std::uint8_t> SimStick::commandsHeard() const {
  // This and the following readers copy the computer's record under mutex_, so a test can call
  // them while slots are running.
  std::lock_guard lock(mutex_);
  return computer_.commands();
}

std::vector<std::uint8_t> SimStick::settingsHeard() const {
  std::lock_guard lock(mutex_);
  return computer_.settingsReceived();
}

std::size_t SimStick::dataPacketsSent() const {
  std::lock_guard lock(mutex_);
  return computer_.dataPacketsSent();
}

std::uint32_t SimStick::computerId() const {
  std::lock_guard lock(mutex_);
  return computer_.deviceId();
}

}  // namespace alt::sim
