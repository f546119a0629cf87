#pragma once
// Files are written to a temporary file beside the target and renamed over it, so that a failure
// or a crash never leaves a half-written tour, database or settings file behind.
#include <filesystem>
#include <string>
#include <string_view>

namespace alt {

// Replaces `target` with `bytes`. On failure the old file is untouched, the temporary file is
// removed and `error` (when given) says why.
bool writeFileAtomic(const std::filesystem::path& target, std::string_view bytes, std::string* error = nullptr);

// Reads a whole file; false when it cannot be opened or read. Refuses files above `limit` bytes.
bool readWholeFile(const std::filesystem::path& file, std::string& bytes,
                   std::size_t limit = std::size_t(256) << 20);

}  // namespace alt
