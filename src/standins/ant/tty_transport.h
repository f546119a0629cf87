#pragma once
// A stick that shows up as a serial device (USB-UART bridge, or the simulator's pseudo-terminal),
// raw 8N1 through termios.
#include <string>

#include "standins/ant/byte_transport.h"

namespace alt::ant {

class TtyTransport : public ByteTransport {
 public:
  TtyTransport(std::string path, unsigned baud) : path_(std::move(path)), baud_(baud) {}
  ~TtyTransport() override { close(); }
  TransportStatus open() override;
  void close() override;
  TransportStatus write(const std::uint8_t* data, std::size_t size) override;
  TransportStatus read(std::uint8_t* buffer, std::size_t capacity, std::size_t& got, int timeoutMs) override;
  std::string message() const override { return message_; }

 private:
  TransportStatus fail(TransportStatus status, int error, const std::string& doing);

  std::string path_;
  unsigned baud_;
  int fd_ = -1;
  std::string message_;
};

}  // namespace alt::ant
