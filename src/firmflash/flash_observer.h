#pragma once
// What the update tells the person watching it: the history and the window's status parts. The
// window implements it on its own thread; the command-line tool writes to the terminal.
#include <string>

namespace alt::firm {

class FlashObserver {
 public:
  virtual ~FlashObserver() = default;
  virtual void log(const std::string& line) = 0;
  // The status bar: panel 0 the state ("Wait", "Update IPuffer", "Abort"), 2 the processor.
  virtual void status(int, const std::string&) {}
  // Pages still to go over both processors ("P:" + pages in panel 3 and the page gauge).
  virtual void pagesLeft(int) {}
  // The progress bar of the processor being written, 0..100; shown only while it is written.
  virtual void progress(int) {}
  virtual void progressVisible(bool) {}
  // The device answered that its battery is too low: the warning box.
  virtual void lowBattery() {}
};

}  // namespace alt::firm
