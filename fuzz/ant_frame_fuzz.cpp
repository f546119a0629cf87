// Bytes from an ANT stick into the serial message receiver, in uneven pieces: every message it
// returns has a length it allows, and it hunts on to the end of any input.
#include <cstdint>
#include <cstdlib>

#include "standins/ant/ant_frame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  alt::ant::FrameReceiver receiver;
  std::size_t at = 0, consumed = 0;
  std::size_t piece = size ? data[0] % 17 + 1 : 1;
  while (at < size) {
    const std::size_t n = std::min(piece, size - at);
    receiver.push(data + at, n);
    at += n;
    piece = piece % 13 + 1;
    while (auto frame = receiver.next()) {
      if (frame->data.size() > alt::ant::kMaxMessageData) std::abort();
      consumed += frame->data.size() + 4;
    }
  }
  if (consumed + receiver.dropped() > size) std::abort();
  return 0;
}
