#pragma once
// Packed text files (profile files and other lists): the lines, each followed by CR LF, as one
// zlib stream at level 9. Readers recognise them by the stream's first two bytes 0x78 0xDA.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace alt {

// A text larger than this is not one of ours; refusing it keeps a hostile stream from filling
// the memory.
inline constexpr std::size_t kMaxUnpackedSize = std::size_t(64) << 20;

bool IsPacked(std::string_view bytes);

// The lines with CR LF after each.
std::string JoinLines(const std::vector<std::string>& lines);

// One zlib stream at level 9.
std::string PackText(std::string_view text);

// Inflates one complete zlib stream. False when the stream is damaged, ends early or would
// inflate to more than `limit` bytes; `text` is then unspecified.
bool Unpack(std::string_view packed, std::string& text, std::size_t limit = kMaxUnpackedSize);

// Replaces packed bytes by their text; leaves other bytes alone. False for a damaged stream.
bool UnpackIfPacked(std::string& bytes, std::size_t limit = kMaxUnpackedSize);

// Packs the lines and replaces `path` with them; the old file survives any failure.
bool SavePacked(const std::vector<std::string>& lines, const std::filesystem::path& path,
                std::string* error = nullptr);

}  // namespace alt
