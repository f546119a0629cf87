#pragma once
// The few libusb calls the USB transport makes, as a table: the program fills it with libusb,
// tests with a fake that fails where they want.
#include <libusb-1.0/libusb.h>

#include <cstdint>

namespace alt::ant {

struct UsbCalls {
  int (*init)(libusb_context** context);
  void (*exit)(libusb_context* context);
  ssize_t (*getDeviceList)(libusb_context* context, libusb_device*** list);
  void (*freeDeviceList)(libusb_device** list, int unreference);
  int (*getDeviceDescriptor)(libusb_device* device, libusb_device_descriptor* descriptor);
  std::uint8_t (*getBusNumber)(libusb_device* device);
  std::uint8_t (*getDeviceAddress)(libusb_device* device);
  int (*open)(libusb_device* device, libusb_device_handle** handle);
  void (*close)(libusb_device_handle* handle);
  int (*kernelDriverActive)(libusb_device_handle* handle, int interface);
  int (*detachKernelDriver)(libusb_device_handle* handle, int interface);
  int (*attachKernelDriver)(libusb_device_handle* handle, int interface);
  int (*claimInterface)(libusb_device_handle* handle, int interface);
  int (*releaseInterface)(libusb_device_handle* handle, int interface);
  int (*getActiveConfigDescriptor)(libusb_device* device, libusb_config_descriptor** config);
  void (*freeConfigDescriptor)(libusb_config_descriptor* config);
  int (*bulkTransfer)(libusb_device_handle* handle, unsigned char endpoint, unsigned char* data, int length,
                      int* transferred, unsigned int timeoutMs);
};

// The table of the real libusb.
const UsbCalls& libusbCalls();

}  // namespace alt::ant
