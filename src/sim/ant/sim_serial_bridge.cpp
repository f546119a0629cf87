/*
 * Translates between ANT serial frames and SimStick calls, and serves the stick on a
 * pseudo-terminal. receive feeds raw bytes to a frame receiver and passes each complete frame to
 * handle. handle checks the frame's length and then either calls the matching stick method or
 * answers directly. The stick's reports come back through the three StickSink methods and leave as
 * frames through send and the Writer. SimPtyServer owns one stick and one bridge and points the
 * stick's sink at the bridge. After start it runs serve on its own thread, reading the master side
 * into the bridge until stop writes to a wake pipe.
 */
#include "sim/ant/sim_serial_bridge.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "antlink/ant_codes.h"

namespace alt::sim {

namespace msg = ant::msg;

SimSerialBridge::SimSerialBridge(SimStick& stick, Writer write) : stick_(stick), write_(std::move(write)) {
  // -1 means no burst is in progress on that channel, so only a packet with sequence 0 can start
  // one.
  incomingSequence_.fill(-1);
  outgoingSequence_.fill(0);
}

// send is called from the reading thread through handle and from the stick's threads through the
// StickSink methods. writeMutex_ keeps whole frames from interleaving in the writer.
void SimSerialBridge::send(std::uint8_t id, const std::vector<std::uint8_t>& data) {
  const auto frame = ant::encodeFrame(id, data);
  std::lock_guard lock(writeMutex_);
  write_(frame);
}

void SimSerialBridge::receive(const std::uint8_t* bytes, std::size_t size) {
  receiver_.push(bytes, size);
  while (auto frame = receiver_.next()) handle(*frame);
}

void SimSerialBridge::handle(const ant::Frame& f) {
  const auto& d = f.data;
  // A frame shorter than `n` bytes gets an invalid-message response and the command is skipped.
  // The response names the frame's id, with its first byte (or 0 when there is none) as the
  // channel.
  auto need = [&](std::size_t n) {
    if (d.size() >= n) return true;
    send(msg::kChannelResponse, {d.empty() ? std::uint8_t(0) : d[0], f.id, ant::response::kInvalidMessage});
    return false;
  };
  switch (f.id) {
    case msg::kReset:
      // init returns true without restarting when the stick is already running, so a reset only
      // re-reports startup.
      stick_.init(0, ant::kBaud);
      send(msg::kStartup, {0x20});
      break;
    case msg::kAssign:
      if (need(3)) stick_.assignChannel(d[0], d[1], d[2]);
      break;
    case msg::kUnassign:
      if (need(1)) stick_.unassignChannel(d[0]);
      break;
    case msg::kChannelId:
      // The device number arrives little-endian: bytes 0x39 0x30 give 0x3039.
      if (need(5)) stick_.setChannelId(d[0], static_cast<std::uint16_t>(d[1] | (d[2] << 8)), d[3], d[4]);
      break;
    case msg::kPeriod:
      if (need(3)) stick_.setChannelPeriod(d[0], static_cast<std::uint16_t>(d[1] | (d[2] << 8)));
      break;
    case msg::kRfFrequency:
      if (need(2)) stick_.setChannelRfFreq(d[0], d[1]);
      break;
    case msg::kNetworkKey:
      if (need(9)) stick_.setNetworkKey(d[0], &d[1]);
      break;
    case msg::kOpen:
      if (need(1)) stick_.openChannel(d[0]);
      break;
    case msg::kClose:
      if (need(1)) stick_.closeChannel(d[0]);
      break;
    case msg::kRequest:
      if (need(2)) stick_.requestMessage(d[0], d[1]);
      break;
    case msg::kBurst: {
      if (!need(9)) break;
      // The first byte holds the channel in bits 0-4, the sequence in bits 5-6 and the last-packet
      // flag in bit 7. For example, 0xA1 is channel 1, sequence 1, last packet.
      const std::uint8_t ch = d[0] & 0x1F;
      if (ch >= incomingBurst_.size()) break;
      const int sequence = (d[0] >> 5) & 3;
      int& expected = incomingSequence_[ch];
      auto& burst = incomingBurst_[ch];
      // Sequence 0 starts a fresh burst. Later packets must follow 1, 2, 3, 1, 2, 3 as `expected`
      // tracks. Any other number clears the burst and reports a failed transfer, and so does a
      // continuation while expected is -1.
      if (sequence == 0) {
        burst.clear();
      } else if (sequence != expected) {
        // A lost packet: the burst cannot be completed.
        burst.clear();
        expected = -1;
        send(msg::kChannelResponse, {ch, msg::kEventOnChannel, ant::event::kTransferFailed});
        break;
      }
      burst.insert(burst.end(), d.begin() + 1, d.begin() + 9);
      expected = sequence == 3 ? 1 : sequence + 1;
      // On the last-packet flag the collected burst goes to the stick as size/8 packets: 24 bytes
      // become 3 packets.
      if (d[0] & 0x80) {
        stick_.sendBurst(ch, burst.data(), static_cast<std::uint16_t>(burst.size() / 8));
        burst.clear();
        expected = -1;
      }
      break;
    }
    // These commands are acknowledged with no error but do nothing on the stick.
    case msg::kSearchTimeout:
    case msg::kTransmitPower:
    case msg::kCwInit:
    case msg::kCwTest:
      send(msg::kChannelResponse, {d.empty() ? std::uint8_t(0) : d[0], f.id, ant::response::kNoError});
      break;
    default:
      send(msg::kChannelResponse, {0, f.id, ant::response::kInvalidMessage});
      break;
  }
}

// The stick's message id and data are sent unchanged, and the channel argument is not put into the
// frame.
void SimSerialBridge::stickResponse(std::uint8_t, std::uint8_t messageId, const std::uint8_t* data, std::size_t size) {
  send(messageId, std::vector<std::uint8_t>(data, data + size));
}

void SimSerialBridge::stickEvent(std::uint8_t channel, std::uint8_t event) {
  send(msg::kChannelResponse, {channel, msg::kEventOnChannel, event});
}

void SimSerialBridge::stickBurstPacket(std::uint8_t channel, const std::uint8_t payload[8], bool first, bool last) {
  // Each channel counts on its own: a five-packet burst goes out with sequences 0, 1, 2, 3, 1, and
  // 0x80 is added on the fifth packet. `channel & 3` keeps the index within the four counters.
  int& sequence = outgoingSequence_[channel & 3];
  sequence = first ? 0 : (sequence == 3 ? 1 : sequence + 1);
  std::vector<std::uint8_t> data(9);
  data[0] = static_cast<std::uint8_t>(channel | (sequence << 5) | (last ? 0x80 : 0));
  std::copy(payload, payload + 8, data.begin() + 1);
  send(msg::kBurst, data);
}

SimPtyServer::SimPtyServer(SimScenario scenario)
    : stick_(std::move(scenario), SimStick::Mode::RealTime),
      bridge_(stick_, [this](const std::vector<std::uint8_t>& bytes) {
        // Loops until the whole frame is written. A return of 0, EINTR or EAGAIN is retried; any
        // other error abandons the rest of the frame.
        std::size_t done = 0;
        while (done < bytes.size()) {
          const ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
          if (n > 0) {
            done += static_cast<std::size_t>(n);
          } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
            return;
          }
        }
      }) {
  // From here on the stick reports to the bridge instead of an AntListener. This is set only once
  // the bridge has been built.
  stick_.setSink(&bridge_);
}

