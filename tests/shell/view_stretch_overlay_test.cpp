// The vertical stretch, overlay mode with its offset, picture size and the reversed tour.
#include <gtest/gtest.h>

#include <cmath>

#include "model/profile_file.h"
#include "model/profile_fixtures.h"
#include "settings_test_support.h"
#include "shell/profile_commands_messages.h"
#include "view_test_support.h"

namespace alt {
namespace {

using testing::TourShape;

class ViewStretch : public testing::ViewFixture {};

// The box text is read as a percentage and held to 1 to 200, so 0 gives 0.01 and 99999 gives 2.
// Leading zeros and surrounding blanks are accepted. Empty, non-digit or negative text leaves the
// stretch at 0.25. In every case the box is rewritten with the stretch as a percentage.
TEST_F(ViewStretch, BoxEntryIsHeldToOneToTwoHundredPercent) {
  struct Case {
    const char* text;
    bool applied;
    double sf;
  };
  const Case cases[] = {
      {"0", true, 0.01},    {"250", true, 2.00},  {"35", true, 0.35},  {"1", true, 0.01},
      {"005", true, 0.05},  {"99999", true, 2.00}, {" 80 ", true, 0.80}, {"", false, 0.25},
      {"1a", false, 0.25},  {"-5", false, 0.25},
  };
  load({});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ws->options.SF = 0.25;
    const ViewEffects e = commands.setStretchText(c.text);
    EXPECT_EQ(e.rebuildChart, c.applied);
    EXPECT_TRUE(e.stretchBoxChanged);
    EXPECT_DOUBLE_EQ(ws->options.SF, c.sf);
    EXPECT_EQ(commands.stretchBoxValue(), std::lround(c.sf * 100));
  }
}

// Up and Down change the stretch by 0.01, and every step is held to 0.01..2. From 0.1, ten
// PageDown presses end at 0.01. PageUp moves by more than 0.01, since 1.98 reaches the cap of 2.
TEST_F(ViewStretch, StepsNeverLeaveTheLimits) {
  load({});
  ws->options.SF = 0.1;
  for (int i = 0; i < 10; ++i) commands.altKey(OverlayKeyMove::PageDown);
  EXPECT_DOUBLE_EQ(ws->options.SF, 0.01);
  // At the floor, a further downward step is refused.
  EXPECT_TRUE(commands.stretchStep(-0.01).refused);
  commands.altKey(OverlayKeyMove::Up);
  EXPECT_DOUBLE_EQ(ws->options.SF, 0.02);
  EXPECT_EQ(commands.stretchBoxValue(), 2);

  ws->options.SF = 1.98;
  commands.altKey(OverlayKeyMove::PageUp);
  EXPECT_DOUBLE_EQ(ws->options.SF, 2.0);
  commands.altKey(OverlayKeyMove::Down);
  EXPECT_DOUBLE_EQ(ws->options.SF, 1.99);
  // A step of zero or NaN is refused and leaves the stretch at 1.99.
  EXPECT_TRUE(commands.stretchStep(0).refused);
  EXPECT_TRUE(commands.stretchStep(NAN).refused);
  EXPECT_DOUBLE_EQ(ws->options.SF, 1.99);
  // Outside overlay mode Alt+Left and Alt+Right leave the stretch alone.
  EXPECT_TRUE(commands.altKey(OverlayKeyMove::Left).refused);
}

// Menu percentages map straight to the box value, and anything outside 1..200 % is clamped.
// ClampStretch maps NaN to the floor, 0.01.
TEST_F(ViewStretch, MenuPercentagesAndClamp) {
  load({});
  for (const int p : {5, 10, 15, 20, 25, 30, 40, 50, 60, 70, 80}) {
    commands.setStretchPercent(p);
    EXPECT_EQ(commands.stretchBoxValue(), p);
  }
  commands.setStretchPercent(-5);
  EXPECT_DOUBLE_EQ(ws->options.SF, 0.01);
  commands.setStretchPercent(500);
  EXPECT_DOUBLE_EQ(ws->options.SF, 2.0);
  EXPECT_DOUBLE_EQ(ClampStretch(NAN), 0.01);
}

// On the distance axis, the fine key gives 0.1 km, no key gives 1 km and the coarse key gives 10
// km, except on spin arrows, which stay at 1. On the time axis the same pattern is 10, 250 and 500
// s, with spin arrows held at 250.
TEST(OverlaySteps, StepDependsOnAxisKeyAndInput) {
  struct Case {
    bool timeAxis;
    OverlayStepKey key;
    OverlayStepInput input;
    double step;
  };
  using K = OverlayStepKey;
  using I = OverlayStepInput;
  const Case cases[] = {
      {false, K::None, I::SpinArrow, 1},  {false, K::Fine, I::SpinArrow, 0.1}, {false, K::Coarse, I::SpinArrow, 1},
      {false, K::None, I::Drag, 1},       {false, K::Fine, I::Drag, 0.1},      {false, K::Coarse, I::Drag, 10},
      {false, K::Coarse, I::Wheel, 10},   {false, K::Fine, I::Wheel, 0.1},     {true, K::None, I::SpinArrow, 250},
      {true, K::Fine, I::SpinArrow, 10},  {true, K::Coarse, I::SpinArrow, 250}, {true, K::Coarse, I::Drag, 500},
      {true, K::Coarse, I::Wheel, 500},   {true, K::None, I::Wheel, 250},      {true, K::Fine, I::Drag, 10},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(OverlayStepSize(c.timeAxis, c.key, c.input), c.step)
        << c.timeAxis << " " << static_cast<int>(c.key) << " " << static_cast<int>(c.input);
  }
}

// PageUp and PageDown move by 10 km or 500 s, Up and Down by 2.5 km or 250 s, Left and Right by
// 0.1 km or 10 s. PageUp, Up and Right carry the negative sign.
TEST(OverlaySteps, AltKeysMoveTheOverlay) {
  struct Case {
    OverlayKeyMove move;
    double km, seconds;
  };
  const Case cases[] = {
      {OverlayKeyMove::PageUp, -10, -500}, {OverlayKeyMove::PageDown, 10, 500}, {OverlayKeyMove::Up, -2.5, -250},
      {OverlayKeyMove::Down, 2.5, 250},    {OverlayKeyMove::Left, 0.1, 10},     {OverlayKeyMove::Right, -0.1, -10},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(OverlayKeyAmount(false, c.move), c.km);
    EXPECT_DOUBLE_EQ(OverlayKeyAmount(true, c.move), c.seconds);
  }
}

class ViewOverlay : public testing::ViewFixture {
 protected:
  // The profile folder points at the temporary directory, where writeOverlay puts its files.
  ViewOverlay() { ws->options.folders.profile = dir.path(); }

