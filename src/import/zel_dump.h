#pragma once
// The raw dump "Connect.dat" as read from disk: its bytes (with junk before the leading "A"
// dropped), its name and the date it was written. Recognising the form and its result codes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace alt {

// Result codes of a scan, and of a load that failed.
inline constexpr int kDumpOk = 0;
inline constexpr int kDumpChecksumWrong = 1;
inline constexpr int kDumpNoTour = 21;
inline constexpr int kDumpNotADump = 22;
inline constexpr int kDumpUnknownDevice = 23;
inline constexpr int kDumpMissing = 32;

// The forms as `DetectDumpKind` names them.
inline constexpr int kDumpKindText = 0;  // ZEL4 and XT414M, and anything unrecognised
inline constexpr int kDumpKindPro = 1;
inline constexpr int kDumpKindZel5 = 2;

struct DumpImage {
  std::string bytes;
  std::string fileName;
  Date modified;  // the file's date, or today when the file system could not tell
};

// Drops up to 11 leading bytes that are not "A" from a dump of more than 10 bytes.
std::string_view TrimDumpJunk(std::string_view bytes);

// 2 for the ZEL5 form, 1 for the ZEL4 Pro form, 0 otherwise (also for anything that does not start
// with "A" and "FRO").
int DetectDumpKindOfBytes(std::string_view bytes);
int DetectDumpKind(const std::filesystem::path& file);

// Reads the file; nullopt when it does not exist or cannot be read.
std::optional<DumpImage> ReadDumpFile(const std::filesystem::path& file, const Clock& clock);

// The message the raw-data flow shows for a result code, empty for 0.
std::string DumpResultMessage(int code, const std::string& fileName);

}  // namespace alt
