/*
 * Drives an ANT stick over a ByteTransport with two threads started by init. readLoop reads bytes,
 * frames them and hands each frame to handle, and eventLoop passes queued channel events to the
 * listener. init opens the transport, starts both threads, sends a reset and waits on stateCv_ for
 * the start-up message or a lost stick. close stops the threads and closes the transport, and is
 * called by init first and by the destructor. stateMutex_ guards the flags, error text, drop count
 * and event queue, while writeMutex_ keeps each frame or burst whole on the line.
 */
#include "standins/ant/serial_ant_port.h"

#include "antlink/ant_codes.h"

namespace alt::ant {

SerialAntPort::SerialAntPort(std::unique_ptr<ByteTransport> transport, int startupTimeoutMs)
    : transport_(std::move(transport)), startupTimeoutMs_(startupTimeoutMs) {
  // -1 marks every channel as having no burst in progress.
  burstSequence_.fill(-1);
}

SerialAntPort::~SerialAntPort() { close(); }

void SerialAntPort::setError(const std::string& text) {
  std::lock_guard lock(stateMutex_);
  lastError_ = text;
}

std::string SerialAntPort::lastError() const {
  std::lock_guard lock(stateMutex_);
  return lastError_;
}

std::size_t SerialAntPort::droppedBytes() const {
  std::lock_guard lock(stateMutex_);
  return dropped_;
}

// usbDevice and baud are unused; the transport already fixes the device and its speed.
bool SerialAntPort::init(std::uint8_t, unsigned) {
  close();
  const TransportStatus status = transport_->open();
  if (status != TransportStatus::Ok) {
    setError(transport_->message());
    return false;
  }
  {
    std::lock_guard lock(stateMutex_);
    running_ = true;
    // Clearing the flags keeps a re-init from seeing an earlier start-up or loss.
    started_ = lost_ = false;
    events_.clear();
    burstSequence_.fill(-1);
  }
  reader_ = std::thread([this] { readLoop(); });
  dispatcher_ = std::thread([this] { eventLoop(); });
  // A reset answers with the start-up message once the stick is ready.
  send(msg::kReset, {0});
  std::unique_lock lock(stateMutex_);
  // Fails when the timeout (2000 ms by default) passes or the reader reports the stick lost. An
  // error the reader already set is kept.
  if (!stateCv_.wait_for(lock, std::chrono::milliseconds(startupTimeoutMs_), [&] { return started_ || lost_; }) ||
      lost_) {
    if (lastError_.empty()) lastError_ = "Der ANT-Stick antwortet nicht auf den Neustart.";
    // The lock is released before close, because close takes stateMutex_ and joins threads that
    // need it.
    lock.unlock();
    close();
    return false;
  }
  return true;
}

void SerialAntPort::close() {
  {
    std::lock_guard lock(stateMutex_);
    // Returns at once when nothing runs, so a second close does nothing.
    if (!running_ && !reader_.joinable() && !dispatcher_.joinable()) return;
    running_ = false;
  }
  // This wakes eventLoop so it sees running_ false. The reader notices on its next pass, within
  // its 100 ms read timeout.
  stateCv_.notify_all();
  if (reader_.joinable()) reader_.join();
  if (dispatcher_.joinable()) dispatcher_.join();
  transport_->close();
}

bool SerialAntPort::sendBytes(const std::vector<std::uint8_t>& bytes) {
  // Holding writeMutex_ keeps one call's bytes from mixing with another call's on the line.
  std::lock_guard lock(writeMutex_);
  const TransportStatus status = transport_->write(bytes.data(), bytes.size());
  if (status != TransportStatus::Ok) {
    std::lock_guard state(stateMutex_);
    if (!lost_) lastError_ = transport_->message();  // the first report of a lost stick says it best
    return false;
  }
  return true;
}

bool SerialAntPort::send(std::uint8_t id, std::initializer_list<std::uint8_t> data) {
  const std::vector<std::uint8_t> d(data);
  return sendBytes(encodeFrame(id, d));
}

bool SerialAntPort::unassignChannel(std::uint8_t ch) { return send(msg::kUnassign, {ch}); }
bool SerialAntPort::assignChannel(std::uint8_t ch, std::uint8_t type, std::uint8_t network) {
  return send(msg::kAssign, {ch, type, network});
}
bool SerialAntPort::setChannelId(std::uint8_t ch, std::uint16_t device, std::uint8_t type, std::uint8_t trans) {
  // Two-byte values go low byte first: device 0x1234 is sent as 0x34, 0x12.
  return send(msg::kChannelId, {ch, std::uint8_t(device), std::uint8_t(device >> 8), type, trans});
}
bool SerialAntPort::setChannelPeriod(std::uint8_t ch, std::uint16_t period) {
  return send(msg::kPeriod, {ch, std::uint8_t(period), std::uint8_t(period >> 8)});
}
bool SerialAntPort::setChannelRfFreq(std::uint8_t ch, std::uint8_t frequency) {
  return send(msg::kRfFrequency, {ch, frequency});
}
bool SerialAntPort::setNetworkKey(std::uint8_t network, const std::uint8_t key[8]) {
  return send(msg::kNetworkKey, {network, key[0], key[1], key[2], key[3], key[4], key[5], key[6], key[7]});
}
bool SerialAntPort::openChannel(std::uint8_t ch) { return send(msg::kOpen, {ch}); }
bool SerialAntPort::closeChannel(std::uint8_t ch) { return send(msg::kClose, {ch}); }
bool SerialAntPort::requestMessage(std::uint8_t ch, std::uint8_t id) { return send(msg::kRequest, {ch, id}); }

bool SerialAntPort::sendBurst(std::uint8_t ch, const std::uint8_t* data, std::uint16_t packets) {
  // data must hold packets * 8 bytes. Channels above 0x1F do not fit the five channel bits of the
  // head byte.
  if (!data || packets == 0 || ch > 0x1F) return false;
  std::vector<std::uint8_t> bytes;
  for (std::uint16_t i = 0; i < packets; ++i) {
    // Sequence bits 5-6: 0 for the first packet, then 1, 2, 3, 1, 2, 3 ...; bit 7 marks the last.
    std::uint8_t sequence = i == 0 ? 0 : static_cast<std::uint8_t>((i - 1) % 3 + 1);
    // For example, channel 1 and packet i = 4 give sequence (3 % 3) + 1 = 1 and head 0x21, or 0xA1
    // when it is the last packet.
    std::uint8_t head = static_cast<std::uint8_t>(ch | (sequence << 5));
    if (i + 1 == packets) head |= 0x80;
    std::array<std::uint8_t, 9> body{};
    body[0] = head;
    std::copy(data + i * 8, data + i * 8 + 8, body.begin() + 1);
    const auto frame = encodeFrame(msg::kBurst, body.data(), body.size());
    bytes.insert(bytes.end(), frame.begin(), frame.end());
  }
  // All packets go out in a single write under writeMutex_.
  return sendBytes(bytes);
}

void SerialAntPort::queueEvent(Event e) {
  {
    std::lock_guard lock(stateMutex_);
    events_.push_back(e);
  }
  stateCv_.notify_all();
}

void SerialAntPort::handle(const Frame& f) {
  const auto& d = f.data;
  switch (f.id) {
    case msg::kStartup: {
      std::lock_guard lock(stateMutex_);
      started_ = true;
      // Wakes init, which waits for started_.
      stateCv_.notify_all();
      break;
    }
    case msg::kChannelResponse:
      if (d.size() < 3) break;
      // d[1] is the id being answered, and d[2] is the event code. Only channel events go to the
      // queue; other responses reach the listener on the reader thread.
      if (d[1] == msg::kEventOnChannel) {
        queueEvent({d[0], d[2], false, {}});
      } else if (listener_) {
        listener_->antResponse(d[0], msg::kChannelResponse, d.data(), d.size());
      }
      break;
    case msg::kVersion:
    case msg::kCapabilities:
      if (listener_) listener_->antResponse(0, f.id, d.data(), d.size());
      break;
    case msg::kBroadcast:
    case msg::kAcknowledged: {
      if (d.size() < 9) break;
      Event e{d[0], event::kDataReceived, true, {}};
      std::copy(d.begin() + 1, d.begin() + 9, e.payload.begin());
      queueEvent(e);
      break;
    }
    case msg::kBurst: {
      if (d.size() < 9) break;
      const std::uint8_t ch = d[0] & 0x1F;
      const int sequence = (d[0] >> 5) & 0x03;
      const bool last = d[0] & 0x80;
      // Only channels 0 to 3 have a sequence slot; bursts on other channels are dropped.
      if (ch >= burstSequence_.size()) break;
      int& expected = burstSequence_[ch];
      // A burst starts at 0 and runs 1, 2, 3, 1 ...; a gap means packets were lost on the way.
      if (sequence != 0 && sequence != expected) queueEvent({ch, event::kBurstReceiveFailed, false, {}});
      // A packet with sequence 0 always starts a new burst. After sequence 3 the next expected
      // sequence is 1, and the last packet sets the channel back to -1.
      expected = last ? -1 : (sequence == 3 ? 1 : sequence + 1);
      Event e{ch, event::kBurstPacket, true, {}};
      std::copy(d.begin() + 1, d.begin() + 9, e.payload.begin());
      queueEvent(e);
      break;
    }
    default:
      break;
  }
}

void SerialAntPort::readLoop() {
  FrameReceiver receiver;
  std::array<std::uint8_t, 256> buffer{};
  while (true) {
    {
      std::lock_guard lock(stateMutex_);
      if (!running_) return;
    }
    std::size_t got = 0;
    // The 100 ms timeout makes the loop check running_ at least that often, even on a quiet line.
    const TransportStatus status = transport_->read(buffer.data(), buffer.size(), got, 100);
    if (got) receiver.push(buffer.data(), got);
    while (auto frame = receiver.next()) handle(*frame);
    {
      std::lock_guard lock(stateMutex_);
      // Mirrors the receiver's count for droppedBytes() on other threads.
      dropped_ = receiver.dropped();
    }
    if (status == TransportStatus::Ok || status == TransportStatus::Timeout) continue;
    // The stick is gone: every open channel loses its computer.
    {
      std::lock_guard lock(stateMutex_);
      lost_ = true;
      lastError_ = transport_->message();
    }
    stateCv_.notify_all();
    // Queued only for channels 0 to 3.
    for (std::uint8_t ch = 0; ch < 4; ++ch) queueEvent({ch, event::kSearchTimeout, false, {}});
    return;
  }
}

void SerialAntPort::eventLoop() {
  std::unique_lock lock(stateMutex_);
  while (true) {
    stateCv_.wait(lock, [&] { return !running_ || !events_.empty(); });
    if (events_.empty()) return;  // stopped and nothing left
    const Event e = events_.front();
    events_.pop_front();
    lock.unlock();
    // The listener runs without the lock, so a handler may make calls that take stateMutex_ or
    // wait for a response.
    if (listener_) listener_->antChannelEvent(e.channel, e.event, e.hasPayload ? e.payload.data() : nullptr);
    lock.lock();
    // Once stopped, events still queued are not delivered.
    if (!running_) return;
  }
}

}  // namespace alt::ant
