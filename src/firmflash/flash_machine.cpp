/*
 * Runs a connection test or a full update as a chain of steps: each public call returns the next
 * Action, and the caller reports that step's outcome to next(), which dispatches on phase_. Every
 * processor goes through the same cycle: ping, close, reopen, init, pages, flash, close.
 * closeThen() and afterClose_ decide whether a close leads to the test verdict or to the
 * processor's end. The first failure recorded stays. An abort goes through handleAbort(), after
 * which the remaining steps run without their waits.
 */
#include "firmflash/flash_machine.h"

#include "firmflash/hex_text.h"
#include "platform/number_format.h"

namespace alt::firm {

UpdateMachine::UpdateMachine(FlashObserver& observer, const Clock& clock, MachineOptions options)
    : observer_(observer), clock_(clock), options_(options) {}

// Seconds since midnight from the clock, handed to formatTime for the history lines.
std::string UpdateMachine::now() const {
  const LocalTime t = clock_.now();
  return formatTime(t.hour * 3600LL + t.minute * 60LL + t.second);
}

// afterClose_ is left as it is, because closeThen() always sets it before afterClose() reads it.
void UpdateMachine::reset() {
  phase_ = Phase::Idle;
  testing_ = testOk_ = open_ = aborted_ = finished_ = processorOk_ = false;
  images_.clear();
  current_ = 0;
  page_ = failuresInRow_ = flashFrames_ = pagesLeft_ = 0;
  failure_ = FlashFailure::None;
  failedProcessor_.clear();
  transportMessage_.clear();
  lastAnswer_ = -1;
}

Action UpdateMachine::startTest() {
  reset();
  testing_ = true;
  observer_.status(0, "Wait");
  phase_ = Phase::TestOpening;
  return Action::of(Action::Open);
}

Action UpdateMachine::startUpdate(std::vector<ProcessorImage> images) {
  reset();
  images_ = std::move(images);
  // Returns Finished without finish(), so finished_ stays false and succeeded() is false.
  if (images_.empty()) return Action::of(Action::Finished);  // nothing flashed: never a success
  // Total pages over all images, counted down across processors in onPage; 0xBC00 and 0x0400 bytes
  // give 376 + 8 = 384.
  for (const ProcessorImage& i : images_) pagesLeft_ += static_cast<int>(i.bytes.size() / kPageBytes);
  observer_.pagesLeft(pagesLeft_);
  return beginProcessor();
}

Action UpdateMachine::beginProcessor() {
  processorOk_ = false;
  testOk_ = false;
  page_ = failuresInRow_ = flashFrames_ = 0;
  const bool main = image().processor == 0;
  observer_.status(0, "Update IPuffer");
  observer_.status(2, main ? "Main Processor" : "Data Processor");
  observer_.progress(0);
  observer_.progressVisible(true);
  log("--- Start Update Process " + image().title + (main ? "---   (" : " ---   (") + now() + ")");
  // Each processor starts with the same ping test as startTest, but testing_ is false, so the ping
  // lines stay out of the history.
  phase_ = Phase::TestOpening;
  return Action::of(Action::Open);
}

Action UpdateMachine::next(const Event& event) {
  // An abort is handled in every phase, ahead of whatever the phase expects.
  if (event.kind == Event::Aborted) return handleAbort(event);
  if (event.kind == Event::TransportFailed) {
    // A failed open means the port never opened, so the close steps will be skipped.
    if (phase_ == Phase::TestOpening || phase_ == Phase::UpdateOpening) open_ = false;
    transportMessage_ = event.message;
    log(event.message);
    if (failure_ == FlashFailure::None) failure_ = FlashFailure::Transport;
    // During the ping test the verdict still goes through afterTest after the close; later phases
    // end the processor.
    if (phase_ == Phase::TestOpening || phase_ == Phase::TestPinging) return closeThen(AfterClose::TestResult);
    return fail(FlashFailure::Transport);
  }
  // Outside the on* handlers the event kind is not checked: any event counts as the expected
  // Opened, Closed or PauseOver.
  switch (phase_) {
    case Phase::TestOpening:
      open_ = true;
      phase_ = Phase::TestPinging;
      if (testing_) log("--> CMD_ACK_ping   (" + now() + ")");
      return Action::send(PingFrame(), kPingAnswerMs, kShortTransferMs);
    case Phase::TestPinging: return onTestPing(event);
    case Phase::ClosingBefore:
      phase_ = Phase::Closing;
      return Action::of(Action::Close);
    case Phase::Closing:
      open_ = false;
      return pause(Phase::ClosingAfter, kCloseAfterMs);
    case Phase::ClosingAfter: return afterClose();
    case Phase::ReopenPause:
      if (aborted_) return endProcessor();
      phase_ = Phase::UpdateOpening;
      return Action::of(Action::Open);
    case Phase::UpdateOpening:
      open_ = true;
      return sendInit();
    case Phase::Initing: return onInit(event);
    case Phase::Paging: return onPage(event);
    case Phase::PageRetryPause: return aborted_ ? endProcessor() : sendPage();
    case Phase::Flashing: return onFlash(event);
    case Phase::FlashRetryPause: return aborted_ ? endProcessor() : sendFlash();
    case Phase::ProcessorPause:
      if (aborted_) return finish();
      // Reached only when afterClose found this processor flashed, no abort, and more images left.
      ++current_;
      return beginProcessor();
    case Phase::Idle:
    case Phase::Done: break;
  }
  return Action::of(Action::Finished);
}

Action UpdateMachine::handleAbort(const Event&) {
  // Only the first abort logs and picks the failure; later ones just route by phase.
  if (!aborted_) {
    aborted_ = true;
    log("[Abort]   (" + now() + ")");
    observer_.status(0, "Abort");
    // An abort while the port closes after the last flash went through changes nothing flashed.
    const bool allFlashed = !testing_ && processorOk_ && current_ + 1 >= images_.size();
    if (failure_ == FlashFailure::None && !allFlashed) failure_ = FlashFailure::Aborted;
  }
  switch (phase_) {
    case Phase::ClosingBefore:
    case Phase::Closing:
    case Phase::ClosingAfter:
    case Phase::ReopenPause:
    case Phase::PageRetryPause:
    case Phase::FlashRetryPause:
    // Pause phases go on at once as if the pause were over, and pause() skips every later wait, so
    // the close steps still run.
    case Phase::ProcessorPause: return next(Event::of(Event::PauseOver));
    case Phase::TestOpening:
    case Phase::TestPinging: return closeThen(AfterClose::TestResult);
    case Phase::Idle:
    case Phase::Done: return Action::of(Action::Finished);
    // For update opening, init, paging or flashing, the awaited answer is dropped and the
    // processor is ended, which closes the port if it is open.
    default: return endProcessor();
  }
}

bool UpdateMachine::logAnswer(int answer) {
  lastAnswer_ = answer;
  log("<-- " + AnswerName(answer) + "  (" + now() + ")");
  // Low battery (207) also alerts the observer, and the false result makes callers fail with
  // LowBattery instead of retrying.
  if (answer != CMD_ACK_error_lobatt) return true;
  observer_.lowBattery();
  return false;
}

void UpdateMachine::noReaction() {
  log("[Abort] -> No Reaction   (" + now() + ")");
  observer_.status(0, "Abort");
}

Action UpdateMachine::onTestPing(const Event& event) {
  // Only a pong passes the test; these history lines appear only in the standalone connection
  // test.
  if (event.kind == Event::Answer && event.answer == CMD_ACK_pong) {
    lastAnswer_ = event.answer;
    if (testing_) log("<-- CMD_ACK_pong   (" + now() + ")");
    testOk_ = true;
  } else if (event.kind == Event::Answer) {
    lastAnswer_ = event.answer;
    const bool battery = event.answer == CMD_ACK_error_lobatt;
    if (testing_) log("<-- " + AnswerName(event.answer) + "  (" + now() + ")");
    if (battery) observer_.lowBattery();
    if (failure_ == FlashFailure::None) failure_ = battery ? FlashFailure::LowBattery : FlashFailure::NoConnection;
  } else {
    if (testing_) noReaction();
    if (failure_ == FlashFailure::None) failure_ = FlashFailure::NoReaction;
  }
  return closeThen(AfterClose::TestResult);
}

Action UpdateMachine::afterTest() {
  // The standalone test ends here; finish() turns a missing pong without a recorded cause into
  // NoConnection.
  if (testing_) return finish();
  if (!testOk_) {
    failedProcessor_ = image().processor == 0 ? "Main Processor" : "Data Processor";
    if (failure_ == FlashFailure::None) failure_ = FlashFailure::NoConnection;
    log("UpdateFlash:  [ERROR]");
    // The ping test already closed the port, so endProcessor goes straight to afterClose and then
    // to finish().
    return endProcessor();
  }
  return pause(Phase::ReopenPause, kReopenPauseMs);
}

Action UpdateMachine::sendInit() {
  phase_ = Phase::Initing;
  const ProcessorImage& i = image();
  // The length is the image size cut to 16 bits; init and page answers are awaited for
  // options_.answerLimitMs.
  return Action::send(InitBufferFrame(i.start, static_cast<std::uint16_t>(i.bytes.size()), i.processor),
          options_.answerLimitMs, kShortTransferMs);
}

Action UpdateMachine::onInit(const Event& event) {
  if (event.kind == Event::NoAnswer) {
    noReaction();
    return fail(FlashFailure::DeviceSilent);
  }
  // On success the request and answer lines are logged together, then paging starts at page_ 0.
  if (event.answer == CMD_ACK_success) {
    lastAnswer_ = event.answer;
    log("--> CMD_UPDT_init_buffer   (" + now() + ")");
    log("<-- CMD_ACK_success   (" + now() + ")");
    log("UpdateIniBuffer: 0x" + Hex4(image().start) + "  [OK]");
    log("");
    return sendPage();
  }
  // Any other answer ends the processor: 207 as LowBattery, the rest as InitRefused.
  return fail(logAnswer(event.answer) ? FlashFailure::InitRefused : FlashFailure::LowBattery);
}

Action UpdateMachine::sendPage() {
  const ProcessorImage& i = image();
  // All pages accepted: the written range is logged and the flash frame follows.
  if (page_ == pageCount()) {
    log("UpdateWriteBuffer: 0x" + Hex4(i.start) + " -> 0x" + Hex4(i.start + i.bytes.size()) + "   [OK]");
    log("");
    return sendFlash();
  }
  const unsigned offset = static_cast<unsigned>(page_ * kPageBytes);
  // For page 3 of an image at 0x8000, the offset is 0x180 and the absolute address 0x8180. The
  // choice only changes the history line, since the frame carries the bytes alone.
  const unsigned from = options_.absolutePageAddresses ? i.start + offset : offset;
  log("--> CMD_UPDT_write_buffer: (P: 0x" + Hex4(from) + " -> 0x" + Hex4(from + kPageBytes) + ")   (" + now() + ")");
  phase_ = Phase::Paging;
  return Action::send(WriteBufferFrame(std::span(i.bytes).subspan(offset, kPageBytes)), options_.answerLimitMs,
          kShortTransferMs);
}

Action UpdateMachine::onPage(const Event& event) {
  if (event.kind == Event::NoAnswer) {
    noReaction();
    return fail(FlashFailure::DeviceSilent);
  }
  if (event.answer == CMD_ACK_success) {
    lastAnswer_ = event.answer;
    log("<-- CMD_ACK_success   (" + now() + ")");
    ++page_;
    observer_.pagesLeft(--pagesLeft_);
    // Integer percent: page 1 of 3 gives 33, the last page 100.
    observer_.progress(page_ * 100 / pageCount());
    failuresInRow_ = 0;
    return sendPage();
  }
  if (!logAnswer(event.answer)) return fail(FlashFailure::LowBattery);
  // A refused page is resent unchanged. failuresInRow_ resets on each success, so ten refusals in
  // a row are retried and the 11th stops the update.
  if (++failuresInRow_ > kPageRepeats) return fail(FlashFailure::PageRefused);
  return pause(Phase::PageRetryPause, kPageRetryPauseMs);
}

Action UpdateMachine::sendFlash() {
  // Counts every flash frame of this processor, retries included; the checksum covers the whole
  // image.
  ++flashFrames_;
  log("--> CMD_UPDT_flash   (" + now() + ")");
  phase_ = Phase::Flashing;
  return Action::send(FlashFrame(ImageChecksum(image().bytes)), kFlashAnswerMs, kFlashTransferMs);
}

Action UpdateMachine::onFlash(const Event& event) {
  if (event.kind == Event::NoAnswer) {
    noReaction();
    return fail(FlashFailure::FlashNoReaction);
  }
  if (event.answer == CMD_ACK_success) {
    lastAnswer_ = event.answer;
    log("<-- CMD_ACK_success   (" + now() + ")");
    log("UpdateFlash:  [OK]");
    processorOk_ = true;
    return endProcessor();
  }
  if (!logAnswer(event.answer)) return fail(FlashFailure::LowBattery);
  // Refusals of frames 1 to 3 are retried after a pause; the 4th refusal fails with FlashRefused.
  if (flashFrames_ > kFlashRepeats) return fail(FlashFailure::FlashRefused);
  return pause(Phase::FlashRetryPause, kFlashRetryPauseMs);
}

Action UpdateMachine::fail(FlashFailure failure, bool logError) {
  // The first failure is kept, while the processor name is taken from the current image on each
  // call.
  if (failure_ == FlashFailure::None) failure_ = failure;
  failedProcessor_ = image().processor == 0 ? "Main Processor" : "Data Processor";
  if (logError) log("UpdateFlash:  [ERROR]");
  return endProcessor();
}

Action UpdateMachine::endProcessor() { return closeThen(AfterClose::ProcessorEnd); }

Action UpdateMachine::closeThen(AfterClose then) {
  afterClose_ = then;
  // With the port already closed, the close steps and their pauses are skipped.
  if (!open_) return afterClose();
  return pause(Phase::ClosingBefore, kCloseBeforeMs);
}

Action UpdateMachine::afterClose() {
  if (afterClose_ == AfterClose::TestResult) return afterTest();
  log("--- End Update Process " + image().title + " ---   (" + now() + ")");
  log("");
  observer_.progressVisible(false);
  // Goes on to the next image only after a successful flash without an abort; otherwise the whole
  // run ends.
  if (processorOk_ && !aborted_ && current_ + 1 < images_.size())
    return pause(Phase::ProcessorPause, kProcessorPauseMs);
  return finish();
}

Action UpdateMachine::pause(Phase phase, long long ms) {
  phase_ = phase;
  // After an abort no wait is kept: the steps only run on to their end.
  if (aborted_) return next(Event::of(Event::PauseOver));
  return Action::pause(ms);
}

Action UpdateMachine::finish() {
  phase_ = Phase::Done;
  finished_ = true;
  // A test that ended without a pong and without any recorded cause counts as NoConnection.
  if (testing_ && !testOk_ && failure_ == FlashFailure::None) failure_ = FlashFailure::NoConnection;
  return Action::of(Action::Finished);
}

}  // namespace alt::firm
