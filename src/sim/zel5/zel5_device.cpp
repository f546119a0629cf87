/*
 * Models the ZEL5 update protocol one byte at a time. receive() gathers bytes into a frame whose
 * size is set by its first byte. answerFrame() checks the pause the host left and picks an answer:
 * injected faults first, otherwise protocolAnswer(). commit() then moves the session through ping,
 * init, 128-byte pages and flash, and records in last_ what the next frame must respect. The host
 * must call answerSent() before starting the next frame, or a violation is logged.
 */
#include "sim/zel5/zel5_device.h"

namespace alt::sim {
namespace {

constexpr std::uint8_t kPing = 0xD2, kInit = 0x10, kWrite = 0x11, kFlash = 0x12;
constexpr std::uint8_t kSuccess = 200, kUnknown = 201, kSpurious = 202, kFormat = 203, kChecksum = 204, kPong = 206,
                       kLowBattery = 207;
constexpr std::size_t kPage = 128;
// Eleven page failures in a row, or four failed flash frames, end the transfer and require a new
// ping.
constexpr int kPageTries = 11;
constexpr int kFlashTries = 4;

// Each size counts the code byte and a trailing checksum. Init is start, length (both 16-bit) and
// a processor byte. A page is 128 bytes. Flash carries a 16-bit image sum.
std::size_t frameSize(std::uint8_t code) {
  switch (code) {
    case kPing: return 1;
    case kInit: return 7;
    case kWrite: return 130;
    case kFlash: return 4;
    default: return 1;  // a stray byte is taken on its own
  }
}

std::uint16_t sum16(const std::uint8_t* begin, const std::uint8_t* end) {
  std::uint16_t sum = 0;
  for (; begin != end; ++begin) sum = static_cast<std::uint16_t>(sum + *begin);
  return sum;
}

// The checksum is the low byte of the complement of the sum of the bytes between the code and the
// checksum. Example: if they add up to 0x0102, the checksum must be 0xFD. One-byte frames have no
// checksum and pass.
bool checksumOk(const std::vector<std::uint8_t>& f) {
  if (f.size() < 2) return true;
  const std::uint16_t sum = sum16(f.data() + 1, f.data() + f.size() - 1);
  return static_cast<std::uint8_t>(~sum & 0xFF) == f.back();
}

std::uint16_t word(const std::vector<std::uint8_t>& f, std::size_t at) {
  return static_cast<std::uint16_t>(f[at] | (f[at + 1] << 8));
}

}  // namespace

Zel5Reply Zel5Device::receive(std::uint8_t byte, long long nowMs) {
  // Frame timing is taken from the frame's first byte. The lastAnswerAt_ set below is replaced by
  // answerSent(), so for unanswered frames the pause counts from the end of the frame.
  if (frame_.empty()) {
    frameStart_ = nowMs;
    if (answerDue_) violation("a frame began before the answer to the one before was sent");
  }
  frame_.push_back(byte);
  const std::size_t need = frameSize(frame_.front());
  if (frame_.size() < need) return {};
  Zel5Reply reply;
  reply.frameDone = true;
  reply.frameSize = frame_.size();
  reply.answer = answerFrame(frameStart_);
  frames_.push_back({frame_.front(), frame_.size(), reply.answer ? *reply.answer : -1, frameStart_});
  frame_.clear();
  lastAnswerAt_ = nowMs;
  answerDue_ = reply.answer.has_value();
  return reply;
}

void Zel5Device::checkPause(long long at) {
  const long long gap = at - lastAnswerAt_;
  const std::uint8_t code = frame_.front();
  switch (last_) {
    case Last::Pong:
      if (code == kInit && gap < kPongToInitMs)
        violation("init frame " + std::to_string(gap) + " ms after the pong (needs 1200)");
      break;
    case Last::FlashOk:
      if (gap < kFlashedToPingMs) violation("frame " + std::to_string(gap) + " ms after a flash (needs 1200)");
      if (code != kPing) violation("after a flash the next frame must be a ping");
      break;
    case Last::PageFailed:
      if (gap < kPageResendMs) violation("page sent again after " + std::to_string(gap) + " ms (needs 10)");
      break;
    case Last::FlashFailed:
      if (gap < kFlashResendMs) violation("flash sent again after " + std::to_string(gap) + " ms (needs 500)");
      break;
    case Last::PingUnanswered:
      if (gap < kUnansweredPingMs)
        violation("frame " + std::to_string(gap) + " ms after an unanswered ping (needs 3000)");
      break;
    case Last::FlashUnanswered:
      if (gap < kUnansweredFlashMs)
        violation("frame " + std::to_string(gap) + " ms after an unanswered flash (needs 60000)");
      if (code != kPing) violation("after an unanswered flash the next frame must be a ping");
      break;
    case Last::NeedPing:
      if (code != kPing) violation("after a failed transfer the next frame must be a ping");
      break;
    case Last::None:
    case Last::Other: break;
  }
}

std::optional<std::uint8_t> Zel5Device::answerFrame(long long at) {
  ++frameCount_;
  checkPause(at);
  const std::uint8_t code = frame_.front();
  if (faults_.silentAfterFrames > 0 && frameCount_ > faults_.silentAfterFrames) silent_ = true;
  std::optional<std::uint8_t> answer;
  if (silent_) {
    answer.reset();
  } else if (code == kPing && pingsSeen_++ < faults_.unansweredPings) {
    answer.reset();
  } else if (frameCount_ == faults_.lowBatteryFrame) {
    answer = kLowBattery;
  } else if (frameCount_ == faults_.refuseFrame) {
    answer = faults_.refuseAnswer;
  } else {
    answer = protocolAnswer();
  }
  commit(code, answer);
  return answer;
}

std::uint8_t Zel5Device::protocolAnswer() {
  const std::uint8_t code = frame_.front();
  if (!checksumOk(frame_)) return kChecksum;
  switch (code) {
    case kPing: return kPong;
    case kInit: {
      if (state_ != State::AwaitInit) {
        violation("init frame without a handshake");
        return kSpurious;
      }
      const std::uint32_t start = word(frame_, 1), length = word(frame_, 3);
      // Example: start 0x8000 with length 0x8000 passes. Start 0x8000 with length 0x4000 stops
      // short of 0x10000 and gets kFormat.
      if (start % 512 != 0 || length == 0 || length % kPage != 0 || start + length != 0x10000 || frame_[5] > 1)
        return kFormat;
      return kSuccess;
    }
    case kWrite:
      if (state_ != State::Writing) {
        violation("page outside a transfer");
        return kSpurious;
      }
      // The page index is the number of pages already taken, so each resend of that page is
      // refused until pageRefusals is reached. commit() counts each refusal through
      // pageFaultGiven_.
      if (processor_ == faults_.pageProcessor && static_cast<int>(written_ / kPage) == faults_.page &&
          pageRefusalsGiven_ < faults_.pageRefusals) {
        pageFaultGiven_ = true;
        return faults_.pageAnswer;
      }
      return kSuccess;
    case kFlash: {
      if (state_ != State::AwaitFlash) {
        violation("flash before every page was written");
        return kSpurious;
      }
      if (flashRefusalsGiven_ < faults_.flashRefusals) {
        ++flashRefusalsGiven_;
        return faults_.flashAnswer;
      }
      // The flash frame must carry the complement of the 16-bit sum of the whole received image.
      const std::uint16_t image = static_cast<std::uint16_t>(~sum16(buffer_.data(), buffer_.data() + buffer_.size()));
      return word(frame_, 1) == image ? kSuccess : kChecksum;
    }
    default: return kUnknown;
  }
}

void Zel5Device::commit(std::uint8_t code, std::optional<std::uint8_t> answer) {
  // The flag is read and cleared for every frame, so it only counts a page fault answered in this
  // frame.
  const bool pageFaultGiven = pageFaultGiven_;
  pageFaultGiven_ = false;
  // flashFrames_ is reset by each successful init, so the limit of four applies per transfer.
  if (code == kFlash && ++flashFrames_ > kFlashTries) violation("more than four flash frames in one transfer");
  if (!answer) {
    // An unanswered ping leaves the state as it is. Any other unanswered frame ends the session.
    last_ = code == kPing ? Last::PingUnanswered : code == kFlash ? Last::FlashUnanswered : Last::NeedPing;
    if (code != kPing) state_ = State::AwaitPing;
    return;
  }
  if (*answer == kLowBattery) {
    state_ = State::AwaitPing;
    last_ = Last::NeedPing;
    return;
  }
  // Any answer to a ping other than 207, even an injected refusal, opens the handshake.
  switch (code) {
    case kPing:
      state_ = State::AwaitInit;
      last_ = Last::Pong;
      return;
    case kInit:
      if (*answer != kSuccess) {
        state_ = State::AwaitPing;
        last_ = Last::NeedPing;
        return;
      }
      start_ = word(frame_, 1);
      processor_ = frame_[5];
      buffer_.assign(word(frame_, 3), 0xFF);
      written_ = 0;
      failuresInRow_ = 0;
      flashFrames_ = 0;
      state_ = State::Writing;
      last_ = Last::Other;
      return;
    case kWrite:
      if (*answer == kSuccess && state_ == State::Writing) {
        std::copy(frame_.begin() + 1, frame_.begin() + 1 + kPage, buffer_.begin() + static_cast<long>(written_));
        written_ += kPage;
        failuresInRow_ = 0;
        if (written_ == buffer_.size()) state_ = State::AwaitFlash;
        last_ = Last::Other;
        return;
      }
      if (pageFaultGiven) ++pageRefusalsGiven_;
      last_ = ++failuresInRow_ >= kPageTries ? Last::NeedPing : Last::PageFailed;
      if (last_ == Last::NeedPing) state_ = State::AwaitPing;
      return;
    case kFlash:
      if (*answer == kSuccess && state_ == State::AwaitFlash) {
        // A later flash of the same processor replaces the stored image and raises its count.
        Zel5Flashed& f = flashed_[processor_ & 1].emplace(Zel5Flashed{});
        f.start = start_;
        f.image = buffer_;
        ++flashTimes_[processor_ & 1];
        f.times = flashTimes_[processor_ & 1];
        state_ = State::AwaitPing;
        last_ = Last::FlashOk;
        return;
      }
      last_ = flashFrames_ >= kFlashTries ? Last::NeedPing : Last::FlashFailed;
      if (last_ == Last::NeedPing) state_ = State::AwaitPing;
      return;
    default: last_ = Last::Other;
  }
}

}  // namespace alt::sim
