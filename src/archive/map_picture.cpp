/*
 * Handles a tour's map picture. It names the picture from the profile, copies a chosen picture
 * into place with writeFileAtomic, maps thumbnail names back to profiles, and zooms, turns and
 * stamps symbols with a colour key. MapEdits holds the viewer's current picture and one undo copy,
 * taken before each stamp or rotation; saved() resets its counters. PictureHistory keeps a
 * most-recent-first deque of folders that it loads from and saves to a CRLF text file.
 */
#include "archive/map_picture.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/safe_name.h"

namespace alt {
namespace fs = std::filesystem;

std::optional<fs::path> MapPicturePath(const fs::path& mapFolder, const std::string& profileFile) {
  // isSafeFileName checks the profile name before it becomes part of a path.
  if (!isSafeFileName(profileFile)) return std::nullopt;
  // E.g. "tour1.alp" gives "Mtour1.jpg" in mapFolder.
  return mapFolder / ("M" + fs::path(profileFile).replace_extension(".jpg").string());
}

bool LinkMapPicture(const fs::path& source, const fs::path& target, std::string& error) {
  std::error_code ec;
  // When the target already is the source file, even under another path, it is left as it is.
  if (fs::exists(target, ec) && fs::equivalent(source, target, ec)) return true;
  std::string bytes;
  if (!readWholeFile(source, bytes)) {
    error = "Datei " + source.string() + " kann nicht geöffnet werden";
    return false;
  }
  // Errors are ignored; a missing folder then makes the write below fail and report it.
  fs::create_directories(target.parent_path(), ec);
  if (!writeFileAtomic(target, bytes)) {
    error = "Datei " + target.string() + " kann nicht erstellt werden";
    return false;
  }
  return true;
}

fs::path ThumbnailProfile(const fs::path& profileFolder, const std::string& pictureName, bool mapMode) {
  std::string name = fs::path(pictureName).replace_extension(".alp").string();
  // E.g. in map mode "Mtour1.jpg" becomes "Mtour1.alp" and then, without its first letter,
  // "tour1.alp".
  if (mapMode && !name.empty() && (name.front() == 'M' || name.front() == 'm')) name.erase(0, 1);
  return profileFolder / name;
}

int ZoomStep(int size, bool enlarge) {
  // E.g. 100 → 110 when enlarging and 100 → 91 when shrinking (90.909… rounded).
  return static_cast<int>(std::lround(enlarge ? size * 1.1 : size / 1.1));
}

// Qt turns exact quarter turns into a plain pixel rotation, without resampling.
QImage RotateClockwise(const QImage& picture) { return picture.transformed(QTransform().rotate(90)); }

QImage RotateCounterClockwise(const QImage& picture) { return picture.transformed(QTransform().rotate(-90)); }

void StampSymbol(QImage& picture, const QImage& symbol, int x, int y) {
  if (symbol.isNull() || picture.isNull()) return;
  QImage masked = symbol.convertToFormat(QImage::Format_ARGB32);
  // Pixel (0, 0) gives the key colour; alpha is ignored in the comparison, and matching pixels
  // become fully transparent.
  const QRgb key = masked.pixel(0, 0);
  for (int sy = 0; sy < masked.height(); ++sy) {
    auto* row = reinterpret_cast<QRgb*>(masked.scanLine(sy));
    for (int sx = 0; sx < masked.width(); ++sx) {
      if ((row[sx] & 0xFFFFFF) == (key & 0xFFFFFF)) row[sx] = 0;
    }
  }
  // QPainter draws source-over, so the cleared pixels leave the picture unchanged; parts outside
  // the picture are clipped.
  QPainter painter(&picture);
  painter.drawImage(x, y, masked);
}

void MapEdits::stamp(const QImage& symbol, int x, int y) {
  // Only the state before the latest edit is kept.
  undo_ = picture_;
  StampSymbol(picture_, symbol, x, y);
  ++changes_;
  canUndo_ = true;
}

void MapEdits::rotate(bool clockwise) {
  undo_ = picture_;
  picture_ = clockwise ? RotateClockwise(picture_) : RotateCounterClockwise(picture_);
  rotated_ = true;
}

void MapEdits::undo() {
  if (!canUndo_) return;
  picture_ = undo_;
  changes_ = std::max(0, changes_ - 1);
  // canUndo_ stays true while changes_ > 0, so repeated undo restores the same copy each time.
  if (changes_ == 0) canUndo_ = false;
}

void MapEdits::saved() {
  changes_ = 0;
  rotated_ = false;
  canUndo_ = false;
}

void PictureHistory::Add(const std::string& folder) {
  // Folders of two characters or fewer are not recorded.
  if (folder.size() <= 2) return;
  // Removes an equal entry first, so the folder moves to the front rather than appearing twice.
  std::erase(folders_, folder);
  folders_.push_front(folder);
  while (folders_.size() > kLimit) folders_.pop_back();
}

void PictureHistory::Load(const fs::path& file) {
  folders_.clear();
  std::string bytes;
  if (!readWholeFile(file, bytes, std::size_t(1) << 20)) return;
  std::size_t start = 0;
  while (start < bytes.size() && folders_.size() < kLimit) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    // Accepts both CRLF, as Save writes it, and plain LF; empty lines are dropped and at most
    // kLimit folders are kept.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) folders_.push_back(line);
    start = end + 1;
  }
}

bool PictureHistory::Save(const fs::path& file) const {
  std::string text;
  // Every line ends in CRLF; Load strips the '\r' again.
  for (const std::string& f : folders_) text += f + "\r\n";
  return writeFileAtomic(file, text);
}

}  // namespace alt
