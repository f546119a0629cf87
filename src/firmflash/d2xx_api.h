#pragma once
// The USB adapter library as the flasher uses it: its operations bound by name at run time. An
// operation the library lacks stays empty and fails with "Function <name> not found!".
#include <cstdint>
#include <functional>
#include <string>

#include "standins/ftdi/ftd2xx_abi.h"

namespace alt::firm {

struct D2xxApi {
  std::function<int(std::uint32_t*)> GetFTDeviceCount;
  std::function<int(std::uint32_t, char*, std::uint32_t)> GetFTDeviceDescription;
  std::function<int(const char*, FtHandle*)> Open_USB_Device_By_Device_Description;
  std::function<int(FtHandle)> FT_Close;
  std::function<int(FtHandle, std::uint8_t*, std::uint32_t, std::uint32_t*)> FT_Read;
  std::function<int(FtHandle, const std::uint8_t*, std::uint32_t, std::uint32_t*)> FT_Write;
  std::function<int(FtHandle)> FT_ResetDevice;
  std::function<int(FtHandle, std::uint32_t)> FT_SetBaudRate;
  std::function<int(FtHandle, unsigned char, unsigned char, unsigned char)> FT_SetDataCharacteristics;
  std::function<int(FtHandle, unsigned short, unsigned char, unsigned char)> FT_SetFlowControl;
  std::function<int(FtHandle)> FT_SetRTS;
  std::function<int(FtHandle)> FT_SetDTR;
  std::function<int(FtHandle, std::uint32_t, std::uint32_t)> FT_SetTimeouts;
  std::function<int(FtHandle, std::uint32_t*)> FT_GetQueueStatus;
};

// Binds every operation through `lookup` (a symbol of the loaded library by name, or null).
D2xxApi BindD2xx(const std::function<void*(const char*)>& lookup);

// The library's text for a status, " - Invalid handle..." and so on ("" for success).
std::string D2xxErrorText(int status);

// The outcome of one call: 0 and "" on success, else the status and the message that names the
// operation ("FT_SetBaudRate - Invalid baud rate..." or "Function FT_SetDTR not found!").
struct D2xxCall {
  int status = FT_OK;
  std::string message;
  bool ok() const { return status == FT_OK; }
};

// Calls `function` when the library has it.
template <typename F, typename... Args>
D2xxCall CallD2xx(const char* name, const F& function, Args&&... args) {
  if (!function) return {FT_OTHER_ERROR, std::string("Function ") + name + " not found!"};
  const int status = function(std::forward<Args>(args)...);
  if (status == FT_OK) return {};
  return {status, name + D2xxErrorText(status)};
}

// The adapter to use when no description is given: the first whose description is
// "FT232R USB UART" or "USB <-> Serial", or begins with "KESTROVANE" in any case.
bool IsKnownAdapter(const std::string& description);
// Asks the library for the adapters; empty with `problem` set when none is known.
std::string DetectAdapter(const D2xxApi& api, std::string* problem = nullptr);

}  // namespace alt::firm
