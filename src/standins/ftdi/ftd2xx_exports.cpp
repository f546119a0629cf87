// The stand-in USB adapter library: the operations the firmware flasher binds by name, over the
// system's libftdi1.
#include "standins/ftdi/d2xx_library.h"

// Gives each function C linkage and default visibility, so the flasher can bind it at run time by
// its plain name.
#define FT_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
// One instance serves every exported call and is built on first use over the system libftdi table;
// its handle set is shared, so a handle from one call is accepted by all the others.
const alt::ftdi::D2xxLibrary& library() {
  static const alt::ftdi::D2xxLibrary instance(alt::ftdi::SystemFtdiCalls());
  return instance;
}
}  // namespace

// Each export forwards its arguments and returns the library's status code unchanged.
FT_EXPORT int GetFTDeviceCount(std::uint32_t* count) { return library().deviceCount(count); }
FT_EXPORT int GetFTDeviceDescription(std::uint32_t index, char* buffer, std::uint32_t capacity) {
  return library().deviceDescription(index, buffer, capacity);
}
FT_EXPORT int Open_USB_Device_By_Device_Description(const char* description, FtHandle* handle) {
  return library().openByDescription(description, handle);
}
FT_EXPORT int FT_Close(FtHandle handle) { return library().close(handle); }
FT_EXPORT int FT_Read(FtHandle handle, std::uint8_t* buffer, std::uint32_t count, std::uint32_t* done) {
  return library().read(handle, buffer, count, done);
}
FT_EXPORT int FT_Write(FtHandle handle, const std::uint8_t* buffer, std::uint32_t count, std::uint32_t* done) {
  return library().write(handle, buffer, count, done);
}
FT_EXPORT int FT_ResetDevice(FtHandle handle) { return library().resetDevice(handle); }
FT_EXPORT int FT_SetBaudRate(FtHandle handle, std::uint32_t baud) { return library().setBaudRate(handle, baud); }
FT_EXPORT int FT_SetDataCharacteristics(FtHandle handle, unsigned char bits, unsigned char stopBits,
                                        unsigned char parity) {
  return library().setDataCharacteristics(handle, bits, stopBits, parity);
}
// xon and xoff are passed on, but setFlowControl ignores them.
FT_EXPORT int FT_SetFlowControl(FtHandle handle, unsigned short mode, unsigned char xon, unsigned char xoff) {
  return library().setFlowControl(handle, mode, xon, xoff);
}
FT_EXPORT int FT_SetRTS(FtHandle handle) { return library().setRts(handle); }
FT_EXPORT int FT_SetDTR(FtHandle handle) { return library().setDtr(handle); }
FT_EXPORT int FT_SetTimeouts(FtHandle handle, std::uint32_t readMs, std::uint32_t writeMs) {
  return library().setTimeouts(handle, readMs, writeMs);
}
FT_EXPORT int FT_GetQueueStatus(FtHandle handle, std::uint32_t* queued) {
  return library().queueStatus(handle, queued);
}
