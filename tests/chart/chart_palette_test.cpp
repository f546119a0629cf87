// Palette indexes to colours, the colour slots of the settings and the chart fonts.
#include "chart/chart_palette.h"

#include <gtest/gtest.h>

#include <QFontInfo>

#include "chart/chart_fonts.h"

namespace alt {
namespace {

// Each case pairs a palette index with the colour and the name the palette is expected to give for
// it; indexes without a name expect an empty one.
struct PaletteCase {
  int index;
  QColor colour;
  const char* name;
};

// Indexes 0 to 14 give named colours, and 13 repeats the grey and the name of 5. Indexes 15 and 25
// still give white with no name. Indexes 26 and -1 return the fallback passed in, so only indexes
// outside 0..25 reach it in these cases.
TEST(ChartPalette, IndexesGiveTheStoredColours) {
  const QColor fallback(1, 2, 3);
  for (const PaletteCase& c :
       {PaletteCase{0, QColor(0, 0, 0), "clBlack"}, PaletteCase{1, QColor(128, 0, 0), "clMaroon"},
        PaletteCase{2, QColor(0, 128, 0), "clGreen"}, PaletteCase{3, QColor(0, 0, 128), "clNavy"},
        PaletteCase{4, QColor(128, 0, 128), "clPurple"}, PaletteCase{5, QColor(128, 128, 128), "clGray"},
        PaletteCase{6, QColor(192, 192, 192), "clSilver"}, PaletteCase{7, QColor(255, 0, 0), "clRed"},
        PaletteCase{8, QColor(0, 255, 0), "clLime"}, PaletteCase{9, QColor(255, 255, 0), "clYellow"},
        PaletteCase{10, QColor(0, 0, 255), "clBlue"}, PaletteCase{11, QColor(255, 0, 255), "clFuchsia"},
        PaletteCase{12, QColor(0, 255, 255), "clAqua"}, PaletteCase{13, QColor(128, 128, 128), "clGray"},
        PaletteCase{14, QColor(255, 255, 255), "clWhite"}, PaletteCase{15, QColor(255, 255, 255), ""},
        PaletteCase{25, QColor(255, 255, 255), ""}, PaletteCase{26, fallback, ""}, PaletteCase{-1, fallback, ""}}) {
    // Streaming the index into the failure message tells which case of the list failed.
    EXPECT_EQ(ChartPalette::Colour(c.index, fallback), c.colour) << c.index;
    EXPECT_EQ(ChartPalette::Name(c.index), c.name) << c.index;
  }
}

// Stored values put blue in the high byte and red in the low byte. Maroon (128,0,0) at index 1
// becomes 0x000080, and blue at index 10 becomes 0xFF0000. BgrToColor reads 0x336699 back as red
// 0x99, green 0x66 and blue 0x33. Index 26 has no stored value and tests as false.
TEST(ChartPalette, StoredValuesAreBlueGreenRed) {
  EXPECT_EQ(ChartPalette::StoredValue(1), 0x000080u);
  EXPECT_EQ(ChartPalette::StoredValue(10), 0xFF0000u);
  EXPECT_EQ(ChartPalette::StoredValue(20), 0xFFFFFFu);
  EXPECT_FALSE(ChartPalette::StoredValue(26));
  EXPECT_EQ(BgrToColor(0x336699), QColor(0x99, 0x66, 0x33));
}

// Indexes below 14 give their palette colour, 14 to 25 give white, and 30 gives the colour passed
// in.
TEST(ChartPalette, BackgroundTurnsWhiteFromIndexFourteen) {
  EXPECT_EQ(ChartPalette::BackgroundColour(13, Qt::red), QColor(128, 128, 128));
  EXPECT_EQ(ChartPalette::BackgroundColour(6, Qt::red), QColor(192, 192, 192));
  for (int index = 14; index <= 25; ++index)
    EXPECT_EQ(ChartPalette::BackgroundColour(index, Qt::red), QColor(Qt::white));
  EXPECT_EQ(ChartPalette::BackgroundColour(30, Qt::red), QColor(Qt::red));
}

// Default options give each colour slot its built-in palette colour.
TEST(ResolveChartColors, BuiltInSlots) {
  const ChartColors c = ResolveChartColors(TOptions{});
  EXPECT_EQ(c.axis, QColor(0, 0, 0));
  EXPECT_EQ(c.maxAltitude, QColor(255, 0, 0));
  EXPECT_EQ(c.background, QColor(255, 255, 255));
  EXPECT_EQ(c.legendFill, QColor(192, 192, 192));
  EXPECT_EQ(c.profileFill, QColor(255, 255, 0));
  EXPECT_EQ(c.fillPattern, kFillSolid);
  EXPECT_EQ(c.pulse, QColor(255, 0, 0));
  EXPECT_EQ(c.surface[0], QColor(192, 192, 192));
  EXPECT_EQ(c.surface[1], QColor(128, 0, 0));
  EXPECT_EQ(c.surface[3], QColor(255, 255, 0));
  EXPECT_EQ(c.speed, QColor(0, 0, 128));
  EXPECT_EQ(c.zones[2], QColor(255, 0, 0));
  EXPECT_EQ(c.zonePulse, QColor(128, 0, 128));
  EXPECT_EQ(c.fill3D, QColor(255, 255, 0));
  // the font colours: the system's window text colour is black
  EXPECT_EQ(c.axisFont, QColor(Qt::black));
  EXPECT_EQ(c.commentFont, QColor(Qt::black));
}

// Indexes 20 and 17 are reported unchanged in the index fields, but their colour resolves to
// white. Out-of-range 99 and -4 give the slot's own built-in colour, not a shared fallback. KCol
// and TICol are blue-green-red numbers, so 0x0000FF is red.
TEST(ResolveChartColors, StoredIndexesAndColourNumbers) {
  TOptions o;
  o.Colors[kSlotBackground] = 20;   // a gradient background: white as a colour
  o.Colors[kSlotProfileFill] = 17;  // a gradient fill
  o.Colors[kSlotSpeed] = 99;        // out of the palette: the slot's built-in navy
  o.Colors[kSlotAxis] = -4;         // likewise: black
  o.Colors[kSlotFillPattern] = 4;
  o.FRP = 20;          // read as yellow
  o.KCol = 0x0000FF;   // red
  o.TICol = 0x00FF00;  // lime
  const ChartColors c = ResolveChartColors(o);
  EXPECT_EQ(c.backgroundIndex, 20);
  EXPECT_EQ(c.background, QColor(Qt::white));
  EXPECT_EQ(c.profileFillIndex, 17);
  EXPECT_EQ(c.profileFill, QColor(Qt::white));
  EXPECT_EQ(c.speed, QColor(0, 0, 128));
  EXPECT_EQ(c.axis, QColor(0, 0, 0));
  EXPECT_EQ(c.fillPattern, kFillForwardDiagonal);
  EXPECT_EQ(c.fill3D, QColor(255, 255, 0));
  EXPECT_EQ(c.commentFont, QColor(255, 0, 0));
  EXPECT_EQ(c.tourInfoFont, QColor(0, 255, 0));
}

// The stored pattern numbers 0 to 7 map in this order, and any number outside that range gives a
// solid brush.
TEST(FillPatternStyle, EachStoredPattern) {
  const Qt::BrushStyle expected[] = {Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,   Qt::VerPattern,
                                     Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(FillPatternStyle(i), expected[i]) << i;
  EXPECT_EQ(FillPatternStyle(8), Qt::SolidPattern);
  EXPECT_EQ(FillPatternStyle(-1), Qt::SolidPattern);
}

TEST(ChartFonts, PointSizesBecomePixelsAtNinetySixDpi) {
  EXPECT_EQ(PointsToPixels(9), 12);
  EXPECT_EQ(PointsToPixels(10), 13);
  EXPECT_EQ(PointsToPixels(8), 11);
  EXPECT_EQ(PointsToPixels(7), 9);
  EXPECT_EQ(PointsToPixels(12), 16);
}

// QFontInfo reports the family actually matched, so this expects the stored family to resolve to
// Liberation Sans on the test machine. The axis font is 12 px and the comment font 13 px and bold.
// The smaller axis font comes out at 11 px.
TEST(ChartFonts, ArialAnswersAsLiberationSans) {
  const ChartFonts fonts = ResolveChartFonts(TOptions{});
  EXPECT_EQ(QFontInfo(fonts.axis).family(), "Liberation Sans");
  EXPECT_EQ(fonts.axis.pixelSize(), 12);
  EXPECT_FALSE(fonts.axis.bold());
  EXPECT_EQ(fonts.comment.pixelSize(), 13);
  EXPECT_TRUE(fonts.comment.bold());
  EXPECT_EQ(fonts.tourInfo.pixelSize(), 12);
  EXPECT_EQ(SmallerAxisFont(fonts).pixelSize(), 11);
}

// The byte 0xE4 is ä in Windows-1252, so the family name must be decoded from that code page
// rather than from UTF-8.
TEST(ChartFonts, StoredFamilyNamesAreWindows1252) {
  const QFont font = ChartFont("Schrift\xE4", 10, true);
  EXPECT_EQ(font.family(), QString::fromUtf8("Schrift\u00E4"));
  EXPECT_TRUE(font.bold());
}

// Turning SMF off sets the NoAntialias bit in the style strategy, and turning it on clears that
// bit.
TEST(ChartFonts, SmoothingFollowsTheSetting) {
  TOptions o;
  o.SMF = false;
  EXPECT_EQ(ResolveChartFonts(o).axis.styleStrategy() & QFont::NoAntialias, QFont::NoAntialias);
  o.SMF = true;
  EXPECT_EQ(ResolveChartFonts(o).axis.styleStrategy() & QFont::NoAntialias, 0);
}

}  // namespace
}  // namespace alt
