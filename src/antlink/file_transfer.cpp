/*
 * Tracks one file download. start resets it, and onData and onEnd feed it packets. Each returns a
 * Step telling the caller to carry on, ask again from restartPage(), finish or give up. restart
 * cuts the count back to a page boundary and truncates the sink to match.
 */
#include "antlink/file_transfer.h"

#include <algorithm>

#include "antlink/ant_codes.h"

namespace alt::ant {

void FileTransfer::start(std::uint16_t fileNumber, TransferSink* sink) {
  *this = FileTransfer();
  fileNumber_ = fileNumber;
  sink_ = sink;
}

int FileTransfer::percentage() const {
  if (count_ <= 21 || total_ == 0) return 0;
  return static_cast<int>(std::min<std::uint64_t>(100, std::uint64_t(count_) * 100 / total_));
}

FileTransfer::Step FileTransfer::restart() {
  // Example: 150 bytes received become 128, a restart from page 2.
  count_ -= count_ % kPage;
  // New full pages since the last restart reset the limit. The sixth restart in a row without them
  // fails the file.
  if (count_ > countAtRestart_) restartsWithoutProgress_ = 0;
  countAtRestart_ = count_;
  if (++restartsWithoutProgress_ > kMaxRestartsWithoutProgress) return Step::Fail;
  if (!sink_ || !sink_->truncate(count_)) return Step::Fail;
  // After rounding, only a cut back to zero lands below 21 bytes, and then the length is read
  // again from the header bytes.
  if (count_ < 21) total_ = 0;
  expected_ = 0;
  haveLast_ = false;
  return Step::Restart;
}

FileTransfer::Step FileTransfer::onBurstFailed() { return restart(); }

FileTransfer::Step FileTransfer::appendData(const Packet& packet) {
  if (total_ != 0 && count_ + 7 > total_) return Step::Fail;
  if (!sink_->append(&packet[1], 7)) return Step::Fail;
  // The page count sits in file bytes 13 and 14; once both are in, the length is known.
  for (std::uint32_t i = 0; i < 7; ++i) {
    const std::uint32_t at = count_ + i;
    if (at == 13) pagesLow_ = packet[1 + i];
    if (at == 14 && total_ == 0) {
      // Example: bytes 0x02 then 0x01 give 258 pages, so total = 258 * 64 + 64 = 16576.
      total_ = (std::uint32_t(packet[1 + i]) << 8 | pagesLow_) * kPage + kPage;
    }
  }
  count_ += 7;
  if (total_ > kDeviceMemory) return Step::Fail;
  if (total_ != 0 && count_ > total_) return Step::Fail;
  last_ = packet;
  haveLast_ = true;
  expected_ = expected_ == 15 ? 1 : expected_ + 1;
  return Step::Progress;
}

FileTransfer::Step FileTransfer::onData(const Packet& packet) {
  const int sequence = packet[0] - in::kRestart;
  if (sequence < 0 || sequence > 15 || !sink_) return Step::Ignored;
  if (haveLast_ && packet == last_) return Step::Ignored;  // the stick passed a packet twice
  if (expected_ == 0) {
    // Data of an aborted burst still arriving before the computer answered the restart.
    if (sequence != 0 || le16(&packet[1]) != fileNumber_) return Step::Ignored;
    const std::uint32_t page = le16(&packet[3]);
    // With 150 bytes received, page 2 (byte 128) is accepted and page 3 (byte 192) forces a
    // restart.
    if (page * kPage > count_ - count_ % kPage) return restart();
    count_ = page * kPage;
    if (!sink_->truncate(count_)) return Step::Fail;
    if (count_ < 21) total_ = 0;
    expected_ = 1;
    last_ = packet;
    haveLast_ = true;
    return Step::Progress;
  }
  if (sequence != expected_) return restart();  // a packet went missing
  return appendData(packet);
}

FileTransfer::Step FileTransfer::onEnd(const Packet& packet) {
  if (!sink_ || expected_ == 0) return Step::Ignored;
  // These are the bytes still missing from the last page, and the end packet must supply exactly
  // them to reach the total. Example: 16569 of 16576 bytes gives fill 7, which completes the file.
  const std::uint32_t fill = (kPage - count_ % kPage) % kPage;
  if (total_ == 0 || fill > 7 || count_ + fill != total_) return restart();
  if (fill && !sink_->append(&packet[1], fill)) return Step::Fail;
  count_ += fill;
  return Step::Complete;
}

}  // namespace alt::ant
