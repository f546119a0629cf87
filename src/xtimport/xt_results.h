#pragma once
// Result codes of the XT conversions. 32 is success, as the host has always checked it; every
// failure has a code of its own and a message for the person.
#include <string>
#include <string_view>

namespace alt {

enum XTResult : int {
  kXTDone = 32,
  kXTBadArgument = 1,        // missing text, buffer too small, name not terminated
  kXTFileMissing = 2,        // the tour file cannot be read
  kXTArchiveMissing = 3,     // no archive, or no ZIP archive
  kXTEntryMissing = 4,       // no tour of that name in the archive
  kXTEntryUnreadable = 5,    // damaged, encrypted or larger than a computer's memory
  kXTHeaderUndecodable = 6,  // the export holds the first two lines only
  kXTNoRecords = 7,          // header fine, but not one record
  kXTWriteFailed = 8,        // the text export cannot be written
  kXTSameFile = 9,           // the export would overwrite the tour file itself
};

// The message for `result`; `subject` (UTF-8) names the file, archive or tour concerned.
std::string XTResultMessage(int result, std::string_view subject);

}  // namespace alt
