#pragma once
// Small file operations the windows share: copy, move, delete a tree, recognise a ZIP file and
// test a folder for write permission.
#include <filesystem>
#include <string>

namespace alt {

class Prompter;

// Copies `source` to `target` (into it, keeping the file name, when `target` is a folder).
// The copy goes to a temporary file beside the target first, so a failure leaves the target as
// it was; copying a file onto itself changes nothing and succeeds. On failure `error` holds
// "Datei <source> kann nicht geöffnet werden" or "Datei <target> kann nicht erstellt werden".
bool CopyFileTo(const std::filesystem::path& source, const std::filesystem::path& target,
                std::string* error = nullptr);

// Renames `source` to `target`; across file systems it copies and deletes the source.
// A read-only source that cannot be renamed gives "Cannot move file <source>".
bool MoveFileTo(const std::filesystem::path& source, const std::filesystem::path& target,
                std::string* error = nullptr);

// Removes a file or a folder tree. True when nothing is left of it.
bool DeleteTree(const std::filesystem::path& path);

// True when the file starts with "PK\3\4".
bool IsZipFile(const std::filesystem::path& path);

// Writes and deletes an empty "Altimara.sig" in `folder`. On failure, unless `quiet`, the
// assistant balloon tells the person what to do.
bool IsWritableFolder(const std::filesystem::path& folder, bool quiet, Prompter& prompter);

// The balloon text for a folder without write permission.
std::string NoWritePermissionText(const std::filesystem::path& folder);

}  // namespace alt
