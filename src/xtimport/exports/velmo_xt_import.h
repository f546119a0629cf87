#pragma once
// The exports of the XT import library VelmoXTImport as the main program binds them by name.
// Texts are zero-terminated 8-bit strings; every buffer the library fills comes with its size in
// bytes, the terminating zero included.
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

typedef int (*GetVersionFn)(void);
typedef int (*GetXTListFn)(int, const char*, char*, int);
typedef int (*GetXTFileFromRawDataFn)(const char*, char*, int);
typedef int (*ConvertXTFileToTxtFileFn)(const char*, int, int);

#ifdef __cplusplus
}
#endif
