#pragma once
// An ANT USB stick reached through its bulk endpoints with libusb. The first stick with a known
// vendor/product id is used; a kernel driver holding it is detached for the session and attached
// again afterwards.
#include <cstdint>
#include <string>
#include <vector>

#include "standins/ant/byte_transport.h"
#include "standins/ant/usb_calls.h"

namespace alt::ant {

struct UsbStickId {
  std::uint16_t vendor, product;
};
// Sticks with bulk endpoints of their own (those with a USB-UART bridge are ttys).
inline constexpr UsbStickId kAntUsbSticks[] = {{0x0FCF, 0x1008}, {0x0FCF, 0x1009}};

class UsbTransport : public ByteTransport {
 public:
  explicit UsbTransport(const UsbCalls& calls = libusbCalls()) : calls_(calls) {}
  ~UsbTransport() override { close(); }
  TransportStatus open() override;
  void close() override;
  TransportStatus write(const std::uint8_t* data, std::size_t size) override;
  TransportStatus read(std::uint8_t* buffer, std::size_t capacity, std::size_t& got, int timeoutMs) override;
  std::string message() const override { return message_; }

  // libusb's error codes mapped once.
  static TransportStatus statusOf(int libusbError);

 private:
  TransportStatus fail(int libusbError, const std::string& doing);
  bool findEndpoints(libusb_device* device);
  std::string deviceName() const;

  const UsbCalls& calls_;
  libusb_context* context_ = nullptr;
  libusb_device_handle* handle_ = nullptr;
  bool claimed_ = false;
  bool detached_ = false;
  std::uint8_t in_ = 0, out_ = 0;
  std::uint16_t inPacket_ = 64;
  UsbStickId id_{};
  int bus_ = 0, address_ = 0;
  std::vector<std::uint8_t> pending_;  // bytes of a USB packet not handed out yet
  std::string message_;
};

}  // namespace alt::ant
