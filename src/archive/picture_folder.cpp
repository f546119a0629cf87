/*
 * Lists and judges picture files for the picture chooser. PictureFiles turns a "*.ext" mask into a
 * lower-case suffix and lists matching regular files, sorted without regard to case.
 * ListFolderPictures tries the JPEG mask first, then the bitmap mask. The other functions judge
 * single names: whether a field still holds a mask, whether a mode takes a file, and which dropped
 * file is used.
 */
#include "archive/picture_folder.h"

#include <algorithm>
#include <system_error>

namespace alt {
namespace fs = std::filesystem;

namespace {

std::string lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::vector<std::string> PictureFiles(const fs::path& folder, const std::string& mask) {
  std::vector<std::string> files;
  // Masks like "*" or "a.jpg" list nothing; "*.jpg" gives the extension ".jpg".
  if (mask.size() < 3 || mask.compare(0, 2, "*.") != 0) return files;
  const std::string extension = lower(mask.substr(1));
  std::error_code ec;
  // An error when opening or advancing ends the listing with what was found so far, without
  // throwing.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    if (!it->is_regular_file(kind)) continue;
    const std::string name = it->path().filename().string();
    // The name must be longer than the extension, so a file named just ".jpg" is skipped.
    if (name.size() > extension.size() && endsWith(lower(name), extension)) files.push_back(name);
  }
  std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
    const std::string la = lower(a), lb = lower(b);
    // Orders by lower-case name; the raw comparison only fixes the order of names that differ in
    // case alone, e.g. "A.jpg" before "a.jpg", while "a.jpg" still comes before "B.jpg".
    return la != lb ? la < lb : a < b;
  });
  return files;
}

FolderPictures ListFolderPictures(const fs::path& folder) {
  for (const char* mask : {kJpegMask, kBitmapMask}) {
    std::vector<std::string> files = PictureFiles(folder, mask);
    if (!files.empty()) return {mask, std::move(files)};
  }
  return {kJpegMask, {}};
}

// For a field shorter than two characters, compare sets the whole field against "*.", giving false
// for "" or "*".
bool IsMask(const std::string& field) { return field.compare(0, 2, "*.") == 0; }

bool ModeAcceptsPicture(PictureChooserMode mode, const std::string& name) {
  const std::string l = lower(name);
  if (endsWith(l, ".jpg")) return true;
  return endsWith(l, ".bmp") && mode == PictureChooserMode::Background;
}

std::optional<fs::path> DroppedPicture(const std::vector<fs::path>& files) {
  if (files.empty()) return std::nullopt;
  const fs::path& first = files.front();
  const std::string l = lower(first.filename().string());
  std::error_code ec;
  // Only the first file is looked at; when it is not a picture, later pictures in the list are not
  // used.
  if (!(endsWith(l, ".jpg") || endsWith(l, ".bmp")) || !fs::is_regular_file(first, ec)) return std::nullopt;
  return first;
}

std::string UnquotedProgram(const std::string& program) {
  std::string p = program;
  // Each end is stripped on its own, so a quote on only one side is removed too.
  if (!p.empty() && p.front() == '"') p.erase(0, 1);
  if (!p.empty() && p.back() == '"') p.pop_back();
  return p;
}

}  // namespace alt
