/*
 * Builds the update protocol's request frames and checks received ones. Every frame begins with
 * its command code. All frames but the ping end with the one-byte checksum that sealed() appends
 * over the bytes in between, so the code byte never counts. The 16-bit image checksum is separate
 * and travels inside the flash frame.
 */
#include "firmflash/flash_frames.h"

#include <cassert>

namespace alt::firm {

// The sum wraps at 16 bits. For payload {0x01, 0x02}, the sum is 3, the complement 0xFFFC, and the
// result 0xFC.
std::uint8_t FrameChecksum(std::span<const std::uint8_t> payload) {
  std::uint16_t sum = 0;
  for (std::uint8_t b : payload) sum = static_cast<std::uint16_t>(sum + b);
  return static_cast<std::uint8_t>((sum ^ 0xFFFF) & 0xFF);
}

// The same wrapping sum with all 16 bits kept: {0xFF, 0x01} sums to 0x0100 and yields 0xFEFF.
std::uint16_t ImageChecksum(std::span<const std::uint8_t> image) {
  std::uint16_t sum = 0;
  for (std::uint8_t b : image) sum = static_cast<std::uint16_t>(sum + b);
  return static_cast<std::uint16_t>(sum ^ 0xFFFF);
}

namespace {

// Requires a non-empty frame whose first byte is the command code.
Frame sealed(Frame frame) {
  frame.push_back(FrameChecksum(std::span(frame).subspan(1)));
  return frame;
}

}  // namespace

Frame PingFrame() { return {CMD_ACK_ping}; }

// Code, start low and high, length low and high, processor, checksum: 7 bytes, as kInitFrameSize
// says; the processor number is cut to one byte.
Frame InitBufferFrame(std::uint16_t start, std::uint16_t length, int processor) {
  return sealed({CMD_UPDT_init_buffer, static_cast<std::uint8_t>(start & 0xFF), static_cast<std::uint8_t>(start >> 8),
                 static_cast<std::uint8_t>(length & 0xFF), static_cast<std::uint8_t>(length >> 8),
                 static_cast<std::uint8_t>(processor)});
}

Frame WriteBufferFrame(std::span<const std::uint8_t> page) {
  // The assert only checks in builds without NDEBUG; the frame is 1 + 128 + 1 = kWriteFrameSize
  // bytes.
  assert(page.size() == kPageBytes);
  Frame frame{CMD_UPDT_write_buffer};
  frame.insert(frame.end(), page.begin(), page.end());
  return sealed(std::move(frame));
}

// 1 + 2 + 1 = kFlashFrameSize bytes, the image checksum low byte first.
Frame FlashFrame(std::uint16_t imageChecksum) {
  return sealed({CMD_UPDT_flash, static_cast<std::uint8_t>(imageChecksum & 0xFF),
                 static_cast<std::uint8_t>(imageChecksum >> 8)});
}

std::size_t FrameSizeOf(std::uint8_t code) {
  switch (code) {
    case CMD_ACK_ping: return 1;
    case CMD_UPDT_init_buffer: return kInitFrameSize;
    case CMD_UPDT_write_buffer: return kWriteFrameSize;
    case CMD_UPDT_flash: return kFlashFrameSize;
    default: return 0;
  }
}

bool FrameChecksumValid(std::span<const std::uint8_t> frame) {
  // An empty frame is invalid and a lone code byte passes. A two-byte frame checks an empty
  // payload, so it is valid only when its last byte is 0xFF.
  if (frame.size() < 2) return frame.size() == 1;  // the ping carries none
  return FrameChecksum(frame.subspan(1, frame.size() - 2)) == frame.back();
}

std::string AnswerName(int answer) {
  switch (answer) {
    case CMD_ACK_success: return "CMD_ACK_success";
    case CMD_ACK_unknown: return "CMD_ACK_unknown";
    case CMD_ACK_spurious: return "CMD_ACK_spurious";
    case CMD_ACK_error_format: return "CMD_ACK_error_format";
    case CMD_ACK_error_chksum: return "CMD_ACK_error_chksum";
    case CMD_ACK_error_internal: return "CMD_ACK_error_internal";
    case CMD_ACK_pong: return "CMD_ACK_pong";
    case CMD_ACK_error_lobatt: return "CMD_ACK_error_lobatt";
    default: return "unknown";
  }
}

}  // namespace alt::firm
