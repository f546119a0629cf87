/*
 * Table tests for the band colour functions of fill and background gradients, where each row gives
 * a gradient index, a band from 0 to 255 and the exact QRgb expected. Further tests fix the
 * stepped variant of the fill gradients, how BandEdge splits a pixel span into 256 bands, and
 * which indexes count as fill gradients, fill textures or background gradients. Indexes outside a
 * table come back white.
 */
#include "chart/fill_gradients.h"

#include <gtest/gtest.h>

namespace alt {
namespace {

// One row of the fill-gradient table: gradient index, band, and the colour FillBandColour must
// return.
struct BandCase {
  int index;
  int band;
  QRgb colour;
};

class FillBandTest : public ::testing::TestWithParam<BandCase> {};

// The message names index and band, so a failing row can be told apart from the others.
TEST_P(FillBandTest, ColourOfBand) {
  const BandCase c = GetParam();
  EXPECT_EQ(FillBandColour(c.index, c.band), c.colour) << "index " << c.index << " band " << c.band;
}

// Band 0 is white and band 255 is the gradient's end colour; in between each channel is end + (255
// − band) × (255 − end) / 255, rounded to nearest. For index 15 at band 128 that is 0 + 127 × 255
// / 255 = 127 for red and green, while blue stays 255. Indexes 9 and 21 are no fill gradients and
// give white.
INSTANTIATE_TEST_SUITE_P(
    Table, FillBandTest,
    ::testing::Values(BandCase{15, 0, qRgb(255, 255, 255)}, BandCase{15, 255, qRgb(0, 0, 255)},
                      BandCase{15, 128, qRgb(127, 127, 255)}, BandCase{16, 255, qRgb(58, 46, 50)},
                      BandCase{16, 0, qRgb(255, 255, 255)},
                      // 138 + 127 × 117 / 255 = 196.27, 71 + 127 × 184 / 255 = 162.64, 143 + 127 × 112 / 255 = 198.78
                      BandCase{17, 128, qRgb(196, 163, 199)}, BandCase{17, 255, qRgb(138, 71, 143)},
                      BandCase{18, 255, qRgb(233, 233, 65)}, BandCase{19, 255, qRgb(223, 33, 17)},
                      BandCase{20, 255, qRgb(0, 0, 128)}, BandCase{20, 0, qRgb(255, 255, 255)},
                      // no gradient: white
                      BandCase{9, 100, qRgb(255, 255, 255)}, BandCase{21, 100, qRgb(255, 255, 255)}));

// One row of the background table, laid out like BandCase but checked against
// BackgroundBandColour.
struct BackgroundCase {
  int index;
  int band;
  QRgb colour;
};

class BackgroundBandTest : public ::testing::TestWithParam<BackgroundCase> {};

TEST_P(BackgroundBandTest, ColourOfBand) {
  const BackgroundCase c = GetParam();
  EXPECT_EQ(BackgroundBandColour(c.index, c.band), c.colour) << "index " << c.index << " band " << c.band;
}

// Background gradients do not all run from white to a colour. Indexes 20, 22, 24 and 25 hold their
// colour at band 0 and white at 255, 23 runs from white to grey, and 17, 18 and 21 end in their
// colour at 255. The end colours of 15, 16 and 19 match the fill table. Indexes 14 and 26 lie
// outside and give white.
INSTANTIATE_TEST_SUITE_P(
    Table, BackgroundBandTest,
    ::testing::Values(BackgroundCase{15, 255, qRgb(0, 0, 255)}, BackgroundCase{16, 255, qRgb(58, 46, 50)},
                      BackgroundCase{17, 255, qRgb(109, 18, 109)}, BackgroundCase{17, 0, qRgb(255, 255, 255)},
                      BackgroundCase{18, 255, qRgb(255, 255, 189)}, BackgroundCase{18, 0, qRgb(255, 255, 255)},
                      BackgroundCase{19, 255, qRgb(223, 33, 17)},
                      // navy at the top, white at the bottom
                      BackgroundCase{20, 0, qRgb(0, 0, 128)}, BackgroundCase{20, 255, qRgb(255, 255, 255)},
                      BackgroundCase{21, 255, qRgb(28, 100, 92)}, BackgroundCase{21, 0, qRgb(255, 255, 255)},
                      BackgroundCase{22, 0, qRgb(178, 178, 178)}, BackgroundCase{22, 255, qRgb(255, 255, 255)},
                      BackgroundCase{23, 0, qRgb(255, 255, 255)}, BackgroundCase{23, 255, qRgb(178, 178, 178)},
                      BackgroundCase{24, 0, qRgb(128, 128, 128)}, BackgroundCase{24, 255, qRgb(255, 255, 255)},
                      BackgroundCase{25, 0, qRgb(255, 255, 189)}, BackgroundCase{25, 255, qRgb(255, 255, 255)},
                      BackgroundCase{14, 10, qRgb(255, 255, 255)}, BackgroundCase{26, 10, qRgb(255, 255, 255)}));

// The stepped fill has flat steps instead of a blend. For index 19 the boundaries fall between
// bands 55/56, 130/131 and 170/171: white, light grey, grey, then the end colour. The end colours
// are pure and can differ from FillBandColour at band 255: index 16 ends black here, but (58, 46,
// 50) in the smooth table.
TEST(SteppedFillBand, FourStepsWithTheGradientsEndColour) {
  EXPECT_EQ(SteppedFillBandColour(19, 0), qRgb(255, 255, 255));
  EXPECT_EQ(SteppedFillBandColour(19, 55), qRgb(255, 255, 255));
  EXPECT_EQ(SteppedFillBandColour(19, 56), qRgb(192, 192, 192));
  EXPECT_EQ(SteppedFillBandColour(19, 130), qRgb(192, 192, 192));
  EXPECT_EQ(SteppedFillBandColour(19, 131), qRgb(128, 128, 128));
  EXPECT_EQ(SteppedFillBandColour(19, 170), qRgb(128, 128, 128));
  EXPECT_EQ(SteppedFillBandColour(19, 171), qRgb(255, 0, 0));
  const QRgb ends[] = {qRgb(0, 0, 255), qRgb(0, 0, 0), qRgb(128, 0, 128), qRgb(255, 255, 0), qRgb(255, 0, 0),
                       qRgb(0, 0, 128)};
  for (int index = 15; index <= 20; ++index) EXPECT_EQ(SteppedFillBandColour(index, 255), ends[index - 15]) << index;
}

// BandEdge(start, span, band) is start + band × span / 256, with halves rounded away from zero.
// For example 100 + 1 × 300 / 256 = 101.17 gives 101, and 100 + 256 × 300 / 256 = 400.
TEST(BandEdge, HalvesGoAwayFromZero) {
  // 128 rows: band 1 starts at 0.5 → 1, band 3 at 1.5 → 2, band 5 at 2.5 → 3 (not the even 2)
  EXPECT_EQ(BandEdge(0, 128, 1), 1);
  EXPECT_EQ(BandEdge(0, 128, 3), 2);
  EXPECT_EQ(BandEdge(0, 128, 5), 3);
  EXPECT_EQ(BandEdge(100, 300, 1), 101);  // 1.17
  EXPECT_EQ(BandEdge(100, 300, 256), 400);
}

// Band 0 starts at the span's start, band 256 ends at start + span, and edges never decrease, so
// neighbouring bands share an edge. A span of 0 puts every edge on the start, and spans under 256
// rows must leave some bands empty.
TEST(BandEdge, BandsCoverTheSpanWithoutGapsOrOverlap) {
  for (int span : {0, 1, 37, 255, 256, 300, 1500}) {
    EXPECT_EQ(BandEdge(20, span, 0), 20);
    EXPECT_EQ(BandEdge(20, span, 256), 20 + span);
    for (int b = 0; b < 256; ++b) EXPECT_LE(BandEdge(20, span, b), BandEdge(20, span, b + 1)) << span << " " << b;
  }
}

// Fill gradients are 15 to 20. Index 21 is a texture rather than a gradient, textures stop before
// 23, and the background check accepts 25 while rejecting 14 and 26.
TEST(GradientIndexes, FillGradientsTexturesAndBackgrounds) {
  EXPECT_FALSE(IsFillGradient(14));
  EXPECT_TRUE(IsFillGradient(15));
  EXPECT_TRUE(IsFillGradient(20));
  EXPECT_FALSE(IsFillGradient(21));
  EXPECT_TRUE(IsFillTexture(21));
  EXPECT_TRUE(IsFillTexture(22));
  EXPECT_FALSE(IsFillTexture(23));
  EXPECT_TRUE(IsBackgroundGradient(25));
  EXPECT_FALSE(IsBackgroundGradient(26));
  EXPECT_FALSE(IsBackgroundGradient(14));
}

}  // namespace
}  // namespace alt
