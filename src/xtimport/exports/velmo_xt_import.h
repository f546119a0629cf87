#pragma once
// The exports of the XT import library VelmoXTImport as the main program binds them by name.
// Texts are zero-terminated 8-bit strings; every buffer the library fills comes with its size in
// bytes, the terminating zero included.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define VELMO_XT_EXPORT __attribute__((visibility("default")))

// 102.
VELMO_XT_EXPORT int GetVersion(void);

// The length of the tour list of `archivePath` (0 when there is no archive). When `buffer` is
// given and `maxLength` is positive, copies at most `maxLength` characters, never more than
// `bufferSize` - 1, and a terminating zero.
VELMO_XT_EXPORT int GetXTList(int maxLength, const char* archivePath, char* buffer, int bufferSize);

// `buffer` holds the name of a tour of the archive as the tour list gives it. Converts that tour;
// the buffer then holds the full path of its text export. 32 on success; another result code
// (see xt_results.h) otherwise. The buffer gets the path whenever an export was written, also for
// a tour file whose header cannot be decoded.
VELMO_XT_EXPORT int GetXTFileFromRawData(const char* archivePath, char* buffer, int bufferSize);

// Writes the text export of a tour file beside it, the same name with ".txt". The two further
// arguments are not used. 32 on success.
VELMO_XT_EXPORT int ConvertXTFileToTxtFile(const char* tourFilePath, int unused1, int unused2);

// The download window: pairs with an XT computer, downloads every tour and packs them into
// "Connect.daz" in `targetFolder` (the documents folder when that is no folder). 1 with the archive
// path in `result` (capacity `resultCapacity` bytes), else 0. `hostWindow` is the host's QWidget*,
// `hostRect` its left, top, right, bottom; `language` 1 German, 2 English, 3 French.
VELMO_XT_EXPORT int ImportXT(void* hostWindow, const char* targetFolder, char* result, int resultCapacity,
                             const int32_t* hostRect, int language);

// The service window: lists the computer's tours, downloads marked ones, clears the computer.
// 1 with the path of the first downloaded tour file in `result`, else 0.
VELMO_XT_EXPORT int ConnectToXT(void* hostWindow, int unused, char* result, int resultCapacity,
                                const int32_t* hostRect, int language);

// Ends the ANT link; the host calls it before it unloads the library.
VELMO_XT_EXPORT void CloseXT(void);

typedef int (*ImportXTFn)(void*, const char*, char*, int, const int32_t*, int);
typedef int (*ConnectToXTFn)(void*, int, char*, int, const int32_t*, int);
typedef void (*CloseXTFn)(void);

typedef int (*GetVersionFn)(void);
typedef int (*GetXTListFn)(int, const char*, char*, int);
typedef int (*GetXTFileFromRawDataFn)(const char*, char*, int);
typedef int (*ConvertXTFileToTxtFileFn)(const char*, int, int);

#ifdef __cplusplus
}
#endif