SimPtyServer::~SimPtyServer() { stop(); }

bool SimPtyServer::start(std::string* error) {
  // Any failure to create, grant, unlock or name the master returns false with the system error
  // text.
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
    if (error) *error = std::string("Pseudo-Terminal: ") + std::strerror(errno);
    return false;
  }
  char name[128];
  if (::ptsname_r(master_, name, sizeof name) != 0) {
    if (error) *error = std::string("Pseudo-Terminal: ") + std::strerror(errno);
    return false;
  }
  path_ = name;
  // Held open so the terminal stays raw and the master never reads end-of-file between clients.
  slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  // cfmakeraw turns off echo, line editing and character translation, so frame bytes pass through
  // unchanged.
  termios tio{};
  if (slave_ >= 0 && ::tcgetattr(slave_, &tio) == 0) {
    ::cfmakeraw(&tio);
    ::tcsetattr(slave_, TCSANOW, &tio);
  }
  // The wake pipe lets stop end the poll in serve, which otherwise waits without a time-out.
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return false;
  wakeRead_ = pipeFds[0];
  wakeWrite_ = pipeFds[1];
  thread_ = std::thread([this] { serve(); });
  return true;
}

// Any activity on the wake pipe ends the thread, even when master data is waiting at the same
// time. Reads take at most 512 bytes, and the bridge's receiver joins frames that span reads.
void SimPtyServer::serve() {
  std::uint8_t buffer[512];
  while (true) {
    pollfd fds[2] = {{master_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    // A poll interrupted by a signal is retried; any other poll error ends the thread.
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents) return;
    if (fds[0].revents & POLLIN) {
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n > 0) bridge_.receive(buffer, static_cast<std::size_t>(n));
    }
  }
}

void SimPtyServer::stop() {
  // The order matters. serve is woken and joined first, then the stick is closed so its threads
  // stop writing to master_, and only then are the descriptors closed. Each descriptor is set to
  // -1, so a later call from the destructor closes nothing twice.
  if (wakeWrite_ >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeWrite_, &byte, 1);
  }
  if (thread_.joinable()) thread_.join();
  stick_.close();
  for (int* fd : {&master_, &slave_, &wakeRead_, &wakeWrite_}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

}  // namespace alt::sim
