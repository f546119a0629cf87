#pragma once
// Map pictures of tours ("M" + profile name + ".jpg" in the map folder), the link of a chosen
// picture to a tour, the viewer's zoom, rotation and change bookkeeping, the thumbnail-to-profile
// resolution and the picture chooser's folder history.
#include <QImage>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace alt {

inline constexpr char kStampWhileZoomedText[] =
    "Symbolzuweisungen sind nur möglich, wenn\rdas Bild in Originalgröße dargestellt wird";
inline constexpr char kSaveChangesQuestion[] = "\rSollen die Änderungen gespeichert werden?";
inline constexpr char kNoSaneText[] = "\rScanner-Bibliothek SANE (libsane) nicht installiert";
inline constexpr char kNoScannerText[] = "\rScanner nicht vorhanden";

// "M" + the profile file name with ".jpg"; nullopt when the profile name is no plain file name.
std::optional<std::filesystem::path> MapPicturePath(const std::filesystem::path& mapFolder,
                                                    const std::string& profileFile);

// Stores `source` as the map picture `target`: copied to a temporary name in the map folder and
// renamed over the target. The source is never moved or changed; a source that is the target
// already is left as it is. False with `error` set when the copy failed; the old map then stays.
bool LinkMapPicture(const std::filesystem::path& source, const std::filesystem::path& target, std::string& error);

// The profile of a thumbnail: the profile folder + the picture's name with ".alp", in map mode
// without the leading "M".
std::filesystem::path ThumbnailProfile(const std::filesystem::path& profileFolder, const std::string& pictureName,
                                       bool mapMode);

// One zoom step of the viewer: × 1.1 or ÷ 1.1, rounded to whole pixels.
int ZoomStep(int size, bool enlarge);

// Rotation by 90°: clockwise, pixel (x, y) of a W × H picture goes to (H − 1 − y, x).
QImage RotateClockwise(const QImage& picture);
QImage RotateCounterClockwise(const QImage& picture);

// Draws `symbol` onto `picture` with its top-left pixel's colour as the transparent colour.
void StampSymbol(QImage& picture, const QImage& symbol, int x, int y);

// The viewer's edit state: one undo copy, a count of changes since the last save, the rotated
// flag. Undo beyond the copy restores the same copy again.
class MapEdits {
 public:
  explicit MapEdits(QImage picture = {}) : picture_(std::move(picture)) {}
  const QImage& picture() const { return picture_; }
  void stamp(const QImage& symbol, int x, int y);
  void rotate(bool clockwise);
  void undo();
  void saved();
  bool canUndo() const { return canUndo_; }
  bool canSave() const { return changes_ > 0 || rotated_; }
  int changes() const { return changes_; }
  bool rotated() const { return rotated_; }

 private:
  QImage picture_, undo_;
  int changes_ = 0;
  bool rotated_ = false;
  bool canUndo_ = false;
};

// The picture chooser's folder history: most recent first, at most 20 folders.
class PictureHistory {
 public:
  static constexpr std::size_t kLimit = 20;
  void Add(const std::string& folder);
  void Clear() { folders_.clear(); }
  const std::deque<std::string>& Folders() const { return folders_; }
  // "Altimara.his": one folder per line.
  void Load(const std::filesystem::path& file);
  bool Save(const std::filesystem::path& file) const;

 private:
  std::deque<std::string> folders_;
};

}  // namespace alt
