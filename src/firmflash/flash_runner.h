#pragma once
// Drives the update machine over a byte stream: it opens and closes the stream, sends each frame,
// waits for its one answer until the machine's limit, keeps the pauses on the given time base and
// ends every wait when Abort is raised. It blocks its thread; the window runs it on a worker thread.
#include <vector>

#include "firmflash/byte_stream.h"
#include "firmflash/firmware_image.h"
#include "firmflash/flash_machine.h"
#include "firmflash/timebase.h"

namespace alt::firm {

class FlashRunner {
 public:
  FlashRunner(ByteStream& stream, Timebase& time, const AbortFlag& abort)
      : stream_(stream), time_(time), abort_(abort) {}

  // Runs the machine from `first` until it is finished.
  void drive(UpdateMachine& machine, Action first);

 private:
  Event perform(const Action& action);
  Event exchange(const Action& action);

  ByteStream& stream_;
  Timebase& time_;
  const AbortFlag& abort_;
};

// The processors of a loaded firmware file in the order they are written (data processor first).
std::vector<ProcessorImage> ImagesToWrite(const FirmwareLoad& load);

}  // namespace alt::firm
