/*
 * FakeFtdi hands out an ftdi::FtdiCalls table whose lambdas read and write the fake's public
 * fields. A test sets the adapter list, the names of failing calls and the optional device, then
 * passes calls() to the adapter library, and afterwards reads back what the library set. Each
 * written byte goes to the device, and the device's finished answers queue in toHost for later
 * reads. ApiOf wraps a D2xxLibrary in the D2xxApi function table, so tests reach the library
 * through the same entry points the flasher uses.
 */
#pragma once
// A libftdi1 call table for tests: a bus with the adapters given, any call made to fail by name,
// and optionally a simulated ZEL5 behind the opened adapter.
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "firmflash/d2xx_api.h"
#include "firmflash/timebase.h"
#include "sim/zel5/zel5_device.h"
#include "standins/ftdi/d2xx_library.h"
#include "standins/ftdi/ftdi_calls.h"

namespace alt::firm::testing {

class FakeFtdi {
 public:
  // Bus order of the attached adapters; findAll hands out handle i + 1 for entry i, so the handle
  // must stay within this list.
  std::vector<std::string> descriptions{"FT232R USB UART"};
  std::set<std::string> failing;   // names of the calls below that return an error
  // Returned by every call named in failing.
  int failCode = -1;
  // With no device, writes are accepted but nothing ever comes back.
  sim::Zel5Device* device = nullptr;
  // With no timebase, the device sees every byte at time 0.
  Timebase* time = nullptr;
  // Last values the library passed in; flow stays -1 until setFlowControl runs, and contexts is
  // creates minus destroys, so 0 means every context was given back.
  int baud = 0, dtr = 0, rts = 0, flow = -1, contexts = 0, readTimeoutMs = 0;
  // Description of the open adapter; empty while none is open.
  std::string opened;
  std::deque<std::uint8_t> toHost;

  // The lambdas capture this, so a copy of the fake would still drive the original; keep each
  // FakeFtdi in place while its calls are in use.
  FakeFtdi() : calls_(makeCalls()) {}
  const ftdi::FtdiCalls& calls() const { return calls_; }

 private:
  bool fails(const char* name) const { return failing.count(name) > 0; }
  int result(const char* name, int ok = 0) const { return fails(name) ? failCode : ok; }

  ftdi::FtdiCalls makeCalls() {
    ftdi::FtdiCalls c;
    c.create = [this]() -> ftdi_context* {
      // A failing create neither counts a context nor hands one out.
      if (fails("create")) return nullptr;
      ++contexts;
      // The fake's own address serves only as a token; the lambdas ignore the context they get
      // back.
      return reinterpret_cast<ftdi_context*>(this);
    };
    c.destroy = [this](ftdi_context*) { --contexts; };
    c.findAll = [this](ftdi_context*, std::vector<ftdi::FoundDevice>& found) {
      if (fails("findAll")) return failCode;
      for (std::size_t i = 0; i < descriptions.size(); ++i)
        found.push_back({reinterpret_cast<libusb_device*>(i + 1)});
      return static_cast<int>(descriptions.size());
    };
    c.release = [](std::vector<ftdi::FoundDevice>& found) { found.clear(); };
    c.description = [this](ftdi_context*, libusb_device* dev, std::string& text) {
      // The text is filled even when the call is set to fail; at() throws if the handle falls
      // outside descriptions.
      text = descriptions.at(reinterpret_cast<std::size_t>(dev) - 1);
      return result("description");
    };
    c.open = [this](ftdi_context*, libusb_device* dev) {
      // Only a successful open records the adapter.
      if (!fails("open")) opened = descriptions.at(reinterpret_cast<std::size_t>(dev) - 1);
      return result("open");
    };
    c.close = [this](ftdi_context*) {
      // Closing forgets the adapter even when the call is set to fail.
      opened.clear();
      return result("close");
    };
    c.reset = [this](ftdi_context*) { return result("reset"); };
    c.setBaudrate = [this](ftdi_context*, int b) {
      baud = b;
      return result("setBaudrate");
    };
    c.setLineProperty = [this](ftdi_context*, ftdi_bits_type, ftdi_stopbits_type, ftdi_parity_type) {
      return result("setLineProperty");
    };
    c.setFlowControl = [this](ftdi_context*, int mode) {
      flow = mode;
      return result("setFlowControl");
    };
    c.setDtr = [this](ftdi_context*, int on) {
      dtr = on;
      return result("setDtr");
    };
    c.setRts = [this](ftdi_context*, int on) {
      rts = on;
      return result("setRts");
    };
    // Only the read time-out is kept, and this call cannot be made to fail.
    c.setTimeouts = [this](ftdi_context*, int readMs, int) { readTimeoutMs = readMs; };
    c.readData = [this](ftdi_context*, unsigned char* buf, int size) {
      if (fails("readData")) return failCode;
      int n = 0;
      // Hands over what is queued, up to size, without waiting; an empty queue gives 0.
      while (n < size && !toHost.empty()) {
        buf[n++] = toHost.front();
        toHost.pop_front();
      }
      return n;
    };
    c.writeData = [this](ftdi_context*, const unsigned char* buf, int size) {
      if (fails("writeData")) return failCode;
      for (int i = 0; device && i < size; ++i) {
        // Each byte is stamped with the current virtual time, so the device can judge gaps between
        // bytes.
        const long long now = time ? time->millis() : 0;
        const sim::Zel5Reply reply = device->receive(buf[i], now);
        // A finished frame's answer is queued and reported as sent at the same instant.
        if (reply.frameDone && reply.answer) {
          toHost.push_back(*reply.answer);
          device->answerSent(now);
        }
      }
      // The whole buffer counts as written, with or without a device.
      return size;
    };
    c.flushInput = [this](ftdi_context*) {
      // Pending answers are dropped even when the call is set to fail.
      toHost.clear();
      return result("flushInput");
    };
    c.errorText = [](ftdi_context*) { return std::string("fake"); };
    return c;
  }

