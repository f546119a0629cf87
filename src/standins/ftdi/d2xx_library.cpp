/*
 * Implements the adapter library's status-code operations over a table of libftdi calls. Each
 * device count, description lookup or open does a fresh BusScan of the bus. Opening keeps that
 * scan's libftdi context inside a heap Adapter, whose address becomes the caller's handle. Each
 * call that takes a handle first checks it against live_ under mutex_, so an unknown or already
 * closed handle gives FT_INVALID_HANDLE and is never dereferenced. read and queueStatus share the
 * Adapter's received buffer, so bytes polled but not yet asked for wait there for the next read.
 */
#include "standins/ftdi/d2xx_library.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace alt::ftdi {

// State for one open adapter; the time-outs start at 2000 ms and reach the context at open and
// through setTimeouts.
struct Adapter {
  ftdi_context* ctx = nullptr;
  std::vector<std::uint8_t> received;  // read from the adapter, not yet handed out
  int readTimeoutMs = 2000;
  int writeTimeoutMs = 2000;
};

Adapter* D2xxLibrary::adapterOf(FtHandle handle) const {
  // A handle counts only if openByDescription inserted it and close has not yet erased it.
  std::lock_guard lock(mutex_);
  return live_.count(handle) ? static_cast<Adapter*>(handle) : nullptr;
}

namespace {

using Clock = std::chrono::steady_clock;

// One pass over the bus: every adapter with its description; the context stays for opening.
struct BusScan {
  // The bus is searched only if the context was created; status stays -1 when creation failed,
  // which is why callers test ctx before status.
  explicit BusScan(const FtdiCalls& c) : calls(c), ctx(c.create()) {
    if (ctx) status = calls.findAll(ctx, found);
  }
  // The found devices are always released; the context is destroyed unless release() has handed it
  // to an Adapter.
  ~BusScan() {
    calls.release(found);
    if (ctx) calls.destroy(ctx);
  }
  // Hands over ownership of the context, so the destructor leaves it alone afterwards.
  ftdi_context* release() {
    ftdi_context* kept = ctx;
    ctx = nullptr;
    return kept;
  }
  const FtdiCalls& calls;
  ftdi_context* ctx;
  std::vector<FoundDevice> found;
  int status = -1;
};

// Any negative libftdi result becomes FT_IO_ERROR; zero or a positive value becomes FT_OK.
int statusOf(int rc) { return rc < 0 ? FT_IO_ERROR : FT_OK; }

}  // namespace

int D2xxLibrary::deviceCount(std::uint32_t* count) const {
  if (!count) return FT_INVALID_ARGS;
  BusScan scan(calls_);
  if (!scan.ctx) return FT_INSUFFICIENT_RESOURCES;
  if (scan.status < 0) return FT_IO_ERROR;
  *count = static_cast<std::uint32_t>(scan.found.size());
  return FT_OK;
}

// Scans again on every call, so index refers to the order of this scan. capacity must hold the
// text plus its terminating zero: a 10-character description needs 11, and with 10 the call
// returns FT_INVALID_PARAMETER and leaves buffer untouched.
int D2xxLibrary::deviceDescription(std::uint32_t index, char* buffer, std::uint32_t capacity) const {
  if (!buffer || capacity == 0) return FT_INVALID_ARGS;
  BusScan scan(calls_);
  if (!scan.ctx) return FT_INSUFFICIENT_RESOURCES;
  if (scan.status < 0) return FT_IO_ERROR;
  if (index >= scan.found.size()) return FT_DEVICE_NOT_FOUND;
  std::string text;
  if (calls_.description(scan.ctx, scan.found[index].device, text) < 0) return FT_IO_ERROR;
  if (text.size() + 1 > capacity) return FT_INVALID_PARAMETER;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return FT_OK;
}