  // Writes a tour of the given shape as a profile file into the temporary directory and returns
  // its path.
  std::filesystem::path writeOverlay(const std::string& name, const TourShape& shape) {
    auto p = std::make_unique<TProfile>();
    testing::BuildTour(*p, shape);
    const auto file = dir.path() / name;
    testing::writeText(file, BuildProfileFile(*p, testing::SampleChart(), 12));
    return file;
  }

  testing::TempDir dir;
};

// The overlay file is answered through the scripted prompter. Switching the overlay on resets
// DPAR[2] from 150 to 0, makes the chart kind Overlay and disables section mode while leaving the
// axis switch enabled.
TEST_F(ViewOverlay, OnWithDistancesThenMovedAndOff) {
  load({.lastKm = 40});
  ws->options.DPAR[2] = 150;
  const auto file = writeOverlay("zweite.alp", {.lastKm = 30});
  prompter.fileAnswers.push_back(file.string());
  const ViewEffects on = commands.overlayChoose();
  ASSERT_TRUE(commands.display().overlay) << prompter.lastText();
  ASSERT_NE(commands.overlaySeries(), nullptr);
  EXPECT_EQ(commands.display().overlayPointCount, 201);
  EXPECT_TRUE(on.rebuildChart);
  EXPECT_TRUE(on.overlayFieldChanged);
  EXPECT_EQ(view.kind, ChartKind::Overlay);
  EXPECT_FALSE(view.zoom.timeAxis);
  EXPECT_EQ(ws->options.DPAR[2], 0);
  EXPECT_TRUE(commands.enabled().overlayOff);
  EXPECT_TRUE(commands.enabled().overlayOffset);
  EXPECT_TRUE(commands.enabled().axisSwitch);
  EXPECT_FALSE(commands.enabled().sectionMode);
  EXPECT_EQ(commands.overlayOffsetText(), "0,00");

  // The shown text is the negated stored offset. PageDown adds 10 (text −10,00) and Right adds
  // −0.1 (−9,90). A fine wheel step of −1 adds −0.1, giving 9.8 (−9,80), and a spin step of +1
  // adds 1, giving 10.8.
  commands.altKey(OverlayKeyMove::PageDown);
  EXPECT_EQ(commands.overlayOffsetText(), "-10,00");
  commands.altKey(OverlayKeyMove::Right);
  EXPECT_EQ(commands.overlayOffsetText(), "-9,90");
  commands.overlayStep(OverlayStepKey::Fine, OverlayStepInput::Wheel, -1);
  EXPECT_EQ(commands.overlayOffsetText(), "-9,80");
  // The Alt keys played no click; the wheel step played one.
  EXPECT_EQ(soundsOf(SoundEvent::Click), 1);
  commands.overlayStep(OverlayStepKey::None, OverlayStepInput::SpinArrow, +1);
  EXPECT_DOUBLE_EQ(commands.display().overlayOffset, 10.8);
  // Home returns the offset to 0 and plays the paging sound once.
  commands.overlayHome();
  EXPECT_EQ(commands.overlayOffsetText(), "0,00");
  EXPECT_EQ(soundsOf(SoundEvent::Paging), 1);

  // After switching off, the chart is Flat again and section mode comes back. A second off and any
  // offset step are refused.
  const ViewEffects off = commands.overlayOff();
  EXPECT_TRUE(off.rebuildChart);
  EXPECT_FALSE(commands.display().overlay);
  EXPECT_EQ(commands.overlaySeries(), nullptr);
  EXPECT_EQ(view.kind, ChartKind::Flat);
  EXPECT_FALSE(commands.enabled().overlayOffset);
  EXPECT_TRUE(commands.enabled().sectionMode);
  EXPECT_TRUE(commands.overlayOff().refused);
  EXPECT_TRUE(commands.overlayStep(OverlayStepKey::None, OverlayStepInput::Wheel, 1).refused);
}

// Paging to the second half of the 40 km tour set the stored offset to that page's start, 20 km.
// Down (+2.5) therefore shows −22,50, and Home goes back to −20,00.
TEST_F(ViewOverlay, HomeGoesBackToTheZoomStartWhenZoomed) {
  load({.lastKm = 40});
  ASSERT_FALSE(commands.overlayOn(writeOverlay("zweite.alp", {.lastKm = 30})).refused);
  commands.pagesUp();
  commands.pageNext();
  commands.altKey(OverlayKeyMove::Down);
  EXPECT_EQ(commands.overlayOffsetText(), "-22,50");
  commands.overlayHome();
  EXPECT_EQ(commands.overlayOffsetText(), "-20,00");
}

// An overlay with no distances forces the time axis and disables the axis switch and tv. There, Up
// moves the offset by −250 s, shown as 250,00.
TEST_F(ViewOverlay, WithoutDistancesTheTimeAxisIsUsed) {
  load({.lastKm = 40, .seconds = 3600});
  ASSERT_FALSE(commands.overlayOn(writeOverlay("zeit.alp", {.lastKm = 0, .seconds = 1800})).refused);
  EXPECT_TRUE(view.zoom.timeAxis);
  EXPECT_FALSE(commands.enabled().axisSwitch);
  EXPECT_FALSE(commands.enabled().tv);
  commands.altKey(OverlayKeyMove::Up);
  EXPECT_EQ(commands.overlayOffsetText(), "250,00");
  commands.overlayOff();
  // The tour itself has distances: the switch comes back.
  EXPECT_TRUE(commands.enabled().axisSwitch);
}

// A missing file is refused with the missing-file message. A file whose text is not a profile is
// refused as well, and the overlay stays off in both cases.
TEST_F(ViewOverlay, UnreadableFileLeavesOverlayOff) {
  load({.lastKm = 40});
  const ViewEffects e = commands.overlayOn(dir.path() / "fehlt.alp");
  EXPECT_TRUE(e.refused);
  EXPECT_FALSE(commands.display().overlay);
  EXPECT_EQ(prompter.lastText(), kFileMissingText);
  testing::writeText(dir.path() / "kaputt.alp", "kein Profil");
  EXPECT_TRUE(commands.overlayOn(dir.path() / "kaputt.alp").refused);
  EXPECT_FALSE(commands.display().overlay);
}

class ViewPicture : public testing::ViewFixture {};

// Grow and shrink change both sides by 50 px together. A side past 2450 wide or 1450 high blocks
// growing, and one under 650 wide or 350 high blocks shrinking, with no rebuild asked for.
TEST_F(ViewPicture, GrowAndShrinkWithinTheirLimits) {
  struct Case {
    bool grow;
    int width, height;
    int newWidth, newHeight;
  };
  const Case cases[] = {
      {true, 800, 550, 850, 600},    {true, 2450, 1450, 2500, 1500}, {true, 2451, 600, 2451, 600},
      {true, 900, 1451, 900, 1451},  {false, 800, 550, 750, 500},    {false, 650, 350, 600, 300},
      {false, 649, 500, 649, 500},   {false, 900, 349, 900, 349},
  };
  load({});
  for (const Case& c : cases) {
    ws->options.Pbreite = c.width;
    ws->options.Phoehe = c.height;
    const ViewEffects e = c.grow ? commands.growPicture() : commands.shrinkPicture();
    const bool changed = c.newWidth != c.width;
    EXPECT_EQ(e.pictureSizeChanged, changed) << c.width << "x" << c.height;
    EXPECT_EQ(e.rebuildChart, changed);
    EXPECT_EQ(ws->options.Pbreite, c.newWidth);
    EXPECT_EQ(ws->options.Phoehe, c.newHeight);
  }
  // The last case leaves 900 by 349, which is what the pixel text shows.
  EXPECT_EQ(commands.pixelText(), "Pixel: 900*349");
}

TEST_F(ViewPicture, Presets) {
  // Preset 0 is the size held in UP, and presets 1 to 7 are fixed sizes. Indices outside 0..7 are
  // refused.
  ws->options.UP = {900, 640};
  struct Case {
    int index;
    int width, height;
  };
  const Case cases[] = {{0, 900, 640},  {1, 750, 500},   {2, 850, 600},   {3, 950, 700},
                        {4, 1050, 800}, {5, 1150, 900}, {6, 1250, 1000}, {7, 1350, 1110}};
  for (const Case& c : cases) {
    commands.presetSize(c.index);
    EXPECT_EQ(ws->options.Pbreite, c.width) << c.index;
    EXPECT_EQ(ws->options.Phoehe, c.height) << c.index;
  }
  EXPECT_TRUE(commands.presetSize(8).refused);
  EXPECT_TRUE(commands.presetSize(-1).refused);
  // Fitting is refused for a zero width or an oversized height and applied for 1000 by 700.
  EXPECT_TRUE(commands.fitPicture(0, 400).refused);
  EXPECT_TRUE(commands.fitPicture(400, 100000).refused);
  EXPECT_TRUE(commands.fitPicture(1000, 700).pictureSizeChanged);
  EXPECT_EQ(commands.pixelText(), "Pixel: 1000*700");
}

// Reversing mirrors the distances about the 10 km end, so the point before the last holds 10 minus
// the second point's distance. Reversing again restores that point to within 1e-9.
TEST_F(ViewPicture, ReverseTwiceRestoresTheTour) {
  load({.lastKm = 10});
  const double second = ws->profile.series.Distance[1];
  const ViewEffects e = commands.reverse();
  EXPECT_TRUE(e.rebuildChart);
  EXPECT_TRUE(view.reversed);
  EXPECT_DOUBLE_EQ(ws->profile.series.Distance[ws->profile.LastIndex - 1], 10 - second);
  commands.reverse();
  EXPECT_FALSE(view.reversed);
  EXPECT_NEAR(ws->profile.series.Distance[1], second, 1e-9);
}

// Switching 3D on sets the chart kind and sets KMH[1] to 1, while the ThreeD option is left alone.
TEST_F(ViewPicture, ThreeDIsAChartKind) {
  load({});
  commands.set3D(true);
  EXPECT_EQ(view.kind, ChartKind::ThreeD);
  EXPECT_EQ(ws->options.KMH[1], 1);
  EXPECT_EQ(ws->options.ThreeD, 0);  // the year chart's 3D stays as it was
  commands.set3D(false);
  EXPECT_EQ(view.kind, ChartKind::Flat);
}

}  // namespace
}  // namespace alt