  ftdi::FtdiCalls calls_;
};

// The adapter library's operations, bound the way the flasher binds a loaded library.
inline D2xxApi ApiOf(const ftdi::D2xxLibrary& lib) {
  // Every entry captures lib by reference, so the library must outlive the returned table.
  D2xxApi api;
  api.GetFTDeviceCount = [&lib](std::uint32_t* n) { return lib.deviceCount(n); };
  api.GetFTDeviceDescription = [&lib](std::uint32_t i, char* b, std::uint32_t c) {
    return lib.deviceDescription(i, b, c);
  };
  api.Open_USB_Device_By_Device_Description = [&lib](const char* d, FtHandle* h) {
    return lib.openByDescription(d, h);
  };
  api.FT_Close = [&lib](FtHandle h) { return lib.close(h); };
  api.FT_Read = [&lib](FtHandle h, std::uint8_t* b, std::uint32_t n, std::uint32_t* d) { return lib.read(h, b, n, d); };
  api.FT_Write = [&lib](FtHandle h, const std::uint8_t* b, std::uint32_t n, std::uint32_t* d) {
    return lib.write(h, b, n, d);
  };
  api.FT_ResetDevice = [&lib](FtHandle h) { return lib.resetDevice(h); };
  api.FT_SetBaudRate = [&lib](FtHandle h, std::uint32_t b) { return lib.setBaudRate(h, b); };
  api.FT_SetDataCharacteristics = [&lib](FtHandle h, unsigned char b, unsigned char s, unsigned char p) {
    return lib.setDataCharacteristics(h, b, s, p);
  };
  api.FT_SetFlowControl = [&lib](FtHandle h, unsigned short m, unsigned char x, unsigned char y) {
    return lib.setFlowControl(h, m, x, y);
  };
  // The D2XX calls carry no level, so the library sets the line itself.
  api.FT_SetRTS = [&lib](FtHandle h) { return lib.setRts(h); };
  api.FT_SetDTR = [&lib](FtHandle h) { return lib.setDtr(h); };
  api.FT_SetTimeouts = [&lib](FtHandle h, std::uint32_t r, std::uint32_t w) { return lib.setTimeouts(h, r, w); };
  api.FT_GetQueueStatus = [&lib](FtHandle h, std::uint32_t* q) { return lib.queueStatus(h, q); };
  return api;
}

}  // namespace alt::firm::testing
