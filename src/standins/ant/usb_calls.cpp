/*
 * Fills the UsbCalls table with the real libusb functions, in the order of the struct's fields, so
 * a transport can be given either this table or a test one.
 */
#include "standins/ant/usb_calls.h"

namespace alt::ant {

const UsbCalls& libusbCalls() {
  // Built once on the first call and shared by reference, so every UsbTransport built with the
  // default argument points at this same table.
  static const UsbCalls calls = {
      &libusb_init,
      &libusb_exit,
      &libusb_get_device_list,
      &libusb_free_device_list,
      &libusb_get_device_descriptor,
      &libusb_get_bus_number,
      &libusb_get_device_address,
      &libusb_open,
      &libusb_close,
      &libusb_kernel_driver_active,
      &libusb_detach_kernel_driver,
      &libusb_attach_kernel_driver,
      &libusb_claim_interface,
      &libusb_release_interface,
      &libusb_get_active_config_descriptor,
      &libusb_free_config_descriptor,
      &libusb_bulk_transfer,
  };
  return calls;
}

}  // namespace alt::ant
