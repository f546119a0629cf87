#pragma once
// The update's byte stream over the USB adapter library: opened by the adapter's description
// (detected when none is given), reset and set to the speed, 8N1, no handshake, RTS and DTR on.
#include <string>
#include <vector>

#include "firmflash/byte_stream.h"
#include "firmflash/d2xx_api.h"
#include "firmflash/timebase.h"

namespace alt::firm {

class UsbStream : public ByteStream {
 public:
  UsbStream(const D2xxApi& api, std::string description, int baud, Timebase& time, const AbortFlag& abort);
  ~UsbStream() override { close(); }

  StreamResult open() override;
  void close() override;
  bool isOpen() const override { return handle_ != nullptr; }
  StreamResult write(std::span<const std::uint8_t> bytes) override;
  StreamResult read(std::span<std::uint8_t> buffer, long long deadline) override;
  StreamResult setSpeed(int baud) override;
  bool setDtr(bool on) override;
  bool setRts(bool on) override;
  void discardInput() override;
  void setTransferTimeout(int ms) override;
  std::string name() const override { return description_; }

 private:
  StreamResult failed(const D2xxCall& call, StreamStatus status = StreamStatus::Io);
  // Bytes waiting in the adapter (0 after an error).
  std::uint32_t queued();

  const D2xxApi& api_;
  std::string description_;
  int baud_;
  Timebase& time_;
  const AbortFlag& abort_;
  FtHandle handle_ = nullptr;
  D2xxCall lastError_;
};

}  // namespace alt::firm
