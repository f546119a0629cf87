#pragma once
// The libftdi1 calls the adapter layer makes, as a table: the system's library in the program, a
// fake in tests that fails any of them on purpose or puts a simulated device behind them.
#include <ftdi.h>

#include <functional>
#include <string>
#include <vector>

namespace alt::ftdi {

// One adapter found on the bus; `device` is only passed back to the table.
struct FoundDevice {
  libusb_device* device = nullptr;
};

struct FtdiCalls {
  std::function<ftdi_context*()> create;
  std::function<void(ftdi_context*)> destroy;
  // Every FTDI adapter on the bus (negative: libftdi's error code).
  std::function<int(ftdi_context*, std::vector<FoundDevice>&)> findAll;
  // Gives back what findAll handed out.
  std::function<void(std::vector<FoundDevice>&)> release;
  std::function<int(ftdi_context*, libusb_device*, std::string& description)> description;
  std::function<int(ftdi_context*, libusb_device*)> open;
  std::function<int(ftdi_context*)> close;
  std::function<int(ftdi_context*)> reset;
  std::function<int(ftdi_context*, int)> setBaudrate;
  std::function<int(ftdi_context*, ftdi_bits_type, ftdi_stopbits_type, ftdi_parity_type)> setLineProperty;
  std::function<int(ftdi_context*, int)> setFlowControl;
  std::function<int(ftdi_context*, int)> setDtr;
  std::function<int(ftdi_context*, int)> setRts;
  std::function<void(ftdi_context*, int readMs, int writeMs)> setTimeouts;
  // What arrived, without waiting longer than the adapter's own poll (0 when nothing).
  std::function<int(ftdi_context*, unsigned char*, int)> readData;
  std::function<int(ftdi_context*, const unsigned char*, int)> writeData;
  std::function<int(ftdi_context*)> flushInput;
  std::function<std::string(ftdi_context*)> errorText;
};

// The table over the system's libftdi1.
const FtdiCalls& SystemFtdiCalls();

}  // namespace alt::ftdi
