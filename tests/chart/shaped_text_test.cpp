/*
 * Shaped text drawn by DrawShapedText must match QPainter::drawText in the same box, pixel for
 * pixel, over several fonts, styles, characters and clipping widths. ShapeText must measure as
 * QFontMetrics does and return the same stored result for the same font and text. TextBounds must
 * place its box by the alignment. RoundPixel must match nearbyint within its limits and clamp
 * beyond them.
 */
#include "chart/shaped_text.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <limits>

#include "chart/chart_fonts.h"
#include "chart/chart_layout.h"
#include "chart/display_list.h"

namespace alt {
namespace {

// A box of `width` (the text's own advance when −1) at (x, y), drawn once by QPainter::drawText
// and once from the shaped text.
struct ShapeCase {
  const char* text;
  int points;
  bool bold;
  bool smooth;
  // -1 means the box takes the shaped width; any other value replaces it.
  int width;
};

// Each call gives a fresh white 160 × 40 RGB32 image, which also serves as the untouched
// reference.
QImage Blank() {
  QImage image(160, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

class ShapedTextPixels : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapedTextPixels, AreThoseOfDrawTextInTheSameBox) {
  const ShapeCase& c = GetParam();
  const QFont font = ChartFont("Arial", c.points, c.bold, c.smooth);
  const QString text = QString::fromUtf8(c.text);
  // A reference is kept because ShapeText hands back the same object for a repeated font and text,
  // as shown in the measuring test.
  const ShapedText& shaped = ShapeText(font, text);
  // The height is always the shaped height; only the width can be overridden.
  const QRect box(7, 5, c.width < 0 ? shaped.width : c.width, shaped.height);

  QImage expected = Blank(), actual = Blank();
  {
    QPainter p(&expected);
    p.setFont(font);
    p.setPen(Qt::darkBlue);
    // Left, top, single-line is the layout DrawShapedText is held to.
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
  }
  {
    QPainter p(&actual);
    // No font is set on this painter, so the glyphs can only come from the shaped text.
    p.setPen(Qt::darkBlue);
    DrawShapedText(p, box, shaped);
  }
  EXPECT_EQ(actual, expected);
  // Without this check, a case where both sides draw nothing would pass.
  EXPECT_NE(actual, Blank()) << "the text left no ink";
}

INSTANTIATE_TEST_SUITE_P(Texts, ShapedTextPixels,
                         ::testing::Values(ShapeCase{"1200", 9, false, false, -1},
                                           ShapeCase{"Profil created by Altimara", 8, false, true, -1},
                                           ShapeCase{"\u00F8-Temp.: 16,0\u00B0", 10, true, false, -1},
                                           ShapeCase{"Wegpunkt 7 ", 9, false, false, -1},
                                           // a box narrower than the text clips it as drawText does
                                           ShapeCase{"Schotter", 12, true, false, 20},
                                           ShapeCase{"fj", 14, false, true, 3}));

TEST(ShapedText, MeasuresAsTheFontMetricsAndKeepsEachTextOnce) {
  const QFont font = ChartFont("Arial", 9, false);
  const QString text = QStringLiteral("Asphalt");
  const ShapedText& first = ShapeText(font, text);
  const QFontMetrics metrics(font);
  EXPECT_EQ(first.width, metrics.horizontalAdvance(text));
  EXPECT_EQ(first.height, metrics.height());
  // Asking again with an equal font and text returns the same address, so no new shaping happens.
  EXPECT_EQ(&ShapeText(font, text), &first);
  QFont bold = font;
  bold.setBold(true);
  // Bold makes a separate entry, so weight is part of what tells stored texts apart.
  EXPECT_NE(&ShapeText(bold, text), &first);
  EXPECT_GT(ShapeText(bold, text).width, 0);
}

TEST(ShapedText, AnEmptyTextDrawsNothing) {
  const ShapedText& empty = ShapeText(ChartFont("Arial", 9, false), QString());
  EXPECT_EQ(empty.width, 0);
  QImage image = Blank();
  {
    QPainter p(&image);
    p.setPen(Qt::black);
    // A zero-width box with an empty text must leave the image exactly blank.
    DrawShapedText(p, QRect(5, 5, 0, empty.height), empty);
  }
  EXPECT_EQ(image, Blank());
}

TEST(ShapedText, TextBoundsFollowTheAlignment) {
  const QFont font = ChartFont("Arial", 9, false);
  const ShapedText& shaped = ShapeText(font, QStringLiteral("250"));
  const QPoint at(100, 20);
  EXPECT_EQ(TextBounds({at, QStringLiteral("250"), font, Qt::black, TextAlign::Left}),
            QRect(100, 20, shaped.width, shaped.height));
  // QRect::right is left + width - 1, so a right-aligned box ends at 99, one pixel before the
  // anchor x.
  EXPECT_EQ(TextBounds({at, QStringLiteral("250"), font, Qt::black, TextAlign::Right}).right(), 99);
  // Centring uses integer halving: a width of 19 gives a left edge of 100 - 9 = 91.
  EXPECT_EQ(TextBounds({at, QStringLiteral("250"), font, Qt::black, TextAlign::Centre}).left(), 100 - shaped.width / 2);
}

// RoundPixel rounds without the maths library; it must agree with nearbyint (halves to even)
// everywhere inside its limits and hold far values at them.
TEST(RoundPixel, AgreesWithNearbyint) {
  // The values include ties that round to even (2.5 gives 2, -2.5 gives -2), the largest double
  // below 0.5, tiny values of both signs, and ±16777215.5, which rounds to ±16777216.
  for (const double v : {0.0, 0.5, 1.5, 2.5, -0.5, -1.5, -2.5, 0.49999999999999994, 1e-300, -1e-300, 123.456,
                         -987.5, 16777215.5, -16777215.5, 8388607.5, 3.0000000000000004}) {
    EXPECT_EQ(RoundPixel(v), static_cast<int>(std::nearbyint(v))) << v;
  }
  // Values beyond the limits are held at ±16777216 (2^24), and infinity clamps the same way.
  EXPECT_EQ(RoundPixel(1e30), 16777216);
  EXPECT_EQ(RoundPixel(-std::numeric_limits<double>::infinity()), -16777216);
  // NaN gives 0.
  EXPECT_EQ(RoundPixel(std::numeric_limits<double>::quiet_NaN()), 0);
}

}  // namespace
}  // namespace alt
