#pragma once
// A byte stream to an ANT stick. Each backend maps its own errors once to this small set and
// keeps a text for the user that names the device and, where there is one, the fix.
#include <cstddef>
#include <cstdint>
#include <string>

namespace alt::ant {

enum class TransportStatus { Ok, NoDevice, NoAccess, Busy, Timeout, Io, Protocol };

const char* statusName(TransportStatus status);

class ByteTransport {
 public:
  virtual ~ByteTransport() = default;
  virtual TransportStatus open() = 0;
  virtual void close() = 0;
  virtual TransportStatus write(const std::uint8_t* data, std::size_t size) = 0;
  // Up to `capacity` bytes; waits at most `timeoutMs` for the first. Timeout with `got` = 0 is
  // a quiet line; NoDevice means the stick is gone.
  virtual TransportStatus read(std::uint8_t* buffer, std::size_t capacity, std::size_t& got, int timeoutMs) = 0;
  // What went wrong last, for the user.
  virtual std::string message() const = 0;
};

// The udev rule file shipped for the sticks.
inline constexpr const char* kUdevRuleFile = "60-altimara-ant-usb-sticks.rules";

}  // namespace alt::ant
