/*
 * Puts a Zel5Device on a pseudo-terminal so a flasher can open slavePath_ like a serial port.
 * start() sets up the terminal and a wake pipe, then runs serve() on a thread. serve() feeds each
 * byte from the line to the device under mutex_ and writes its one-byte answers back. If pacing is
 * on, each answer waits as long as the frame and the answer would take at the line's speed.
 */
#include "sim/zel5/zel5_pty.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace alt::sim {
namespace {

long long baudOf(speed_t speed) {
  switch (speed) {
    case B1200: return 1200;
    case B2400: return 2400;
    case B4800: return 4800;
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    case B230400: return 230400;
    default: return 0;
  }
}

using Steady = std::chrono::steady_clock;

}  // namespace

Zel5PtyServer::Zel5PtyServer(Zel5Faults faults, std::function<long long()> now, bool paceToLineSpeed)
    : device_(faults), now_(std::move(now)), pace_(paceToLineSpeed) {}

Zel5PtyServer::~Zel5PtyServer() { stop(); }

bool Zel5PtyServer::start(std::string* error) {
  const auto fail = [&](const char* what) {
    if (error) *error = std::string(what) + ": " + std::strerror(errno);
    stop();
    return false;
  };
  // Every failure below goes through fail, which calls stop() to close whatever was already
  // opened.
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0) return fail("posix_openpt");
  if (grantpt(master_) != 0 || unlockpt(master_) != 0) return fail("grantpt");
  char name[128];
  if (ptsname_r(master_, name, sizeof name) != 0) return fail("ptsname");
  slavePath_ = name;
  // Keeping the slave side open stops reads on the master from failing while no client has the
  // line open.
  slaveKeeper_ = ::open(name, O_RDWR | O_NOCTTY);
  if (slaveKeeper_ < 0) return fail("open slave");
  termios t{};
  tcgetattr(master_, &t);
  cfmakeraw(&t);
  cfsetspeed(&t, B9600);
  tcsetattr(master_, TCSANOW, &t);
  if (pipe(wake_) != 0) return fail("pipe");
  thread_ = std::thread([this] { serve(); });
  return true;
}

void Zel5PtyServer::stop() {
  if (thread_.joinable()) {
    const char c = 'x';
    (void)!::write(wake_[1], &c, 1);
    thread_.join();
  }
  for (int* fd : {&master_, &slaveKeeper_, &wake_[0], &wake_[1]})
    if (*fd >= 0) {
      ::close(*fd);
      *fd = -1;
    }
}

long long Zel5PtyServer::lineMicrosPerByte() const {
  termios t{};
  if (tcgetattr(master_, &t) != 0) return 0;
  const long long baud = baudOf(cfgetospeed(&t));
  // A start bit, eight data bits and a stop bit.
  return baud > 0 ? 10'000'000 / baud : 0;
}

void Zel5PtyServer::serve() {
  bool inFrame = false;
  Steady::time_point frameStart;
  for (;;) {
    pollfd fds[2] = {{master_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) continue;
    if (fds[1].revents) return;
    if (!(fds[0].revents & POLLIN)) continue;
    std::uint8_t bytes[512];
    const ssize_t n = ::read(master_, bytes, sizeof bytes);
    if (n <= 0) continue;
    for (ssize_t i = 0; i < n; ++i) {
      // frameStart is steady-clock time used only for pacing; the device itself is given now_().
      if (!inFrame) frameStart = Steady::now();
      inFrame = true;
      Zel5Reply reply;
      {
        std::lock_guard lock(mutex_);
        reply = device_.receive(bytes[i], now_());
      }
      if (!reply.frameDone) continue;
      inFrame = false;
      if (!reply.answer) continue;
      // Example: a 130-byte page at 9600 baud is answered 131 × 1041 µs, about 136 ms, after its
      // first byte.
      if (pace_)
        std::this_thread::sleep_until(frameStart + std::chrono::microseconds(
                                                       lineMicrosPerByte() * static_cast<long long>(reply.frameSize + 1)));
      const std::uint8_t answer = *reply.answer;
      {
        // Stamped before the byte leaves: the host may run on (on virtual time, far on) the
        // moment it has the answer.
        std::lock_guard lock(mutex_);
        device_.answerSent(now_());
      }
      (void)!::write(master_, &answer, 1);
    }
  }
}

}  // namespace alt::sim
