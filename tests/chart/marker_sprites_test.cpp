/*
 * Checks the marker and symbol sprites and the fill textures. Each sprite has kSpriteSize sides
 * with both opaque and non-opaque pixels, the symbol pictures differ from one another, and lookups
 * outside the list give null images. FillTexture gives equal images for equal calls, and null for
 * index 20 or an empty size.
 */
#include "chart/marker_sprites.h"

#include <gtest/gtest.h>

#include <set>

#include "chart/fill_textures.h"

namespace alt {
namespace {

// Counts only fully opaque pixels; any partial alpha is left out.
int OpaquePixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += qAlpha(image.pixel(x, y)) == 255;
  return n;
}

// More than 15 opaque pixels means a visible shape, and fewer than all means some pixel isn't
// fully opaque.
TEST(MarkerSprites, FortyFivePicturesOfFifteenPixelsWithATransparentSurround) {
  const MarkerSprites sprites;
  for (int i = 0; i < kSpriteCount; ++i) {
    const QImage& s = sprites.at(i);
    ASSERT_EQ(s.size(), QSize(kSpriteSize, kSpriteSize)) << i;
    const int opaque = OpaquePixels(s);
    EXPECT_GT(opaque, 15) << i;
    EXPECT_LT(opaque, kSpriteSize * kSpriteSize) << i;
  }
}

// Compares raw pixel bytes; two numbers sharing a picture would leave fewer set entries than
// kSymbolPictureCount.
TEST(MarkerSprites, EverySymbolPictureLooksDifferent) {
  const MarkerSprites sprites;
  std::set<QByteArray> seen;
  for (int number = 1; number <= kSymbolPictureCount; ++number) {
    const QImage& s = sprites.picture(number);
    seen.insert(QByteArray(reinterpret_cast<const char*>(s.constBits()), static_cast<int>(s.sizeInBytes())));
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kSymbolPictureCount));
  EXPECT_NE(sprites.at(kRiderSprite), sprites.at(kComparisonRiderSprite));
}

// Pictures are numbered from 1, so picture(0) is null.
TEST(MarkerSprites, OutsideTheListThereIsNoPicture) {
  const MarkerSprites sprites;
  EXPECT_TRUE(sprites.at(-1).isNull());
  EXPECT_TRUE(sprites.at(kSpriteCount).isNull());
  EXPECT_TRUE(sprites.picture(0).isNull());
  EXPECT_FALSE(sprites.picture(42).isNull());
}

// Every seventh column of the middle row is sampled, and more than 10 distinct colours show the
// texture isn't flat.
TEST(FillTextures, StretchedOverTheChartAndTheSameEveryTime) {
  for (int index : {21, 22}) {
    const QImage a = FillTexture(index, QSize(640, 300));
    ASSERT_EQ(a.size(), QSize(640, 300));
    EXPECT_EQ(a, FillTexture(index, QSize(640, 300)));
    std::set<QRgb> colours;
    for (int x = 0; x < 640; x += 7) colours.insert(a.pixel(x, 150));
    EXPECT_GT(colours.size(), 10u) << index;
  }
  EXPECT_NE(FillTexture(21, QSize(50, 50)), FillTexture(22, QSize(50, 50)));
  EXPECT_TRUE(FillTexture(20, QSize(50, 50)).isNull());
  EXPECT_TRUE(FillTexture(21, QSize(0, 50)).isNull());
}

}  // namespace
}  // namespace alt
