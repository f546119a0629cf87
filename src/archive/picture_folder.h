#pragma once
// The picture chooser's view of a folder: which picture files a mask lists, the fallback from
// JPEG to bitmap files when a folder holds no JPEG, which picture kinds a chooser mode takes,
// and which of several dropped or pasted files is taken.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace alt {

// The chooser's modes: the map picture of a tour, the author picture of a signature, a
// background picture.
enum class PictureChooserMode { Map = 0, Author = 1, Background = 2 };

inline constexpr char kJpegMask[] = "*.jpg";
inline constexpr char kBitmapMask[] = "*.bmp";

// Files in `folder` whose names end in the mask's extension (without regard to case), sorted by
// name. Only "*.ext" masks list anything.
std::vector<std::string> PictureFiles(const std::filesystem::path& folder, const std::string& mask);

struct FolderPictures {
  std::string mask;
  std::vector<std::string> files;
};

// A folder as the chooser opens it: its JPEG files; without any, its bitmap files; without those
// either, the JPEG mask with no files.
FolderPictures ListFolderPictures(const std::filesystem::path& folder);

// A file-name field that still holds a mask names no file.
bool IsMask(const std::string& field);

// Whether a chooser of `mode` takes the picture file `name`: JPEG always, bitmaps only as
// backgrounds.
bool ModeAcceptsPicture(PictureChooserMode mode, const std::string& name);

// The first of the dropped or pasted files when it exists and is a ".jpg" or ".bmp" file.
std::optional<std::filesystem::path> DroppedPicture(const std::vector<std::filesystem::path>& files);

// The external editor's program path with surrounding double quotes removed.
std::string UnquotedProgram(const std::string& program);

}  // namespace alt
