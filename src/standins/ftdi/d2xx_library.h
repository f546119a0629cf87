#pragma once
// The USB adapter library's operations over libftdi1 (through a table of its calls, so that tests
// can fail each of them). Handles are adapters opened by their description.
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_set>

#include "standins/ftdi/ftd2xx_abi.h"
#include "standins/ftdi/ftdi_calls.h"

namespace alt::ftdi {

struct Adapter;

class D2xxLibrary {
 public:
  explicit D2xxLibrary(const FtdiCalls& calls) : calls_(calls) {}

  int deviceCount(std::uint32_t* count) const;
  int deviceDescription(std::uint32_t index, char* buffer, std::uint32_t capacity) const;
  int openByDescription(const char* description, FtHandle* handle) const;
  int close(FtHandle handle) const;
  int read(FtHandle handle, std::uint8_t* buffer, std::uint32_t count, std::uint32_t* done) const;
  int write(FtHandle handle, const std::uint8_t* buffer, std::uint32_t count, std::uint32_t* done) const;
  int resetDevice(FtHandle handle) const;
  int setBaudRate(FtHandle handle, std::uint32_t baud) const;
  int setDataCharacteristics(FtHandle handle, unsigned char bits, unsigned char stopBits, unsigned char parity) const;
  int setFlowControl(FtHandle handle, unsigned short mode, unsigned char xon, unsigned char xoff) const;
  int setRts(FtHandle handle) const;
  int setDtr(FtHandle handle) const;
  int setTimeouts(FtHandle handle, std::uint32_t readMs, std::uint32_t writeMs) const;
  int queueStatus(FtHandle handle, std::uint32_t* queued) const;

 private:
  // The adapter behind a handle this library gave out and has not closed, else null.
  Adapter* adapterOf(FtHandle handle) const;

  const FtdiCalls& calls_;
  mutable std::mutex mutex_;
  mutable std::unordered_set<FtHandle> live_;
};

}  // namespace alt::ftdi
