#pragma once
// The export of the ZEL5 service library VelmoZEL5Setup as the program binds it by name.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// The service window for a ZEL5 at `baud` on serial port `port` (-1: the USB adapter), with the
// program's base folder; `one` points to an integer holding 1. The result is not used.
typedef int (*SetupZEL5_t)(void* hostWindow, int32_t baud, int32_t port, const char* baseFolder,
                           const int32_t* hostRect, int32_t* one);

#ifdef __cplusplus
}
#endif
