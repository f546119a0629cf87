/*
 * Tests SerialAntPort, which owns a ByteTransport, splits the incoming byte stream into ANT
 * messages, delivers them asynchronously to an AntListener, and frames outgoing bursts.
 * ScriptedTransport plays the stick. A reset message makes it queue a prepared reply, each read
 * yields at most two bytes, and setting pulled makes empty reads report NoDevice. Recorder
 * collects responses and channel events under a mutex so the test thread can wait for them. The
 * port takes the transport by unique_ptr, so tests keep a reference to it, and that reference is
 * only usable while the port lives.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <mutex>

#include "antlink/ant_codes.h"
#include "standins/ant/serial_ant_port.h"

namespace alt::ant {
namespace {

// A stick as a script: what it sends after each reset, and what the program wrote.
class ScriptedTransport : public ByteTransport {
 public:
  TransportStatus open() override { return openStatus; }
  void close() override {}
  TransportStatus write(const std::uint8_t* data, std::size_t size) override {
    // The mutex guards written and incoming, which both the test and the port's reads touch.
    std::lock_guard lock(mutex);
    written.insert(written.end(), data, data + size);
    // The stick answers a reset with what the script holds.
    if (size >= 3 && data[2] == msg::kReset) incoming.insert(incoming.end(), afterReset.begin(), afterReset.end());
    return TransportStatus::Ok;
  }
  TransportStatus read(std::uint8_t* buffer, std::size_t capacity, std::size_t& got, int timeoutMs) override {
    std::unique_lock lock(mutex);
    got = 0;
    // With nothing queued, read sleeps at most 5 ms outside the lock. It then reports Timeout, or
    // NoDevice once pulled is set, which is how a removed stick shows up.
    if (incoming.empty()) {
      lock.unlock();
      std::this_thread::sleep_for(std::chrono::milliseconds(std::min(timeoutMs, 5)));
      return pulled ? TransportStatus::NoDevice : TransportStatus::Timeout;
    }
    // Two bytes at a time, so that messages arrive in pieces.
    while (got < std::min<std::size_t>(capacity, 2) && !incoming.empty()) {
      buffer[got++] = incoming.front();
      incoming.pop_front();
    }
    return TransportStatus::Ok;
  }
  std::string message() const override { return "Stick weg"; }

  std::mutex mutex;
  TransportStatus openStatus = TransportStatus::Ok;
  std::vector<std::uint8_t> afterReset;
  std::deque<std::uint8_t> incoming;
  std::vector<std::uint8_t> written;
  std::atomic<bool> pulled{false};
};

class Recorder : public AntListener {
 public:
  void antResponse(std::uint8_t, std::uint8_t messageId, const std::uint8_t* data, std::size_t size) override {
    std::lock_guard lock(mutex);
    responses.push_back({messageId, std::vector<std::uint8_t>(data, data + size)});
    cv.notify_all();
  }
  void antChannelEvent(std::uint8_t channel, std::uint8_t event, const std::uint8_t* payload) override {
    std::lock_guard lock(mutex);
    // A null payload is recorded as -1.
    events.push_back({channel, event, payload ? payload[0] : -1});
    cv.notify_all();
  }
  bool waitEvents(std::size_t n) {
    std::unique_lock lock(mutex);
    // Gives up after five seconds and returns false, so a missing event fails the assertion
    // instead of hanging.
    return cv.wait_for(lock, std::chrono::seconds(5), [&] { return events.size() >= n; });
  }
  struct Ev {
    int channel, event, first;
    bool operator==(const Ev&) const = default;
  };
  std::mutex mutex;
  std::condition_variable cv;
  std::vector<std::pair<std::uint8_t, std::vector<std::uint8_t>>> responses;
  std::vector<Ev> events;
};

std::vector<std::uint8_t> frame(std::uint8_t id, std::vector<std::uint8_t> data) {
  return encodeFrame(id, data);
}

std::vector<std::uint8_t> burst(std::uint8_t head, std::uint8_t first) {
  // A burst message is a head byte plus eight data bytes; the first data byte comes from the
  // caller, so events can be told apart by it.
  return frame(msg::kBurst, {head, first, 0, 0, 0, 0, 0, 0, 0});
}

TEST(SerialAntPort, TakesTheStickMessagesApartWhateverComesBetween) {
  auto transport = std::make_unique<ScriptedTransport>();
  ScriptedTransport& t = *transport;
  std::vector<std::uint8_t> script;
  auto add = [&](const std::vector<std::uint8_t>& bytes) { script.insert(script.end(), bytes.begin(), bytes.end()); };
  // A4 30 looks like a sync byte and a length, yet all 3 bytes must count as dropped and the
  // startup frame after them must still be found.
  add({0x55, 0xA4, 0x30});  // line noise
  add(frame(msg::kStartup, {0x20}));
  add(frame(msg::kChannelResponse, {0, msg::kAssign, 0}));
  auto damaged = frame(msg::kChannelResponse, {0, msg::kOpen, 0});
  damaged.back() ^= 0xFF;
  add(damaged);
  // A channel response carrying kEventOnChannel is reported as a channel event, not as a response,
  // and without a payload, hence the -1 below.
  add(frame(msg::kChannelResponse, {0, msg::kEventOnChannel, event::kTransmit}));
  // A burst of four packets whose third got lost on the way: sequence 0, 1, 3 (last).
  add(burst(0x00, 0xA0));
  add(burst(0x20, 0xA1));
  add(burst(0xE0, 0xE0));
  t.afterReset = script;
  Recorder listener;
  SerialAntPort port(std::move(transport), 1000);
  port.setListener(&listener);
  ASSERT_TRUE(port.init(0, kBaud)) << port.lastError();
  ASSERT_TRUE(listener.waitEvents(5));
  // The jump from sequence 1 to 3 yields kBurstReceiveFailed, and the last packet is still passed
  // on after it.
  EXPECT_EQ(listener.events, (std::vector<Recorder::Ev>{{0, event::kTransmit, -1},
                                                        {0, event::kBurstPacket, 0xA0},
                                                        {0, event::kBurstPacket, 0xA1},
                                                        {0, event::kBurstReceiveFailed, -1},
                                                        {0, event::kBurstPacket, 0xE0}}));
  ASSERT_EQ(listener.responses.size(), 1u);  // the damaged open confirmation is dropped
  EXPECT_EQ(listener.responses[0].second, (std::vector<std::uint8_t>{0, msg::kAssign, 0}));
  // The dropped bytes are the three noise bytes plus every byte of the damaged frame.
  EXPECT_EQ(port.droppedBytes(), 3u + damaged.size());

  // A three-packet burst goes out with sequence 0, 1 and 2 plus the last-packet mark.
  std::vector<std::uint8_t> data(24, 7);
  {
    // Clears written under the lock so that only the burst's frames are parsed below.
    std::lock_guard lock(t.mutex);
    t.written.clear();
  }
  ASSERT_TRUE(port.sendBurst(2, data.data(), 3));
  FrameReceiver sent;
  sent.push(t.written.data(), t.written.size());
  std::vector<int> heads;
  while (auto f = sent.next()) heads.push_back(f->data[0]);
  // The heads carry channel 2 in the low bits, the sequence times 0x20, and 0x80 on the last
  // packet: 0x02, 0x22, and 0x80 | 0x40 | 0x02 = 0xC2.
  EXPECT_EQ(heads, (std::vector<int>{0x02, 0x22, 0xC2}));
}

TEST(SerialAntPort, AStickThatNeverStartsOrGoesAwayIsReported) {
  {
    auto transport = std::make_unique<ScriptedTransport>();
    SerialAntPort port(std::move(transport), 100);
    // Nothing comes back after the reset, so no startup message arrives and init fails with an
    // error saying so.
    EXPECT_FALSE(port.init(0, kBaud));
    EXPECT_NE(port.lastError().find("antwortet nicht"), std::string::npos);
  }
  {
    auto transport = std::make_unique<ScriptedTransport>();
    transport->openStatus = TransportStatus::NoAccess;
    SerialAntPort port(std::move(transport), 100);
    EXPECT_FALSE(port.init(0, kBaud));
    // An open failure passes the transport's own message through unchanged.
    EXPECT_EQ(port.lastError(), "Stick weg");
  }
  {
    auto transport = std::make_unique<ScriptedTransport>();
    ScriptedTransport& t = *transport;
    t.afterReset = frame(msg::kStartup, {0x20});
    Recorder listener;
    SerialAntPort port(std::move(transport), 1000);
    port.setListener(&listener);
    ASSERT_TRUE(port.init(0, kBaud));
    // From here on every empty read returns NoDevice.
    t.pulled = true;
    // Every channel hears that its computer is gone.
    ASSERT_TRUE(listener.waitEvents(4));
    for (const auto& e : listener.events) EXPECT_EQ(e.event, event::kSearchTimeout);
    EXPECT_EQ(port.lastError(), "Stick weg");
  }
}

}  // namespace
}  // namespace alt::ant
