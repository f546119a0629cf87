#pragma once
// The frames of the ZEL5 update protocol and the one-byte answers. Every request is answered by
// exactly one byte; multi-byte values travel little-endian.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace alt::firm {

inline constexpr std::uint8_t CMD_ACK_ping = 210;
inline constexpr std::uint8_t CMD_UPDT_init_buffer = 16;
inline constexpr std::uint8_t CMD_UPDT_write_buffer = 17;
inline constexpr std::uint8_t CMD_UPDT_flash = 18;

inline constexpr std::size_t kInitFrameSize = 7;
inline constexpr std::size_t kWriteFrameSize = 130;
inline constexpr std::size_t kFlashFrameSize = 4;
inline constexpr std::size_t kPageBytes = 128;

enum Answer : std::uint8_t {
  CMD_ACK_success = 200,
  CMD_ACK_unknown = 201,
  CMD_ACK_spurious = 202,
  CMD_ACK_error_format = 203,
  CMD_ACK_error_chksum = 204,
  CMD_ACK_error_internal = 205,
  CMD_ACK_pong = 206,
  CMD_ACK_error_lobatt = 207,
};

using Frame = std::vector<std::uint8_t>;

// Low byte of the complemented 16-bit sum of the bytes between the code and the checksum.
std::uint8_t FrameChecksum(std::span<const std::uint8_t> payload);
// The complemented 16-bit sum of every byte of a processor's image.
std::uint16_t ImageChecksum(std::span<const std::uint8_t> image);

Frame PingFrame();
Frame InitBufferFrame(std::uint16_t start, std::uint16_t length, int processor);
Frame WriteBufferFrame(std::span<const std::uint8_t> page);  // exactly 128 bytes
Frame FlashFrame(std::uint16_t imageChecksum);

// The frame length that goes with a command code, 0 for an unknown code.
std::size_t FrameSizeOf(std::uint8_t code);
// True when the frame's last byte matches its payload.
bool FrameChecksumValid(std::span<const std::uint8_t> frame);

// "CMD_ACK_success" ... "CMD_ACK_error_lobatt", "unknown" for other values.
std::string AnswerName(int answer);

}  // namespace alt::firm
