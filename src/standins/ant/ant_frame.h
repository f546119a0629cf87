#pragma once
// The ANT serial message: sync byte 0xA4, length, message id, data, and the XOR of all bytes
// before it. The receiver hunts for the sync byte, refuses lengths no message has, checks the
// checksum, and on any failure drops one byte and hunts again, so garbage on the line costs
// the bytes it occupies and nothing more.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace alt::ant {

constexpr std::uint8_t kSync = 0xA4;
constexpr std::size_t kMaxMessageData = 32;

struct Frame {
  std::uint8_t id = 0;
  std::vector<std::uint8_t> data;
};

std::vector<std::uint8_t> encodeFrame(std::uint8_t id, const std::uint8_t* data, std::size_t size);
inline std::vector<std::uint8_t> encodeFrame(std::uint8_t id, const std::vector<std::uint8_t>& data) {
  return encodeFrame(id, data.data(), data.size());
}

class FrameReceiver {
 public:
  void push(const std::uint8_t* bytes, std::size_t size);
  // The next whole message, or nullopt when more bytes are needed.
  std::optional<Frame> next();
  // Bytes dropped while hunting for a message.
  std::size_t dropped() const { return dropped_; }

 private:
  std::vector<std::uint8_t> buffer_;
  std::size_t start_ = 0;
  std::size_t dropped_ = 0;
};

}  // namespace alt::ant
