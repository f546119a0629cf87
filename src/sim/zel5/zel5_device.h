#pragma once
// A ZEL5 in its update mode, as the flasher meets it: it takes the frames byte by byte, answers
// each with one byte, keeps the pages it was sent and what it flashed, and can misbehave on
// purpose. It also holds the host to what the device needs (the pauses, one request at a time, a
// new handshake after a failure) and notes every breach.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace alt::sim {

struct Zel5Faults {
  // Page `page` (0-based) of processor `pageProcessor` is answered with `pageAnswer` this often
  // before it is taken.
  int pageProcessor = -1;
  int page = -1;
  int pageRefusals = 0;
  std::uint8_t pageAnswer = 204;
  // Frame number `refuseFrame` (counted from 1) is answered with `refuseAnswer`.
  int refuseFrame = 0;
  std::uint8_t refuseAnswer = 203;
  // The first `flashRefusals` flash frames are answered with `flashAnswer`.
  int flashRefusals = 0;
  std::uint8_t flashAnswer = 204;
  // The first `unansweredPings` pings get no answer.
  int unansweredPings = 0;
  // Frame number `lowBatteryFrame` is answered with 207.
  int lowBatteryFrame = 0;
  // After this many frames the device says nothing more (0: never).
  int silentAfterFrames = 0;
};

// The pauses the device needs between frames, in milliseconds.
inline constexpr long long kPongToInitMs = 1200;
inline constexpr long long kFlashedToPingMs = 1200;
inline constexpr long long kPageResendMs = 10;
inline constexpr long long kFlashResendMs = 500;
inline constexpr long long kUnansweredPingMs = 3000;
inline constexpr long long kUnansweredFlashMs = 60000;

struct Zel5Reply {
  bool frameDone = false;              // a frame (or a stray byte) was taken whole
  std::optional<std::uint8_t> answer;  // empty: the device stays silent
  std::size_t frameSize = 0;
};

struct Zel5Flashed {
  std::uint16_t start = 0;
  std::vector<std::uint8_t> image;  // start .. 0x10000
  int times = 0;
};

struct Zel5FrameRecord {
  std::uint8_t code = 0;
  std::size_t size = 0;
  int answer = -1;  // -1: no answer
  long long at = 0;
};

class Zel5Device {
 public:
  explicit Zel5Device(Zel5Faults faults = {}) : faults_(faults) {}

  // One byte from the host at `nowMs`; the reply tells whether it completed a frame.
  Zel5Reply receive(std::uint8_t byte, long long nowMs);
  // The device received the answer's byte on the line at `nowMs`: pauses count from then.
  void answerSent(long long nowMs) {
    lastAnswerAt_ = nowMs;
    answerDue_ = false;
  }

  const std::optional<Zel5Flashed>& flashed(int processor) const { return flashed_.at(processor); }
  const std::vector<std::string>& violations() const { return violations_; }
  const std::vector<Zel5FrameRecord>& frames() const { return frames_; }
  bool silent() const { return silent_; }

 private:
  enum class State { AwaitPing, AwaitInit, Writing, AwaitFlash };

  std::optional<std::uint8_t> answerFrame(long long at);
  std::uint8_t protocolAnswer();
  void commit(std::uint8_t code, std::optional<std::uint8_t> answer);
  void checkPause(long long at);
  void violation(const std::string& text) { violations_.push_back(text); }

  Zel5Faults faults_;
  std::vector<std::uint8_t> frame_;
  long long frameStart_ = 0;
  State state_ = State::AwaitPing;
  bool silent_ = false;
  int frameCount_ = 0;
  int pingsSeen_ = 0;
  int pageRefusalsGiven_ = 0;
  int flashRefusalsGiven_ = 0;
  bool pageFaultGiven_ = false;  // the answer being given is the page fault
  // Session state.
  int processor_ = 0;
  std::uint16_t start_ = 0;
  std::vector<std::uint8_t> buffer_;
  std::size_t written_ = 0;
  int failuresInRow_ = 0;
  int flashFrames_ = 0;
  std::array<int, 2> flashTimes_{};
  // What the previous frame's outcome asks of the next one.
  enum class Last { None, Pong, PageFailed, FlashFailed, FlashOk, PingUnanswered, FlashUnanswered, NeedPing, Other };
  Last last_ = Last::None;
  long long lastAnswerAt_ = 0;
  bool answerDue_ = false;
  std::array<std::optional<Zel5Flashed>, 2> flashed_;
  std::vector<std::string> violations_;
  std::vector<Zel5FrameRecord> frames_;
};

}  // namespace alt::sim