// Opens the first adapter whose description equals the argument exactly and skips adapters whose
// strings cannot be read. handle is set to null first, so every failure leaves it null.
int D2xxLibrary::openByDescription(const char* description, FtHandle* handle) const {
  if (!description || !handle) return FT_INVALID_ARGS;
  *handle = nullptr;
  BusScan scan(calls_);
  if (!scan.ctx) return FT_INSUFFICIENT_RESOURCES;
  if (scan.status < 0) return FT_IO_ERROR;
  for (const FoundDevice& f : scan.found) {
    std::string text;
    if (calls_.description(scan.ctx, f.device, text) < 0 || text != description) continue;
    // If a matching adapter fails to open, the search ends there and a later adapter with the same
    // description is not tried.
    if (calls_.open(scan.ctx, f.device) < 0) return FT_DEVICE_NOT_OPENED;
    auto* adapter = new Adapter;
    // The scan's context moves into the Adapter, so the BusScan destructor frees only the device
    // list.
    adapter->ctx = scan.release();
    calls_.setTimeouts(adapter->ctx, adapter->readTimeoutMs, adapter->writeTimeoutMs);
    *handle = adapter;
    std::lock_guard lock(mutex_);
    live_.insert(adapter);
    return FT_OK;
  }
  return FT_DEVICE_NOT_FOUND;
}

// The handle leaves live_ before its context is closed, so a second close of the same handle
// returns FT_INVALID_HANDLE. The context is destroyed and the Adapter deleted even when closing
// fails; only the returned status reports the failure.
int D2xxLibrary::close(FtHandle handle) const {
  Adapter* a = adapterOf(handle);
  if (!a) return FT_INVALID_HANDLE;
  {
    std::lock_guard lock(mutex_);
    live_.erase(handle);
  }
  const int rc = calls_.close(a->ctx);
  calls_.destroy(a->ctx);
  delete a;
  return statusOf(rc);
}

