#pragma once
// The three conversions behind the library's exports and the command-line tool, so that both
// write the same bytes: a tour file to its text export, an archive to its tour list, and one tour
// of an archive to its text export.
#include <filesystem>
#include <string_view>

#include "xtimport/xt_text_export.h"

namespace alt {

// No tour file is anywhere near this; the walk itself stops at the recorded duration.
inline constexpr std::size_t kXTTourFileLimit = std::size_t(1) << 20;

// The same name with ".txt".
std::filesystem::path XTTextExportPath(const std::filesystem::path& tourFile);

// Reads and converts a tour file; kXTFileMissing with an empty text when it cannot be read.
XTTextExport ConvertXTTourFile(const std::filesystem::path& tourFile);

// Converts the tour `entry` (a name as the tour list gives it) of `archive`. kXTArchiveMissing,
// kXTEntryMissing or kXTEntryUnreadable come with an empty text.
XTTextExport ConvertXTArchiveEntry(const std::filesystem::path& archive, std::string_view entry);

// The file name of a tour's text export: the entry name with ".txt", as a file system name.
std::filesystem::path XTEntryExportName(std::string_view entry);

// Saves a conversion's text (also the two-line text of an undecodable header) to `target`.
// Returns the conversion's result, kXTWriteFailed when saving failed; nothing is written when the
// conversion produced no text.
int SaveXTTextExport(const XTTextExport& tour, const std::filesystem::path& target);

// `ConvertXTFileToTxtFile`: the text export saved beside the tour file. kXTSameFile when that
// would replace the tour file itself.
int SaveXTTextExportBeside(const std::filesystem::path& tourFile);

}  // namespace alt
