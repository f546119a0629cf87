/*
 * Builds ANT serial frames and takes them back out of a byte stream. encodeFrame writes sync,
 * length, id, data and the XOR of all earlier bytes. FrameReceiver::push appends incoming bytes,
 * and next() returns checked whole frames from start_, the offset of the first unconsumed byte.
 */
#include "standins/ant/ant_frame.h"

namespace alt::ant {

std::vector<std::uint8_t> encodeFrame(std::uint8_t id, const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> frame;
  frame.reserve(size + 4);
  frame.push_back(kSync);
  frame.push_back(static_cast<std::uint8_t>(size));
  frame.push_back(id);
  frame.insert(frame.end(), data, data + size);
  std::uint8_t sum = 0;
  // For example, id 0x4A with data {0x00} gives 0xA4 ^ 0x01 ^ 0x4A ^ 0x00 = 0xEF.
  for (std::uint8_t b : frame) sum ^= b;
  frame.push_back(sum);
  return frame;
}

void FrameReceiver::push(const std::uint8_t* bytes, std::size_t size) {
  // Keep the buffer from growing with bytes already consumed.
  if (start_ > 0 && start_ >= buffer_.size() / 2) {
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
    start_ = 0;
  }
  buffer_.insert(buffer_.end(), bytes, bytes + size);
}

std::optional<Frame> FrameReceiver::next() {
  while (true) {
    while (start_ < buffer_.size() && buffer_[start_] != kSync) {
      ++start_;
      ++dropped_;
    }
    const std::size_t available = buffer_.size() - start_;
    if (available < 2) return std::nullopt;
    const std::size_t length = buffer_[start_ + 1];
    if (length > kMaxMessageData) {
      ++start_;
      ++dropped_;
      continue;
    }
    // A whole message takes length + 4 bytes. Returning here leaves start_ on the sync byte, so
    // the next push resumes the same message.
    if (available < length + 4) return std::nullopt;
    std::uint8_t sum = 0;
    // The checksum covers sync, length, id and data, which is length + 3 bytes.
    for (std::size_t i = 0; i < length + 3; ++i) sum ^= buffer_[start_ + i];
    if (sum != buffer_[start_ + length + 3]) {
      ++start_;
      ++dropped_;
      continue;
    }
    Frame frame;
    frame.id = buffer_[start_ + 2];
    frame.data.assign(buffer_.begin() + static_cast<std::ptrdiff_t>(start_ + 3),
                      buffer_.begin() + static_cast<std::ptrdiff_t>(start_ + 3 + length));
    start_ += length + 4;
    return frame;
  }
}

}  // namespace alt::ant