int D2xxLibrary::read(FtHandle handle, std::uint8_t* buffer, std::uint32_t count, std::uint32_t* done) const {
  Adapter* a = adapterOf(handle);
  if (!a) return FT_INVALID_HANDLE;
  if ((!buffer && count) || !done) return FT_INVALID_ARGS;
  *done = 0;
  // The deadline covers the whole call, not each single poll.
  const auto deadline = Clock::now() + std::chrono::milliseconds(a->readTimeoutMs);
  // Polls until enough bytes are buffered or the deadline passes; if count is 0 or enough bytes
  // are already buffered, no poll is made. For example, count 10 with 4 buffered keeps polling
  // until at least 10 are held, hands out 10 and leaves any surplus buffered.
  while (a->received.size() < count) {
    std::uint8_t chunk[512];
    const int n = calls_.readData(a->ctx, chunk, sizeof chunk);
    // A read error returns at once; bytes polled earlier in this call stay in received.
    if (n < 0) return FT_IO_ERROR;
    a->received.insert(a->received.end(), chunk, chunk + n);
    if (a->received.size() >= count || Clock::now() >= deadline) break;
    // The adapter answers an empty poll at once when it has nothing; do not spin on it.
    if (n == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // After a time-out fewer than count bytes are returned, still with FT_OK, and done tells how
  // many.
  const std::uint32_t n = std::min<std::uint32_t>(count, static_cast<std::uint32_t>(a->received.size()));
  std::copy_n(a->received.begin(), n, buffer);
  a->received.erase(a->received.begin(), a->received.begin() + n);
  *done = n;
  return FT_OK;
}

int D2xxLibrary::write(FtHandle handle, const std::uint8_t* buffer, std::uint32_t count, std::uint32_t* done) const {
  Adapter* a = adapterOf(handle);
  if (!a) return FT_INVALID_HANDLE;
  if ((!buffer && count) || !done) return FT_INVALID_ARGS;
  // A single write call with no retry; done reports what libftdi says it wrote.
  const int n = calls_.writeData(a->ctx, buffer, static_cast<int>(count));
  *done = n < 0 ? 0 : static_cast<std::uint32_t>(n);
  return n < 0 ? FT_IO_ERROR : FT_OK;
}

int D2xxLibrary::resetDevice(FtHandle handle) const {
  Adapter* a = adapterOf(handle);
  if (!a) return FT_INVALID_HANDLE;
  // Buffered bytes are dropped even if the reset itself fails.
  a->received.clear();
  return statusOf(calls_.reset(a->ctx));
}

int D2xxLibrary::setBaudRate(FtHandle handle, std::uint32_t baud) const {
  Adapter* a = adapterOf(handle);
  if (!a) return FT_INVALID_HANDLE;
  // The range is checked before libftdi sees the rate. A -1 from libftdi is also reported as a bad
  // rate, and other negative results as I/O errors.
  if (baud == 0 || baud > 3000000) return FT_INVALID_BAUD_RATE;
  const int rc = calls_.setBaudrate(a->ctx, static_cast<int>(baud));
  return rc == -1 ? FT_INVALID_BAUD_RATE : statusOf(rc);
}

int D2xxLibrary::setDataCharacteristics(FtHandle handle, unsigned char bits, unsigned char stopBits,
                                        unsigned char parity) const {
  Adapter* a = adapterOf(handle);
  if (!a) return FT_INVALID_HANDLE;
  // Accepts 7 or 8 data bits, stop-bit codes 0 (one) and 2 (two), and parity 0 to 4, which is
  // passed on to libftdi's parity enum unchanged.
  if ((bits != 7 && bits != 8) || (stopBits != 0 && stopBits != 2) || parity > 4) return FT_INVALID_PARAMETER;
  return statusOf(calls_.setLineProperty(a->ctx, bits == 8 ? BITS_8 : BITS_7, stopBits == 0 ? STOP_BIT_1 : STOP_BIT_2,
                                         static_cast<ftdi_parity_type>(parity)));
}

int D2xxLibrary::setFlowControl(FtHandle handle, unsigned short mode, unsigned char, unsigned char) const {
  Adapter* a = adapterOf(handle);
  if (!a) return FT_INVALID_HANDLE;
  // Only "none" is offered: the device has no handshake lines, and libftdi takes no XON/XOFF chars.
  if (mode != FT_FLOW_NONE) return FT_INVALID_PARAMETER;
  return statusOf(calls_.setFlowControl(a->ctx, SIO_DISABLE_FLOW_CTRL));
}

int D2xxLibrary::setRts(FtHandle handle) const {
  Adapter* a = adapterOf(handle);
  return a ? statusOf(calls_.setRts(a->ctx, 1)) : FT_INVALID_HANDLE;
}

int D2xxLibrary::setDtr(FtHandle handle) const {
  Adapter* a = adapterOf(handle);
  return a ? statusOf(calls_.setDtr(a->ctx, 1)) : FT_INVALID_HANDLE;
}

int D2xxLibrary::setTimeouts(FtHandle handle, std::uint32_t readMs, std::uint32_t writeMs) const {
  Adapter* a = adapterOf(handle);
  if (!a) return FT_INVALID_HANDLE;
  // Both time-outs are capped at 600000 ms so they fit in an int; they set the libftdi context and
  // also the deadline that read uses.
  a->readTimeoutMs = static_cast<int>(std::min<std::uint32_t>(readMs, 600000));
  a->writeTimeoutMs = static_cast<int>(std::min<std::uint32_t>(writeMs, 600000));
  calls_.setTimeouts(a->ctx, a->readTimeoutMs, a->writeTimeoutMs);
  return FT_OK;
}

// Makes one poll, appends whatever came to received and reports the total buffered, so the bytes
// counted here are the ones the next read hands out first.
int D2xxLibrary::queueStatus(FtHandle handle, std::uint32_t* queued) const {
  Adapter* a = adapterOf(handle);
  if (!a) return FT_INVALID_HANDLE;
  if (!queued) return FT_INVALID_ARGS;
  std::uint8_t chunk[512];
  const int n = calls_.readData(a->ctx, chunk, sizeof chunk);
  if (n < 0) return FT_IO_ERROR;
  a->received.insert(a->received.end(), chunk, chunk + n);
  *queued = static_cast<std::uint32_t>(a->received.size());
  return FT_OK;
}

}  // namespace alt::ftdi
