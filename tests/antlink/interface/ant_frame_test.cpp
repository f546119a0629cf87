/*
 * Checks the ANT serial framing. encodeFrame builds a sync byte, length, message id, data and an
 * XOR checksum. FrameReceiver takes bytes in arbitrary pieces through push and hands out whole
 * frames through next, counting the bytes it throws away in dropped.
 */
#include <gtest/gtest.h>

#include "standins/ant/ant_frame.h"

namespace alt::ant {
namespace {

// Pushes the input in pieces of chunk bytes and drains every complete frame after each piece, so a
// frame split across pushes must survive between them.
std::vector<Frame> receiveAll(const std::vector<std::uint8_t>& bytes, std::size_t chunk, std::size_t* dropped = nullptr) {
  FrameReceiver r;
  std::vector<Frame> frames;
  for (std::size_t at = 0; at < bytes.size(); at += chunk) {
    r.push(bytes.data() + at, std::min(chunk, bytes.size() - at));
    while (auto f = r.next()) frames.push_back(*f);
  }
  if (dropped) *dropped = r.dropped();
  return frames;
}

std::vector<std::uint8_t> join(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(AntFrame, EncodesSyncLengthIdDataAndXorChecksum) {
  // The checksum is the XOR of all earlier bytes: 0xA4 ^ 0x01 ^ 0x4A ^ 0x00 gives 0xEF, and 0xA4 ^
  // 0x00 ^ 0x41 gives 0xE5.
  EXPECT_EQ(encodeFrame(0x4A, std::vector<std::uint8_t>{0}), (std::vector<std::uint8_t>{0xA4, 0x01, 0x4A, 0x00, 0xEF}));
  EXPECT_EQ(encodeFrame(0x41, std::vector<std::uint8_t>{}), (std::vector<std::uint8_t>{0xA4, 0x00, 0x41, 0xE5}));
}

TEST(AntFrame, ReceiverResynchronisesAfterBadInput) {
  const auto a = encodeFrame(0x40, std::vector<std::uint8_t>{0, 0x42, 0});
  const auto b = encodeFrame(0x50, std::vector<std::uint8_t>{0x80, 1, 2, 3, 4, 5, 6, 7, 8});
  auto corrupt = a;
  // Flipping one checksum bit makes the receiver reject a.
  corrupt.back() ^= 0x01;
  auto truncatedSync = std::vector<std::uint8_t>{0xA4, 0x03, 0x40};  // a frame that never completes
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::size_t frames;
    std::uint8_t lastId;
  };
  // In the last case the length 3 claims b's first bytes. The receiver must drop the false start
  // and still find b from b's own sync byte.
  const Case cases[] = {
      {"clean", join({a, b}), 2, 0x50},
      {"garbage before", join({{0x00, 0x13, 0xFF, 0xA5}, a, b}), 2, 0x50},
      {"bad checksum", join({corrupt, b}), 1, 0x50},
      {"length beyond any message", join({{0xA4, 0xFF, 0x40}, a}), 1, 0x40},
      {"sync byte inside garbage", join({{0xA4, 0x02, 0xA4}, b}), 1, 0x50},
      {"frame cut short, then a frame", join({truncatedSync, b}), 1, 0x50},
  };
  for (const Case& c : cases) {
    // Byte-at-a-time, three-byte and single-push input make sure that recovering from bad input
    // does not depend on where the pushes split.
    for (std::size_t chunk : {std::size_t(1), std::size_t(3), c.bytes.size()}) {
      const auto frames = receiveAll(c.bytes, chunk);
      ASSERT_EQ(frames.size(), c.frames) << c.what << " chunk " << chunk;
      EXPECT_EQ(frames.back().id, c.lastId) << c.what;
      const std::vector<std::uint8_t> data = c.lastId == 0x50 ? std::vector<std::uint8_t>{0x80, 1, 2, 3, 4, 5, 6, 7, 8}
                                                                : std::vector<std::uint8_t>{0, 0x42, 0};
      EXPECT_EQ(frames.back().data, data) << c.what;
    }
  }
  std::size_t dropped = 0;
  // Only the four garbage bytes before a are counted; 0xA5 is not the 0xA4 sync byte.
  receiveAll(join({{0x00, 0x13, 0xFF, 0xA5}, a}), 1, &dropped);
  EXPECT_EQ(dropped, 4u);
}

}  // namespace
}  // namespace alt::ant
