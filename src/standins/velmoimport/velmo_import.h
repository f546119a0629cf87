#pragma once
// The exports of the device-reading library VelmoImport as the program binds them by name.
// Integers are 32-bit, texts zero-terminated 8-bit. `hostWindow` is the host's window, `hostRect`
// its left, top, right, bottom. The serial port is passed as text holding its decimal number; the
// USB variant gets an empty text there.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Reads the computer's memory into "Connect.dat" in `connectFolder`. `deviceKind` 0 ZEL4 family,
// 1 ZEL5. 1 when the file was written, else 0.
typedef int (*ReadVelmoDevice_t)(void* hostWindow, const char* connectFolder, const char* port, int32_t nzel,
                                 const int32_t* hostRect, int32_t mode, int32_t one, int32_t deviceKind,
                                 int32_t baud);
typedef ReadVelmoDevice_t ReadVelmoDeviceViaUSB_t;
// The number of USB adapters present.
typedef int (*GetNumberOfUSBDevices_t)(void);
// Writes adapter `index`'s description (at most 255 characters and a zero) into `buffer`, which
// holds 256 characters. 1 when there is such an adapter.
typedef int (*GetDeviceDescription_t)(int32_t index, char* buffer);

#define VELMO_DESCRIPTION_SIZE 256

#ifdef __cplusplus
}
#endif
