#pragma once
// Pictures written as JPEG files: encoded whole in memory, then written beside the target and
// renamed over it, so a failed write leaves the old picture intact, and reported when it fails.
#include <QImage>
#include <filesystem>
#include <string>

namespace alt {

inline constexpr int kJpegQuality = 90;
// The encoder gets this many tries with falling quality when it refuses a picture.
inline constexpr int kJpegTries = 21;

// SaveJpeg: false with `error` set when the picture could not be encoded or written.
bool SaveJpeg(const QImage& image, const std::filesystem::path& path, std::string* error = nullptr);

// A picture file read whole; a null image for a missing or damaged file.
QImage LoadPicture(const std::filesystem::path& path);

}  // namespace alt
