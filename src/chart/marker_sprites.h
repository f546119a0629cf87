#pragma once
// The 15 × 15 picture list of the chart: waypoint symbols (pictures 1..42, list entries 0..41)
// and the two riders of the ride animation. Drawn in code; everything outside the picture's
// shape is transparent.
#include <QImage>
#include <array>

namespace alt {

inline constexpr int kSpriteSize = 15;
inline constexpr int kSpriteCount = 45;
inline constexpr int kSymbolPictureCount = 42;   // picture numbers 1..42 of the settings
inline constexpr int kComparisonRiderSprite = 43;
inline constexpr int kRiderSprite = 44;

// Each picture is drawn the first time it is asked for.
class MarkerSprites {
 public:
  // List entry 0..44; an index outside the list gives an empty image.
  const QImage& at(int index) const;
  // The picture of waypoint symbol / picture number 1..42 (entry number − 1).
  const QImage& picture(int number) const { return at(number - 1); }

 private:
  mutable std::array<QImage, kSpriteCount> images_;
  QImage none_;
};

}  // namespace alt
