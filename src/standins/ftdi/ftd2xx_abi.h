#pragma once
// The C interface of the USB adapter library as the firmware flasher calls it: one status code
// per call (0 success, 1..17 the failures below) and the operations by the names the flasher
// binds at run time. Our stand-in implements it over libftdi1.
#include <cstdint>

extern "C" {

enum FtStatus : int {
  FT_OK = 0,
  FT_INVALID_HANDLE = 1,
  FT_DEVICE_NOT_FOUND = 2,
  FT_DEVICE_NOT_OPENED = 3,
  FT_IO_ERROR = 4,
  FT_INSUFFICIENT_RESOURCES = 5,
  FT_INVALID_PARAMETER = 6,
  FT_INVALID_BAUD_RATE = 7,
  FT_DEVICE_NOT_OPENED_FOR_ERASE = 8,
  FT_DEVICE_NOT_OPENED_FOR_WRITE = 9,
  FT_FAILED_TO_WRITE_DEVICE = 10,
  FT_EEPROM_READ_FAILED = 11,
  FT_EEPROM_WRITE_FAILED = 12,
  FT_EEPROM_ERASE_FAILED = 13,
  FT_EEPROM_NOT_PRESENT = 14,
  FT_EEPROM_NOT_PROGRAMMED = 15,
  FT_INVALID_ARGS = 16,
  FT_OTHER_ERROR = 17,
};

inline constexpr unsigned char FT_BITS_8 = 8;
inline constexpr unsigned char FT_STOP_BITS_1 = 0;
inline constexpr unsigned char FT_PARITY_NONE = 0;
inline constexpr unsigned short FT_FLOW_NONE = 0;

typedef void* FtHandle;

// Number of adapters on the bus.
typedef int (*GetFTDeviceCount_t)(std::uint32_t* count);
// Description of adapter `index` into `buffer` of `capacity` bytes (zero-terminated; an error when
// it does not fit).
typedef int (*GetFTDeviceDescription_t)(std::uint32_t index, char* buffer, std::uint32_t capacity);
typedef int (*Open_USB_Device_By_Device_Description_t)(const char* description, FtHandle* handle);
typedef int (*FT_Close_t)(FtHandle handle);
// Waits until `count` bytes came or the read time-out passed; `done` tells how many came.
typedef int (*FT_Read_t)(FtHandle handle, std::uint8_t* buffer, std::uint32_t count, std::uint32_t* done);
typedef int (*FT_Write_t)(FtHandle handle, const std::uint8_t* buffer, std::uint32_t count, std::uint32_t* done);
typedef int (*FT_ResetDevice_t)(FtHandle handle);
typedef int (*FT_SetBaudRate_t)(FtHandle handle, std::uint32_t baud);
typedef int (*FT_SetDataCharacteristics_t)(FtHandle handle, unsigned char bits, unsigned char stopBits,
                                           unsigned char parity);
typedef int (*FT_SetFlowControl_t)(FtHandle handle, unsigned short mode, unsigned char xon, unsigned char xoff);
typedef int (*FT_SetRTS_t)(FtHandle handle);
typedef int (*FT_SetDTR_t)(FtHandle handle);
typedef int (*FT_SetTimeouts_t)(FtHandle handle, std::uint32_t readMs, std::uint32_t writeMs);
// Bytes received and not yet read; never waits longer than one poll of the adapter.
typedef int (*FT_GetQueueStatus_t)(FtHandle handle, std::uint32_t* queued);
}
