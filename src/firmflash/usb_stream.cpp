/*
 * Implements the update's byte stream over the USB adapter library. open() finds or takes the
 * adapter description, opens the device and configures it; write() and read() move bytes; the
 * other methods change speed, lines, timeouts and pending input on the open handle. Every library
 * call goes through CallD2xx, and failures pass through failed(), which stores the call in
 * lastError_ and turns it into a StreamResult. queued() reports errors only through lastError_, so
 * read() and discardInput() clear it before or after using it.
 */
#include "firmflash/usb_stream.h"

#include <chrono>
#include <thread>

namespace alt::firm {
namespace {

// The adapter is asked for received bytes this often while an answer is awaited.
constexpr long long kQueuePollMs = 1;

// Only the two open-related codes get a status of their own, so a caller can tell a missing
// adapter from one it may not open; every other code becomes Io.
StreamStatus statusOf(int ftStatus) {
  switch (ftStatus) {
    case FT_DEVICE_NOT_FOUND: return StreamStatus::NoDevice;
    case FT_DEVICE_NOT_OPENED: return StreamStatus::NoAccess;
    default: return StreamStatus::Io;
  }
}

}  // namespace

UsbStream::UsbStream(const D2xxApi& api, std::string description, int baud, Timebase& time, const AbortFlag& abort)
    : api_(api), description_(std::move(description)), baud_(baud), time_(time), abort_(abort) {}

// Stores the call as the last error and returns its message, with a hint naming the adapter
// appended for FT_DEVICE_NOT_OPENED; status defaults to Io.
StreamResult UsbStream::failed(const D2xxCall& call, StreamStatus status) {
  lastError_ = call;
  std::string message = call.message;
  if (call.status == FT_DEVICE_NOT_OPENED)
    message += " (USB adapter \"" + description_ +
               "\": check that no other program uses it and that this user may open USB devices, e.g. "
               "through a udev rule with TAG+=\"uaccess\"; log in again after adding one)";
  return {status, message};
}

StreamResult UsbStream::open() {
  // Calling open() on an open stream succeeds without touching the device.
  if (handle_) return {};
  // The detected description is kept in description_, so later opens and name() reuse it; if
  // detection finds nothing, its problem text becomes the message.
  if (description_.empty()) {
    std::string problem;
    description_ = DetectAdapter(api_, &problem);
    if (description_.empty()) return {StreamStatus::NoDevice, problem};
  }
  D2xxCall call = CallD2xx("Open_USB_Device_By_Device_Description", api_.Open_USB_Device_By_Device_Description,
                           description_.c_str(), &handle_);
  if (!call.ok()) {
    handle_ = nullptr;
    return failed(call, statusOf(call.status));
  }
  // Every setup call below still runs, but step keeps only the first failure, which is reported
  // after the handle is closed again.
  const auto step = [&](D2xxCall c) {
    if (call.ok()) call = std::move(c);
  };
  step(CallD2xx("FT_ResetDevice", api_.FT_ResetDevice, handle_));
  step(CallD2xx("FT_SetBaudRate", api_.FT_SetBaudRate, handle_, static_cast<std::uint32_t>(baud_)));
  step(CallD2xx("FT_SetDataCharacteristics", api_.FT_SetDataCharacteristics, handle_, FT_BITS_8, FT_STOP_BITS_1,
                FT_PARITY_NONE));
  step(CallD2xx("FT_SetFlowControl", api_.FT_SetFlowControl, handle_, FT_FLOW_NONE, static_cast<unsigned char>(0x11),
                static_cast<unsigned char>(0x13)));
  step(CallD2xx("FT_SetRTS", api_.FT_SetRTS, handle_));
  step(CallD2xx("FT_SetDTR", api_.FT_SetDTR, handle_));
  step(CallD2xx("FT_SetTimeouts", api_.FT_SetTimeouts, handle_, std::uint32_t{2000}, std::uint32_t{2000}));
  if (call.ok()) return {};
  close();
  return failed(call);
}

void UsbStream::close() {
  if (!handle_) return;
  CallD2xx("FT_Close", api_.FT_Close, handle_);
  handle_ = nullptr;
}

StreamResult UsbStream::write(std::span<const std::uint8_t> bytes) {
  if (!handle_) return {StreamStatus::Io, "FT_Write" + D2xxErrorText(FT_DEVICE_NOT_OPENED)};
  std::uint32_t done = 0;
  const D2xxCall call =
      CallD2xx("FT_Write", api_.FT_Write, handle_, bytes.data(), static_cast<std::uint32_t>(bytes.size()), &done);
  if (!call.ok()) return failed(call);
  // A short write counts as an I/O failure even though the library call itself succeeded.
  if (done != bytes.size()) return {StreamStatus::Io, "FT_Write" + D2xxErrorText(FT_FAILED_TO_WRITE_DEVICE)};
  return {};
}

std::uint32_t UsbStream::queued() {
  std::uint32_t n = 0;
  const D2xxCall call = CallD2xx("FT_GetQueueStatus", api_.FT_GetQueueStatus, handle_, &n);
  if (!call.ok()) {
    lastError_ = call;
    return 0;
  }
  return n;
}

StreamResult UsbStream::read(std::span<std::uint8_t> buffer, long long deadline) {
  if (!handle_) return {StreamStatus::Io, "FT_Read" + D2xxErrorText(FT_DEVICE_NOT_OPENED)};
  // Cleared so that an error found while polling is not confused with an older one.
  lastError_ = {};
  std::uint32_t waiting = 0;
  // The adapter keeps what it received; it is asked again each millisecond until bytes are there.
  const bool came = time_.waitForBytes(deadline, abort_, [&](long long realMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
    for (;;) {
      waiting = queued();
      // Returning true on an error ends the wait early, and the error is then reported ahead of
      // the timeout case.
      if (waiting > 0 || !lastError_.ok()) return true;
      if (std::chrono::steady_clock::now() >= until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(kQueuePollMs));
    }
  });
  if (!lastError_.ok()) return failed(lastError_);
  // Without bytes, the wait ended by abort or by deadline, and the abort flag decides which.
  if (!came) return {abort_.raised() ? StreamStatus::Aborted : StreamStatus::Timeout, {}, 0};
  std::uint32_t done = 0;
  // Only bytes already queued are read, so FT_Read need not wait: with 10 bytes waiting and a
  // 4-byte buffer, 4 are read and 6 stay for the next call.
  const std::uint32_t want = std::min<std::uint32_t>(waiting, static_cast<std::uint32_t>(buffer.size()));
  const D2xxCall call = CallD2xx("FT_Read", api_.FT_Read, handle_, buffer.data(), want, &done);
  if (!call.ok()) return failed(call);
  StreamResult r;
  r.count = done;
  return r;
}

StreamResult UsbStream::setSpeed(int baud) {
  // The speed is kept even while closed, so the next open() applies it.
  baud_ = baud;
  if (!handle_) return {};
  const D2xxCall call = CallD2xx("FT_SetBaudRate", api_.FT_SetBaudRate, handle_, static_cast<std::uint32_t>(baud));
  return call.ok() ? StreamResult{} : failed(call);
}

// The library only raises the lines; the update never lowers them.
bool UsbStream::setDtr(bool on) { return on && handle_ && CallD2xx("FT_SetDTR", api_.FT_SetDTR, handle_).ok(); }
bool UsbStream::setRts(bool on) { return on && handle_ && CallD2xx("FT_SetRTS", api_.FT_SetRTS, handle_).ok(); }

void UsbStream::discardInput() {
  if (!handle_) return;
  std::uint8_t sink[256];
  // Drains in chunks of at most 256 bytes until the queue is empty, a query fails, or a read fails
  // or returns nothing.
  for (std::uint32_t n = queued(); n > 0 && lastError_.ok(); n = queued()) {
    std::uint32_t done = 0;
    if (!CallD2xx("FT_Read", api_.FT_Read, handle_, sink, std::min<std::uint32_t>(n, sizeof sink), &done).ok() ||
        done == 0)
      break;
  }
  // A failed query while draining is not reported.
  lastError_ = {};
}

void UsbStream::setTransferTimeout(int ms) {
  // Nothing happens while closed, and the value is not kept, so a later open() starts from its own
  // timeouts.
  if (handle_) CallD2xx("FT_SetTimeouts", api_.FT_SetTimeouts, handle_, static_cast<std::uint32_t>(ms),
                        static_cast<std::uint32_t>(ms));
}

}  // namespace alt::firm
