/*
 * Binds the USB adapter library's functions by name into D2xxApi, turns its status numbers into
 * texts, and chooses an adapter by its description. BindD2xx leaves a member empty when lookup
 * gives null, so CallD2xx later reports that function as missing. DetectAdapter walks the
 * library's device count and descriptions in order and returns the first description that
 * IsKnownAdapter accepts.
 */
#include "firmflash/d2xx_api.h"

#include <cctype>

namespace alt::firm {
namespace {

// Fn is the plain function-pointer type. The looked-up symbol is cast to it and stored in the
// std::function; an unfound symbol leaves the slot unchanged.
template <typename Fn, typename Signature>
void bind(std::function<Signature>& slot, const std::function<void*(const char*)>& lookup, const char* name) {
  if (void* symbol = lookup(name)) slot = reinterpret_cast<Fn>(symbol);
}

}  // namespace

D2xxApi BindD2xx(const std::function<void*(const char*)>& lookup) {
  D2xxApi api;
  bind<GetFTDeviceCount_t>(api.GetFTDeviceCount, lookup, "GetFTDeviceCount");
  bind<GetFTDeviceDescription_t>(api.GetFTDeviceDescription, lookup, "GetFTDeviceDescription");
  bind<Open_USB_Device_By_Device_Description_t>(api.Open_USB_Device_By_Device_Description, lookup,
                                                "Open_USB_Device_By_Device_Description");
  bind<FT_Close_t>(api.FT_Close, lookup, "FT_Close");
  bind<FT_Read_t>(api.FT_Read, lookup, "FT_Read");
  bind<FT_Write_t>(api.FT_Write, lookup, "FT_Write");
  bind<FT_ResetDevice_t>(api.FT_ResetDevice, lookup, "FT_ResetDevice");
  bind<FT_SetBaudRate_t>(api.FT_SetBaudRate, lookup, "FT_SetBaudRate");
  bind<FT_SetDataCharacteristics_t>(api.FT_SetDataCharacteristics, lookup, "FT_SetDataCharacteristics");
  bind<FT_SetFlowControl_t>(api.FT_SetFlowControl, lookup, "FT_SetFlowControl");
  bind<FT_SetRTS_t>(api.FT_SetRTS, lookup, "FT_SetRTS");
  bind<FT_SetDTR_t>(api.FT_SetDTR, lookup, "FT_SetDTR");
  bind<FT_SetTimeouts_t>(api.FT_SetTimeouts, lookup, "FT_SetTimeouts");
  bind<FT_GetQueueStatus_t>(api.FT_GetQueueStatus, lookup, "FT_GetQueueStatus");
  return api;
}

std::string D2xxErrorText(int status) {
  // Indexed by the status number; the entry for success is empty.
  static const char* const kTexts[] = {
      "",
      " - Invalid handle...",
      " - Device not found...",
      " - Device not opened...",
      " - General IO error...",
      " - Insufficient resources...",
      " - Invalid parameter...",
      " - Invalid baud rate...",
      " Device not opened for erase...",
      " Device not opened for write...",
      " - Failed to write...",
      " - EEPROM read failed...",
      " - EEPROM write failed...",
      " - EEPROM erase failed...",
      " - EEPROM not present...",
      " - EEPROM not programmed...",
      " - Invalid arguments...",
      " - Other error ...",
  };
  // A status below zero or above FT_OTHER_ERROR gets the text of FT_OTHER_ERROR.
  if (status < 0 || status > FT_OTHER_ERROR) status = FT_OTHER_ERROR;
  return kTexts[status];
}

bool IsKnownAdapter(const std::string& description) {
  if (description == "FT232R USB UART" || description == "USB <-> Serial") return true;
  // Takes as many characters as "KESTROVANE" has and upper-cases them, so any case matches. A
  // shorter description gives a shorter head and no match.
  std::string head = description.substr(0, 10);
  for (char& c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return head == "KESTROVANE";
}

std::string DetectAdapter(const D2xxApi& api, std::string* problem) {
  std::uint32_t count = 0;
  D2xxCall call = CallD2xx("GetFTDeviceCount", api.GetFTDeviceCount, &count);
  // The loop stops at the first call that fails, and `call` keeps that failure for the problem
  // text.
  for (std::uint32_t i = 0; call.ok() && i < count; ++i) {
    // Zeroed so the text is terminated even if the library writes nothing.
    char text[256] = {};
    call = CallD2xx("GetFTDeviceDescription", api.GetFTDeviceDescription, i, text, std::uint32_t{sizeof text});
    if (call.ok() && IsKnownAdapter(text)) return text;
  }
  // When every call succeeded but no description matched, the problem reads as a device-not-found
  // error of the open operation; otherwise it is the failing call's message.
  if (problem)
    *problem = call.ok() ? "Open_USB_Device_By_Device_Description" + D2xxErrorText(FT_DEVICE_NOT_FOUND) : call.message;
  return {};
}

}  // namespace alt::firm
