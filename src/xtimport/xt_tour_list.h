#pragma once
// The tour list of an archive as the raw-data window shows it: one line per tour file, in archive
// order, each ended by CR LF.
#include <filesystem>
#include <string>

#include "xtimport/xt_archive.h"

namespace alt {

struct XTTourList {
  std::string text;
  int result = 0;  // kXTDone, or kXTArchiveMissing (then the text is empty)
};

// Entries that are no tour (folder part, unsafe name, not ".dat"), a later entry of a name already
// listed, entries that cannot be read and tour files whose header cannot be decoded add no line.
XTTourList ListXTTours(XTArchive& archive);
XTTourList ListXTTourFile(const std::filesystem::path& archive);

}  // namespace alt
