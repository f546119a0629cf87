/*
 * Turns each action of the update machine into one blocking step on the stream and hands the
 * resulting event back to the machine, which picks the next action. drive loops until the machine
 * returns Finished. perform opens and closes the stream and keeps pauses; exchange sends one frame
 * and reads a single answer byte. Abort is checked before each open and send and inside every
 * pause and read, so a raised flag comes back as an Aborted event. ImagesToWrite takes the
 * processor sections of a loaded file in writing order.
 */
#include "firmflash/flash_runner.h"

namespace alt::firm {

void FlashRunner::drive(UpdateMachine& machine, Action action) {
  while (action.kind != Action::Finished) action = machine.next(perform(action));
}

Event FlashRunner::perform(const Action& action) {
  switch (action.kind) {
    case Action::Open: {
      if (abort_.raised()) return Event::of(Event::Aborted);
      const StreamResult r = stream_.open();
      if (r.ok()) return Event::of(Event::Opened);
      return Event::failed(r.message);
    }
    case Action::Close:
      stream_.close();
      return Event::of(Event::Closed);
    case Action::Pause:
      // The pause is measured from the moment the action is performed; the time base returns false
      // only when Abort ended it.
      return time_.sleepUntil(time_.millis() + action.waitMs, abort_) ? Event::of(Event::PauseOver) : Event::of(Event::Aborted);
    case Action::Send: return exchange(action);
    case Action::Finished: break;
  }
  return Event::of(Event::Aborted);
}

Event FlashRunner::exchange(const Action& action) {
  if (abort_.raised()) return Event::of(Event::Aborted);
  // A late answer to an earlier request must not pass for the answer to this one.
  stream_.discardInput();
  stream_.setTransferTimeout(action.transferTimeoutMs);
  StreamResult r = stream_.write(action.frame);
  if (r.status == StreamStatus::Aborted) return Event::of(Event::Aborted);
  if (!r.ok()) return Event::failed(r.message);
  // With kNoLimit the read waits until Abort; otherwise the deadline is absolute, e.g. millis 1000
  // and waitMs 250 give 1250.
  const long long deadline = action.waitMs == kNoLimit ? kForever : time_.millis() + action.waitMs;
  std::uint8_t answer = 0;
  r = stream_.read(std::span(&answer, 1), deadline);
  if (r.ok() && r.count == 1) return Event::answered(answer);
  if (r.status == StreamStatus::Aborted) return Event::of(Event::Aborted);
  // A read that succeeds with no byte counts the same as a time-out.
  if (r.status == StreamStatus::Timeout || r.ok()) return Event::of(Event::NoAnswer);
  return Event::failed(r.message);
}

std::vector<ProcessorImage> ImagesToWrite(const FirmwareLoad& load) {
  std::vector<ProcessorImage> images;
  if (!load.ok) return images;
  for (Processor p : {kDataProcessor, kMainProcessor}) {
    const FirmwareSection* s = load.section(p);
    // A processor the file has no section for is left out, so the list may hold zero, one or two
    // images.
    if (!s) continue;
    images.push_back({static_cast<int>(p), s->title, static_cast<std::uint16_t>(s->start), s->image});
  }
  return images;
}

}  // namespace alt::firm
