/*
 * Serial-device transport for POSIX systems. open opens the device non-blocking, takes an
 * exclusive flock so another program that locks it gets Busy, and sets raw mode at the chosen
 * speed. write loops until every byte is out, waiting up to a second with poll when the device
 * takes nothing. read polls up to the caller's timeout, then reads what is there. Each failure
 * goes through fail, which records a German message with the strerror text and a hint for that
 * status, then returns the status.
 */
#include "standins/ant/tty_transport.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace alt::ant {

const char* statusName(TransportStatus status) {
  switch (status) {
    case TransportStatus::Ok: return "Ok";
    case TransportStatus::NoDevice: return "NoDevice";
    case TransportStatus::NoAccess: return "NoAccess";
    case TransportStatus::Busy: return "Busy";
    case TransportStatus::Timeout: return "Timeout";
    case TransportStatus::Io: return "Io";
    case TransportStatus::Protocol: return "Protocol";
  }
  return "?";
}

namespace {

// EIO counts as a gone device, so readLoop treats it as a lost stick. EWOULDBLOCK is what a
// refused non-blocking flock reports.
TransportStatus fromErrno(int error) {
  switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case EIO: return TransportStatus::NoDevice;
    case EACCES:
    case EPERM: return TransportStatus::NoAccess;
    case EBUSY:
    case EWOULDBLOCK: return TransportStatus::Busy;
    case ETIMEDOUT: return TransportStatus::Timeout;
    default: return TransportStatus::Io;
  }
}

// Speeds not listed fall back to 57600; for example, 230400 gives B57600.
speed_t speedOf(unsigned baud) {
  switch (baud) {
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 115200: return B115200;
    default: return B57600;
  }
}

}  // namespace

TransportStatus TtyTransport::fail(TransportStatus status, int error, const std::string& doing) {
  message_ = "ANT-Stick " + path_ + ": " + doing + ": " + std::strerror(error);
  if (status == TransportStatus::NoAccess) {
    message_ += ". Benutzer zur Gruppe \"dialout\" hinzufügen und neu anmelden, oder die udev-Regel \"" +
                std::string(kUdevRuleFile) + "\" nach /etc/udev/rules.d/ kopieren und den Stick neu einstecken.";
  } else if (status == TransportStatus::Busy) {
    message_ += ". Ein anderes Programm benutzt den Stick.";
  } else if (status == TransportStatus::NoDevice) {
    message_ += ". Ist der Stick eingesteckt?";
  }
  return status;
}

TransportStatus TtyTransport::open() {
  close();
  fd_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) return fail(fromErrno(errno), errno, "kann nicht geöffnet werden");
  // flock is advisory, so only programs that also lock the device see it as busy.
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int e = errno;
    close();
    return fail(TransportStatus::Busy, e, "ist gesperrt");
  }
  termios tio{};
  if (::tcgetattr(fd_, &tio) != 0) {
    const int e = errno;
    close();
    // ENOTTY means the path is not a terminal, which is reported as Protocol rather than an
    // errno-based status.
    return fail(e == ENOTTY ? TransportStatus::Protocol : fromErrno(e), e, "ist kein serielles Gerät");
  }
  ::cfmakeraw(&tio);
  tio.c_cflag |= CLOCAL | CREAD;
  // cfmakeraw already sets 8 bits with no parity. Clearing CSTOPB gives one stop bit, clearing
  // CRTSCTS turns off hardware flow control, and CLOCAL ignores modem lines.
  tio.c_cflag &= ~(CSTOPB | CRTSCTS);
  ::cfsetispeed(&tio, speedOf(baud_));
  ::cfsetospeed(&tio, speedOf(baud_));
  if (::tcsetattr(fd_, TCSANOW, &tio) != 0) {
    const int e = errno;
    close();
    return fail(fromErrno(e), e, "lässt sich nicht einstellen");
  }
  ::tcflush(fd_, TCIOFLUSH);
  return TransportStatus::Ok;
}

void TtyTransport::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

TransportStatus TtyTransport::write(const std::uint8_t* data, std::size_t size) {
  if (fd_ < 0) return TransportStatus::NoDevice;
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd_, data + done, size - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) return fail(fromErrno(errno), errno, "Schreiben fehlgeschlagen");
    // On EAGAIN, or when nothing was written, waits up to 1000 ms for room. A poll failure or
    // timeout ends the write as Timeout.
    pollfd p{fd_, POLLOUT, 0};
    if (::poll(&p, 1, 1000) <= 0) {
      message_ = "ANT-Stick " + path_ + ": nimmt keine Daten an";
      return TransportStatus::Timeout;
    }
  }
  return TransportStatus::Ok;
}

TransportStatus TtyTransport::read(std::uint8_t* buffer, std::size_t capacity, std::size_t& got, int timeoutMs) {
  got = 0;
  if (fd_ < 0) return TransportStatus::NoDevice;
  pollfd p{fd_, POLLIN, 0};
  int r;
  do {
    r = ::poll(&p, 1, timeoutMs);
  } while (r < 0 && errno == EINTR);
  if (r < 0) return fail(fromErrno(errno), errno, "Lesen fehlgeschlagen");
  if (r == 0) return TransportStatus::Timeout;
  const ssize_t n = ::read(fd_, buffer, capacity);
  if (n > 0) {
    got = static_cast<std::size_t>(n);
    return TransportStatus::Ok;
  }
  // A zero read, or hang-up or error flags after poll reported the device ready, means the device
  // was disconnected.
  if (n == 0 || (p.revents & (POLLHUP | POLLERR))) {
    message_ = "ANT-Stick " + path_ + ": Verbindung getrennt";
    return TransportStatus::NoDevice;
  }
  // A read with nothing available after all counts as a quiet line.
  if (errno == EAGAIN || errno == EINTR) return TransportStatus::Timeout;
  return fail(fromErrno(errno), errno, "Lesen fehlgeschlagen");
}

}  // namespace alt::ant
