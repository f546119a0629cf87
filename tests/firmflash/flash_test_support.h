/*
 * Shared helpers for the flasher tests. RecordingObserver keeps every log line, each panel-0
 * status, the last page count and progress, and the number of low-battery warnings, for later
 * assertions. SimStream passes each written byte to an in-process Zel5Device and queues any answer
 * for the next read. Waits for bytes run on the virtual timebase and can be ended by the abort
 * flag. LoadSections builds a FirmwareLoad from generated firmware text with one section per
 * processor.
 */
#pragma once
// What the flasher tests share: a recording observer, a byte stream straight into a simulated
// ZEL5 on virtual time, and loaded images built from firmware text.
#include <deque>
#include <string>
#include <vector>

#include "firmflash/byte_stream.h"
#include "firmflash/firmware_image.h"
#include "firmflash/flash_machine.h"
#include "firmflash/timebase.h"
#include "firmware_text_builder.h"
#include "sim/zel5/zel5_device.h"

namespace alt::firm::testing {

class RecordingObserver : public FlashObserver {
 public:
  // Every log line, in the order logged.
  std::vector<std::string> lines;
  std::vector<std::string> states;  // panel 0
  int lowBatteryBoxes = 0;
  // Stays -1 until the machine reports a value.
  int lastPagesLeft = -1;
  int lastProgress = -1;
  // Called after each line is recorded, so a test can act in the middle of a run, as the abort
  // test does.
  std::function<void(const std::string&)> onLine;

  void log(const std::string& line) override {
    lines.push_back(line);
    if (onLine) onLine(line);
  }
  void status(int panel, const std::string& text) override {
    if (panel == 0) states.push_back(text);
  }
  void pagesLeft(int n) override { lastPagesLeft = n; }
  void progress(int p) override { lastProgress = p; }
  void lowBattery() override { ++lowBatteryBoxes; }

  int count(const std::string& line) const {
    int n = 0;
    for (const auto& l : lines) n += l == line;
    return n;
  }
  int countPrefix(const std::string& prefix) const {
    int n = 0;
    // rfind from position 0 matches only at the start, so this counts lines that begin with the
    // prefix.
    for (const auto& l : lines) n += l.rfind(prefix, 0) == 0;
    return n;
  }
};

// The device in the same process: each frame is answered the moment its last byte is written.
class SimStream : public ByteStream {
 public:
  SimStream(sim::Zel5Device& device, Timebase& time, const AbortFlag& abort)
      : device_(device), time_(time), abort_(abort) {}

  int opens = 0;
  bool refuseOpen = false;

  StreamResult open() override {
    // A refused open is not counted and leaves the port closed.
    if (refuseOpen) return {StreamStatus::NoDevice, "Cannot open sim: no such device", 0};
    ++opens;
    open_ = true;
    return {};
  }
  void close() override { open_ = false; }
  bool isOpen() const override { return open_; }
  StreamResult write(std::span<const std::uint8_t> bytes) override {
    if (!open_) return {StreamStatus::Io, "write to a closed port", 0};
    for (std::uint8_t b : bytes) {
      const sim::Zel5Reply reply = device_.receive(b, time_.millis());
      // An answer is queued only once the device marks the frame complete. answerSent gives the
      // device the moment it went out, against which it measures later pauses.
      if (reply.frameDone && reply.answer) {
        pending_.push_back(*reply.answer);
        device_.answerSent(time_.millis());
      }
    }
    return {};
  }
  StreamResult read(std::span<std::uint8_t> buffer, long long deadline) override {
    // The stream waits only when nothing is queued. On a failed wait the abort flag decides
    // between Aborted and Timeout.
    if (pending_.empty() && !time_.waitForBytes(deadline, abort_, [&](long long) { return !pending_.empty(); }))
      return {abort_.raised() ? StreamStatus::Aborted : StreamStatus::Timeout, {}, 0};
    std::size_t n = 0;
    // Copies as many queued bytes as fit. The rest stay for the next read.
    while (n < buffer.size() && !pending_.empty()) {
      buffer[n++] = pending_.front();
      pending_.pop_front();
    }
    StreamResult r;
    r.count = n;
    return r;
  }
  StreamResult setSpeed(int) override { return {}; }
  void discardInput() override { pending_.clear(); }
  std::string name() const override { return "sim"; }

 private:
  sim::Zel5Device& device_;
  Timebase& time_;
  const AbortFlag& abort_;
  bool open_ = false;
  std::deque<std::uint8_t> pending_;
};

// A loaded firmware file with one section per given start (0: absent), each up to 0x10000.
inline FirmwareLoad LoadSections(std::uint32_t dataStart, std::uint32_t mainStart) {
  tools::FirmwareText f;
  // Each block runs from its start up to 0x10000, so 0xFE00 yields 0x200 bytes.
  if (dataStart) f.header("[DP Test V1]").block(dataStart, tools::PatternBytes(0x10000 - dataStart, 3)).end();
  if (mainStart) f.header("[MP Test V1]").block(mainStart, tools::PatternBytes(0x10000 - mainStart, 5)).end();
  return LoadFirmware("test.TiHex", f.text());
}

}  // namespace alt::firm::testing
