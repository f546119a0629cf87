#pragma once
// The update protocol as a state machine: it says what to do next (open, send a frame and wait
// for its answer, pause, close) and learns what happened. It does no input or output and never
// waits itself, so a window, the command-line tool and the tests drive the same machine.
//
// The pauses are what the device needs: closing the port waits 200 ms before and 500 ms after,
// reopening for the update waits 500 ms more (1.2 s from the pong to the init frame, and from a
// flashed processor to the next ping), a failed page is sent again after 10 ms, a failed flash
// after 500 ms. A ping is answered within 3 s or the device is taken as absent; a flash answer is
// awaited at most 60 s. One request, one answer: no frame goes out while an answer is due.
#include <cstdint>
#include <string>
#include <vector>

#include "firmflash/flash_frames.h"
#include "firmflash/flash_observer.h"
#include "platform/clock.h"

namespace alt::firm {

inline constexpr long long kNoLimit = -1;
inline constexpr long long kPingAnswerMs = 3000;
inline constexpr long long kFlashAnswerMs = 60000;
inline constexpr long long kCloseBeforeMs = 200;
inline constexpr long long kCloseAfterMs = 500;
inline constexpr long long kReopenPauseMs = 500;
inline constexpr long long kPageRetryPauseMs = 10;
inline constexpr long long kFlashRetryPauseMs = 500;
inline constexpr long long kProcessorPauseMs = 500;
inline constexpr int kPageRepeats = 10;   // the 11th failure in a row stops the update
inline constexpr int kFlashRepeats = 3;   // after the first flash frame
inline constexpr int kShortTransferMs = 2000;  // USB read and write time-outs around ping, init, pages
inline constexpr int kFlashTransferMs = 5000;  // and around the flash frame

// One processor's image as the update sends it.
struct ProcessorImage {
  int processor = 0;  // 0 main, 1 data
  std::string title;
  std::uint16_t start = 0;
  std::vector<std::uint8_t> bytes;  // a whole number of 128-byte pages
};

struct Action {
  enum Kind { Open, Send, Pause, Close, Finished };
  Kind kind = Finished;
  Frame frame;                 // Send
  long long waitMs = 0;        // Send: how long the answer may take (kNoLimit); Pause: its length
  int transferTimeoutMs = 0;   // Send

  static Action of(Kind kind) {
    Action a;
    a.kind = kind;
    return a;
  }
  static Action send(Frame frame, long long waitMs, int transferTimeoutMs) {
    Action a = of(Send);
    a.frame = std::move(frame);
    a.waitMs = waitMs;
    a.transferTimeoutMs = transferTimeoutMs;
    return a;
  }
  static Action pause(long long ms) {
    Action a = of(Pause);
    a.waitMs = ms;
    return a;
  }
};

struct Event {
  enum Kind { Opened, Answer, NoAnswer, PauseOver, Closed, TransportFailed, Aborted };
  Kind kind = PauseOver;
  int answer = 0;        // Answer
  std::string message;   // TransportFailed: the transport's text

  static Event of(Kind kind) {
    Event e;
    e.kind = kind;
    return e;
  }
  static Event answered(int answer) {
    Event e = of(Answer);
    e.answer = answer;
    return e;
  }
  static Event failed(std::string message) {
    Event e = of(TransportFailed);
    e.message = std::move(message);
    return e;
  }
};

enum class FlashFailure {
  None,
  NoConnection,   // the ping was answered, but not with a pong
  NoReaction,     // the ping was not answered within 3 s
  InitRefused,
  PageRefused,    // the 11th failure in a row for one page
  LowBattery,
  FlashRefused,   // four flash frames, none accepted
  FlashNoReaction,
  DeviceSilent,   // init or page unanswered within the caller's limit
  Transport,
  Aborted,
};

struct MachineOptions {
  bool absolutePageAddresses = false;  // the USB transport logs addresses, the serial one offsets
  // How long an init or page answer may take. The window waits until the person aborts
  // (kNoLimit); the command-line tool has no person and gives up after the longest wait.
  long long answerLimitMs = kNoLimit;
};

class UpdateMachine {
 public:
  UpdateMachine(FlashObserver& observer, const Clock& clock, MachineOptions options = {});

  // The connection test of the "Test Connection" button.
  Action startTest();
  // Data processor first, then the main processor (when the first one was flashed).
  Action startUpdate(std::vector<ProcessorImage> images);
  Action next(const Event& event);

  bool succeeded() const { return finished_ && failure_ == FlashFailure::None; }
  FlashFailure failure() const { return failure_; }
  // The processor whose update failed ("Data Processor" / "Main Processor"), and the
  // transport's text for a transport failure.
  const std::string& failedProcessor() const { return failedProcessor_; }
  const std::string& transportMessage() const { return transportMessage_; }
  int lastAnswer() const { return lastAnswer_; }

 private:
  enum class Phase {
    Idle, TestOpening, TestPinging, ClosingBefore, Closing, ClosingAfter, ReopenPause, UpdateOpening,
    Initing, Paging, PageRetryPause, Flashing, FlashRetryPause, ProcessorPause, Done
  };
  enum class AfterClose { TestResult, ProcessorEnd };

  void reset();
  Action beginProcessor();
  Action onTestPing(const Event& event);
  Action afterTest();
  Action sendInit();
  Action onInit(const Event& event);
  Action sendPage();
  Action onPage(const Event& event);
  Action sendFlash();
  Action onFlash(const Event& event);
  Action afterClose();
  Action endProcessor();
  Action closeThen(AfterClose then);
  Action pause(Phase phase, long long ms);
  Action fail(FlashFailure failure, bool logError = true);
  Action finish();
  Action handleAbort(const Event& event);
  bool logAnswer(int answer);  // false for 207
  void noReaction();

  std::string now() const;
  void log(const std::string& line) { observer_.log(line); }
  const ProcessorImage& image() const { return images_[current_]; }
  int pageCount() const { return static_cast<int>(image().bytes.size() / kPageBytes); }

  FlashObserver& observer_;
  const Clock& clock_;
  MachineOptions options_;
  Phase phase_ = Phase::Idle;
  AfterClose afterClose_ = AfterClose::TestResult;
  bool testing_ = false;   // the connection test on its own, with its history lines
  bool testOk_ = false;
  bool open_ = false;
  bool aborted_ = false;
  bool finished_ = false;
  std::vector<ProcessorImage> images_;
  std::size_t current_ = 0;
  int page_ = 0;
  int failuresInRow_ = 0;
  int flashFrames_ = 0;
  int pagesLeft_ = 0;
  bool processorOk_ = false;
  FlashFailure failure_ = FlashFailure::None;
  std::string failedProcessor_;
  std::string transportMessage_;
  int lastAnswer_ = -1;
};

}  // namespace alt::firm
