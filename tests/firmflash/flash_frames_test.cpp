/*
 * Checks the byte-level frame builders, the image checksum and the answer and frame-size tables.
 * Each frame starts with its code byte. It then carries its payload. A single checksum byte closes
 * it, taken from the complemented sum of the payload without the code. FrameChecksumValid must
 * reject a frame once any payload bit changes.
 */
#include <gtest/gtest.h>

#include "firmflash/flash_frames.h"

namespace alt::firm {
namespace {

TEST(FlashFrames, FramesCarryTheirPayloadAndChecksum) {
  EXPECT_EQ(PingFrame(), (Frame{0xD2}));
  // 00 C0 00 40 00 sums to 0x100; complemented 0xFEFF; low byte 0xFF.
  EXPECT_EQ(InitBufferFrame(0xC000, 0x4000, 0), (Frame{0x10, 0x00, 0xC0, 0x00, 0x40, 0x00, 0xFF}));
  // The payload 00 14 00 EC 01 sums to 0x101, which complemented gives 0xFEFE and a low byte of
  // 0xFE. The trailing 0x01 is the third argument, just as the 0x00 before the checksum above is
  // the 0.
  EXPECT_EQ(InitBufferFrame(0x1400, 0xEC00, 1), (Frame{0x10, 0x00, 0x14, 0x00, 0xEC, 0x01, 0xFE}));
  // The address goes low byte first, so 0x1234 becomes 34 12, and the checksum covers only those
  // two bytes.
  EXPECT_EQ(FlashFrame(0x1234), (Frame{0x12, 0x34, 0x12, static_cast<std::uint8_t>(~(0x34 + 0x12) & 0xFF)}));

  std::vector<std::uint8_t> page(128, 0xFF);
  const Frame write = WriteBufferFrame(page);
  // One code byte, the 128 page bytes and one checksum byte.
  ASSERT_EQ(write.size(), 130u);
  EXPECT_EQ(write.front(), 0x11);
  // 128 × 0xFF = 0x7F80; complemented 0x807F.
  EXPECT_EQ(write.back(), 0x7F);
  EXPECT_TRUE(FrameChecksumValid(write));
  Frame bent = write;
  bent[5] ^= 1;
  EXPECT_FALSE(FrameChecksumValid(bent));
}

TEST(FlashFrames, ImageChecksumIsTheComplementedSum) {
  // An empty image sums to zero, and the complement of zero is 0xFFFF.
  EXPECT_EQ(ImageChecksum(std::vector<std::uint8_t>{}), 0xFFFF);
  EXPECT_EQ(ImageChecksum(std::vector<std::uint8_t>(512, 0xFF)), static_cast<std::uint16_t>((512 * 0xFF) ^ 0xFFFF));
  // The 16-bit sum wraps.
  EXPECT_EQ(ImageChecksum(std::vector<std::uint8_t>(0x10000 / 0xFF * 2, 0xFF)),
            static_cast<std::uint16_t>(static_cast<std::uint16_t>(0x10000 / 0xFF * 2 * 0xFF) ^ 0xFFFF));
}

TEST(FlashFrames, AnswersHaveTheirNames) {
  const std::pair<int, const char*> names[] = {
      {200, "CMD_ACK_success"},        {201, "CMD_ACK_unknown"},      {202, "CMD_ACK_spurious"},
      {203, "CMD_ACK_error_format"},   {204, "CMD_ACK_error_chksum"}, {205, "CMD_ACK_error_internal"},
      {206, "CMD_ACK_pong"},           {207, "CMD_ACK_error_lobatt"}, {199, "unknown"},
      {0, "unknown"},                  {255, "unknown"},
  };
  // Values below 200, zero and the largest byte all map to "unknown".
  for (const auto& [value, name] : names) EXPECT_EQ(AnswerName(value), name) << value;
  EXPECT_EQ(FrameSizeOf(0xD2), 1u);
  EXPECT_EQ(FrameSizeOf(0x10), 7u);
  EXPECT_EQ(FrameSizeOf(0x11), 130u);
  EXPECT_EQ(FrameSizeOf(0x12), 4u);
  // Code 0x13 has no known frame size and reports 0.
  EXPECT_EQ(FrameSizeOf(0x13), 0u);
}

}  // namespace
}  // namespace alt::firm
