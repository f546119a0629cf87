#pragma once
// The pixels QPainter sets for one small opaque shape, recorded once and then copied wherever the
// same shape recurs. Aliased drawing with whole-pixel corners sets the same pixels wherever the
// shape is moved by whole pixels, so a chart that draws thousands of copies of a few shapes can
// copy the recorded pixels instead of running the rasterizer for each copy, and still get the
// same picture.
#include <QImage>
#include <QPainter>
#include <QRect>
#include <functional>
#include <vector>

namespace alt {

class PixelStamp {
 public:
  // Lets `draw` paint in white around the anchor (0, 0) and keeps the pixels it sets; `box`
  // (relative to the anchor) must hold every pixel the drawing can reach.
  static PixelStamp Record(QRect box, const std::function<void(QPainter&)>& draw);

  // The pixels' box relative to the anchor (empty when nothing was painted).
  QRect bounds() const { return bounds_; }
  // How many row pieces make up the stamp (its memory is about 12 bytes each).
  std::size_t runCount() const { return runs_.size(); }
  // Sets the recorded pixels, moved to `anchor`, to the opaque colour; the box must lie inside
  // the image.
  void paint(QImage& image, QPoint anchor, QRgb colour) const;

 private:
  struct Run {
    int y, x, length;
  };
  std::vector<Run> runs_;
  QRect bounds_;
};

// The image the painter draws on when pixels may be written to it directly with the same result
// as drawing: an unshared 32-bit image under the raster engine, without transform, clip, opacity
// or antialiasing, composing source-over. Otherwise null.
QImage* DirectTarget(QPainter& painter);

}  // namespace alt
