#pragma once
// Receiving one tour file: an 0xA0 packet names the page the data starts from, 0xA1..0xAF carry
// 7 bytes each with a sequence number running 1..15 and then from 1 again, 0xE0 ends the file
// with the bytes that fill its last page. Everything the computer says about positions and
// lengths is checked against what arrived before: a restart page beyond the pages received,
// data beyond the announced length or the device memory, and an end that does not complete the
// announced length are refused.
#include <cstdint>

#include "antlink/download_file.h"
#include "antlink/xt_packets.h"

namespace alt::ant {

class FileTransfer {
 public:
  enum class Step {
    Ignored,    // not for this transfer (stale packet, other file, duplicate)
    Progress,   // bytes taken
    Complete,   // the file is whole
    Restart,    // ask again from restartPage()
    Fail,       // give up this file
  };

  // A fresh download of `fileNumber` into `sink`.
  void start(std::uint16_t fileNumber, TransferSink* sink);
  // True once the 0xA0 packet of the current (re)start arrived.
  bool receiving() const { return expected_ != 0; }

  // A packet 0xA0..0xAF while the transfer waits for data.
  Step onData(const Packet& packet);
  // The 0xE0 packet.
  Step onEnd(const Packet& packet);
  // The stick lost part of a burst: cut back to the last full page.
  Step onBurstFailed();

  std::uint16_t fileNumber() const { return fileNumber_; }
  std::uint16_t restartPage() const { return static_cast<std::uint16_t>(count_ / kPage); }
  std::uint32_t bytes() const { return count_; }
  std::uint32_t total() const { return total_; }
  // Percent of the announced length once more than 21 bytes arrived (the length is known then).
  int percentage() const;

  static constexpr int kMaxRestartsWithoutProgress = 5;

 private:
  static constexpr std::uint32_t kPage = 64;
  Step restart();
  Step appendData(const Packet& packet);

  TransferSink* sink_ = nullptr;
  std::uint16_t fileNumber_ = 0;
  std::uint32_t count_ = 0;
  std::uint32_t total_ = 0;  // 0 while unknown
  std::uint8_t pagesLow_ = 0;
  int expected_ = 0;  // 0: waiting for the 0xA0 packet
  Packet last_{};
  bool haveLast_ = false;
  int restartsWithoutProgress_ = 0;
  std::uint32_t countAtRestart_ = 0;
};

}  // namespace alt::ant
