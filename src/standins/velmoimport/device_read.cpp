/*
 * Reads a device's memory dump into Connect.dat in the connect folder. When port is a regular
 * file, its contents are taken as the dump as they are. Otherwise port is opened as a serial line,
 * set to raw 8N1 at the given rate, and the request for deviceKind is written. The reply is then
 * read until ParseReply calls it complete or bad, and either way the dump is written with
 * writeFileAtomic.
 */
#include "device_read.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/atomic_file.h"
#include "zel_memory_link.h"

namespace alt::zellink {
namespace {

namespace fs = std::filesystem;

// Any rate not listed falls back to 9600, so an unsupported rate opens the line at 9600 and does
// not fail.
speed_t speedOf(int baud) {
  switch (baud) {
    case 4800: return B4800;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return B9600;
  }
}

// Owns a file descriptor and closes it when it leaves scope, so every early return in
// ReadDeviceMemory closes the port; copying is deleted so the descriptor is closed only once.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Must be called right after the failing system call, before anything else can change errno.
std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// Sets raw mode with the receiver on, modem lines ignored, one stop bit and no parity. Input
// already queued is discarded last, so old bytes cannot be taken as the reply.
bool configure(int fd, int baud) {
  termios t{};
  if (tcgetattr(fd, &t) != 0) return false;
  cfmakeraw(&t);
  t.c_cflag |= CLOCAL | CREAD;
  t.c_cflag &= ~(CSTOPB | PARENB);
  cfsetispeed(&t, speedOf(baud));
  cfsetospeed(&t, speedOf(baud));
  if (tcsetattr(fd, TCSANOW, &t) != 0) return false;
  tcflush(fd, TCIFLUSH);
  return true;
}

bool writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // Interrupted writes are retried; a write of zero bytes counts as failure, so the loop cannot
    // spin forever.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Parses the bytes gathered so far before each wait, so a reply that is already complete ends at
// once. gapMillis limits each silence between chunks, not the whole reply: with 500 ms, a reply
// arriving in pieces 400 ms apart is read to its end.
ReadOutcome receive(int fd, int gapMillis, std::string& dump) {
  std::string received;
  char chunk[4096];
  for (;;) {
    const ReplyParse p = ParseReply(received);
    if (p.state == ReplyState::Complete) {
      dump = p.dump;
      return {true, {}};
    }
    if (p.state == ReplyState::Bad) return {false, p.error};
    pollfd pfd{fd, POLLIN, 0};
    const int ready = ::poll(&pfd, 1, gapMillis);
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) return {false, "the computer did not answer within " + std::to_string(gapMillis) + " ms"};
    if (ready < 0) return {false, systemError("poll")};
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    // A read of 0 after poll reported data means the other end hung up.
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return {false, "the computer's line was closed"};
    received.append(chunk, static_cast<std::size_t>(n));
  }
}

ReadOutcome store(const fs::path& connectFolder, const std::string& dump) {
  std::string error;
  if (!writeFileAtomic(connectFolder / "Connect.dat", dump, &error)) return {false, error};
  return {true, {}};
}

}  // namespace

ReadOutcome ReadDeviceMemory(const fs::path& port, int deviceKind, int baud, const fs::path& connectFolder,
                             int gapMillis) {
  std::error_code ec;
  // A regular file is read as an already captured dump, capped at kMaxDumpBytes, and no serial
  // settings apply.
  if (fs::is_regular_file(port, ec)) {
    std::string dump;
    if (!readWholeFile(port, dump, kMaxDumpBytes)) return {false, "cannot read " + port.string()};
    if (dump.empty()) return {false, port.string() + " is empty"};
    return store(connectFolder, dump);
  }
  // O_NOCTTY keeps the line from becoming the controlling terminal; O_CLOEXEC keeps it out of
  // child processes.
  Fd fd(::open(port.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) return {false, systemError("cannot open " + port.string())};
  if (!configure(fd.get(), baud)) return {false, systemError("cannot set up " + port.string())};
  if (!writeAll(fd.get(), EncodeRequest(deviceKind))) return {false, systemError("cannot write to " + port.string())};
  std::string dump;
  const ReadOutcome r = receive(fd.get(), gapMillis, dump);
  if (!r.ok) return r;
  return store(connectFolder, dump);
}

}  // namespace alt::zellink
