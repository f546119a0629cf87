#pragma once
// The C exports of the firmware flasher library VelmoFirmFlash, as the program binds them by
// name. Texts are zero-terminated single-byte strings; a buffer the library fills comes with its
// capacity in bytes.
#include <cstdint>

extern "C" {

// The library's version: 101.
typedef int (*GetVers_t)();
// Asks for the firmware file (starting in the folder of `fileName`, where the chosen name is
// written back when it fits `fileNameCapacity`), then shows the flasher window for the serial
// port "COM" + `comPort`, centred on `hostRect` (left, top, right, bottom). `language` 0 German,
// 1 English; `baud` 4800 or 9600. Returns the window's modal result, -1 when the chosen name did
// not fit or no window can be shown.
typedef int (*UpdateZel5_t)(void* hostWindow, char* fileName, std::int32_t fileNameCapacity, std::int32_t comPort,
                            const std::int32_t* hostRect, std::int32_t language, std::int32_t baud);
// The same over the USB adapter with the given description (empty: detect it).
typedef int (*UpdateZel5ViaUSB_t)(void* hostWindow, char* fileName, std::int32_t fileNameCapacity,
                                  const char* usbDescription, const std::int32_t* hostRect, std::int32_t language,
                                  std::int32_t baud);
}
