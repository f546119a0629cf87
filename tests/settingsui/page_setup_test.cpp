/*
 * Tests PageSetupModel, which keeps a print frame (top, left, height, width in cm) inside one
 * paper as the whole-page and centring switches, field edits and paper turns change it. Alongside
 * it are the free helpers for whole paper centimetres, recommended picture pixels, preview
 * geometry and device pixels. The constructor takes the frame in use, the default frame and the
 * paper, and cuts the frame to fit at once.
 */
#include "settingsui/page_setup.h"

#include <gtest/gtest.h>

namespace alt::settingsui {
namespace {

// A paper of 21 x 30 cm.
PaperInfo Paper2130(bool landscape = false) {
  PaperInfo p;
  p.widthMm = landscape ? 300 : 210;
  p.heightMm = landscape ? 210 : 300;
  p.pageWidthPx = landscape ? 3508 : 2480;
  p.pageHeightPx = landscape ? 2480 : 3508;
  p.landscape = landscape;
  return p;
}

const PrintFrame kDefault{3, 4, 9, 13};

TEST(PageSetup, WholePageOnPaperOf21By30) {
  PageSetupModel m(kDefault, kDefault, Paper2130());
  EXPECT_EQ(m.paperText(), "30 x 21 cm");
  m.setWholePage(true);
  // Whole page keeps 1 cm on each side: 30 - 2 = 28 high and 21 - 2 = 19 wide. Switching it off
  // keeps that frame rather than going back.
  EXPECT_EQ(m.frame(), (PrintFrame{1, 1, 28, 19}));
  EXPECT_FALSE(m.centreEnabled());
  m.setWholePage(false);
  EXPECT_EQ(m.frame(), (PrintFrame{1, 1, 28, 19}));
  EXPECT_TRUE(m.centreEnabled());
}

TEST(PageSetup, CentringRemembersTheMargins) {
  PageSetupModel m({2, 3, 9, 13}, kDefault, Paper2130());
  m.setCentred(true);
  // Centring gives left (21 - 13) / 2 = 4 and top (30 - 9) / 2 = 10,5, while the typed margins 2
  // and 3 are kept aside.
  EXPECT_EQ(m.frame().left, 4);
  EXPECT_EQ(m.frame().top, 10.5);
  EXPECT_FALSE(m.marginsEnabled());
  // A new width re-centres.
  EXPECT_TRUE(m.edit(FrameField::Width, "15"));
  EXPECT_EQ(m.frame().left, 3);
  m.setCentred(false);
  EXPECT_EQ(m.frame().left, 3);
  // Switching centring off brings back the remembered margins, top 2 and left 3.
  EXPECT_EQ(m.frame().top, 2);
  EXPECT_TRUE(m.marginsEnabled());
}

TEST(PageSetup, FieldEdits) {
  struct Case {
    FrameField field;
    const char* text;
    bool accepted;
    double value;
  };
  // Frame top 3, left 4, height 9, width 13 on 21 x 30.
  const Case cases[] = {
      {FrameField::Top, "0,5", false, 3},    {FrameField::Top, "20", true, 20},     {FrameField::Top, "20,5", false, 3},
      {FrameField::Left, "7", true, 7},      {FrameField::Left, "7,5", false, 4},   {FrameField::Height, "26", true, 26},
      {FrameField::Height, "26,1", false, 9}, {FrameField::Width, "16", true, 16},  {FrameField::Width, "0", false, 13},
      {FrameField::Width, "abc", true, 13},  {FrameField::Height, "", true, 9},
  };
  // A field is refused when the frame would end less than 1 cm from the paper edge, e.g. top 20,5
  // + height 9 = 29,5 > 29; a top of 0,5 and a width of 0 are refused too. Text that is no number
  // is accepted but changes nothing.
  for (const Case& c : cases) {
    PageSetupModel m(kDefault, kDefault, Paper2130());
    EXPECT_EQ(m.edit(c.field, c.text), c.accepted) << c.text;
    const PrintFrame& f = m.frame();
    const double value = c.field == FrameField::Top    ? f.top
                         : c.field == FrameField::Left ? f.left
                         : c.field == FrameField::Height ? f.height
                                                         : f.width;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(PageSetup, RecommendedPictureSize) {
  // The pixels grow at about 56,7 per centimetre, rounded: 9 cm gives 510 and 13 cm gives 737.
  EXPECT_EQ(RecommendedPixels(9), 510);
  EXPECT_EQ(RecommendedPixels(13), 737);
  EXPECT_EQ(RecommendedPixels(28), 1587);
  PageSetupModel m(kDefault, kDefault, Paper2130());
  EXPECT_EQ(m.recommendedText(), "737 x 510");
  m.setWholePage(true);
  // 28 cm would be 1587 pixels; the chart picture goes no higher than 1500.
  EXPECT_EQ(m.recommendedHeight(), 1500);
  // Only the height is clamped; 19 cm still gives 1077. A 1 cm width is raised to 600, the
  // smallest picture width.
  EXPECT_EQ(m.recommendedWidth(), 1077);
  ASSERT_TRUE(m.edit(FrameField::Width, "1"));
  EXPECT_EQ(m.recommendedWidth(), 600);
}

TEST(PageSetup, LandscapeShrinksAHeightThatNoLongerFits) {
  PageSetupModel m({3, 4, 20, 13}, kDefault, Paper2130());
  m.setPaper(Paper2130(true));
  EXPECT_EQ(m.paperText(), "21 x 30 cm");
  // In landscape the paper is 21 cm high, so height 20 shrinks to 21 - 3 - 1 = 17.
  EXPECT_EQ(m.frame().height, 21 - 3 - 1);
  EXPECT_EQ(m.frame().width, 13);
}

TEST(PageSetup, OrientationReappliesCentringOrWholePage) {
  PageSetupModel centred(kDefault, kDefault, Paper2130());
  centred.setCentred(true);
  centred.setPaper(Paper2130(true));
  // After the turn, a centred frame is centred on the 30 cm width, and a whole-page frame becomes
  // 19 high and 28 wide.
  EXPECT_EQ(centred.frame().left, (30 - 13) / 2.0);
  PageSetupModel whole(kDefault, kDefault, Paper2130());
  whole.setWholePage(true);
  whole.setPaper(Paper2130(true));
  EXPECT_EQ(whole.frame(), (PrintFrame{1, 1, 19, 28}));
}

TEST(PageSetup, DefaultsAndOpeningLimits) {
  // A frame that reaches past the paper is cut to end 1 cm before its edge.
  PageSetupModel m({3, 4, 40, 30}, kDefault, Paper2130());
  // Height 40 is cut to 30 - 3 - 1 = 26 and width 30 to 21 - 4 - 1 = 16.
  EXPECT_EQ(m.frame(), (PrintFrame{3, 4, 26, 16}));
  m.setWholePage(true);
  m.defaults();
  EXPECT_EQ(m.frame(), kDefault);
  EXPECT_FALSE(m.wholePage());
  EXPECT_FALSE(m.centred());
}

TEST(PageSetup, PaperInWholeCentimetres) {
  EXPECT_EQ(PaperCm(210), 21);
  EXPECT_EQ(PaperCm(297), 29);
  EXPECT_EQ(PaperCm(209.9), 20);
  EXPECT_EQ(PaperCm(0), 0);
  EXPECT_EQ(PaperCm(-5), 0);
}

TEST(PageSetup, LabelsAndPreview) {
  PageSetupModel m(kDefault, kDefault, Paper2130());
  EXPECT_EQ(m.resolutionText(), "3508 x 2480");
  EXPECT_EQ(m.scaleText(), "PSF: 2,4");
  EXPECT_EQ(m.fieldText(FrameField::Top), "3,00");
  const PreviewGeometry g = PreviewOf({3, 4, 9, 13}, 21, 30);
  EXPECT_EQ(g.width, 108);
  EXPECT_EQ(g.height, 154);
  EXPECT_EQ(g.chartLeft, 20);
  EXPECT_EQ(g.chartTop, 15);
  EXPECT_EQ(g.chartRight, 85);
  EXPECT_EQ(g.chartBottom, 60);
  EXPECT_EQ(g.titleY, 61);
}

// Horizontal values use the first resolution and vertical ones the second: left 2 in × 300 = 600,
// top 1 in × 600 = 600, width 3 in × 300 = 900, height 1 in × 600 = 600.
TEST(PageSetup, FrameInDevicePixels) {
  // 2,54 cm are one inch.
  EXPECT_EQ(FrameInPixels({2.54, 5.08, 2.54, 7.62}, 300, 600), (PixelRect{600, 600, 900, 600}));
}

}  // namespace
}  // namespace alt::settingsui
