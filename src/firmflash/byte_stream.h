#pragma once
// The byte stream the update talks through: a serial port, the USB adapter, or a simulated
// device in tests. Each backend maps its own errors once to the small set below and keeps the
// system's text for the message.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace alt::firm {

enum class StreamStatus { Ok, NoDevice, NoAccess, Busy, Timeout, Io, Aborted };

struct StreamResult {
  StreamStatus status = StreamStatus::Ok;
  std::string message;  // for the user: what failed and, where it helps, what to do about it
  std::size_t count = 0;  // bytes read

  bool ok() const { return status == StreamStatus::Ok; }
};

class ByteStream {
 public:
  virtual ~ByteStream() = default;
  // Opens and configures the line (speed, 8N1, no handshake, the control lines).
  virtual StreamResult open() = 0;
  virtual void close() = 0;
  virtual bool isOpen() const = 0;
  virtual StreamResult write(std::span<const std::uint8_t> bytes) = 0;
  // Reads what arrives, up to `buffer.size()` bytes, waiting at most until `deadline` (an instant
  // of the update's Timebase). Returns Timeout with count 0 when nothing came, Aborted when the
  // user aborted, Io or NoDevice when the device went away.
  virtual StreamResult read(std::span<std::uint8_t> buffer, long long deadline) = 0;
  virtual StreamResult setSpeed(int baud) = 0;
  // The control lines; a line that the port does not have (a pseudo-terminal) is no error.
  virtual bool setDtr(bool) { return false; }
  virtual bool setRts(bool) { return false; }
  // Drops bytes that arrived unasked, so that a late answer never counts for the next request.
  virtual void discardInput() {}
  // How long one transfer of the backend may take (the USB adapter's read and write time-outs).
  virtual void setTransferTimeout(int) {}
  // The port name or the adapter's description, for the status bar.
  virtual std::string name() const = 0;
};

}  // namespace alt::firm
