/*
 * These tests cover the wheel rules as pure functions. WheelRuleFor picks one action from the tab,
 * the held keys and where the pointer is. StepLabelAngle, StepWrapped and StepStretch each move a
 * setting one step and keep it in range. WheelNotches turns wheel deltas into whole notches,
 * carrying the remainder in an int the caller owns between calls.
 */
#include "chart/wheel_rules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace alt {
namespace {

TEST(WheelRules, TheFirstRuleThatAppliesWins) {
  // The fields follow the order of WheelSituation's initialiser, with the expected rule last.
  const struct {
    int tab;
    KeySet keys;
    bool loaded, overBox, overField, threeD;
    WheelRule rule;
  } cases[] = {
      {1, kCtrlShift, true, true, true, false, WheelRule::ComparisonYear},  // a balance tab beats all
      {2, kNoKeys, true, true, false, false, WheelRule::BalanceYear},
      {3, kShift, false, false, false, false, WheelRule::BalanceYear},
      {0, kCtrlShift, true, true, false, false, WheelRule::LabelAngle},
      {0, kCtrlShiftAlt, true, false, false, false, WheelRule::LabelAngle},
      {0, kCtrl, true, true, false, false, WheelRule::BackgroundColour},
      {0, kCtrlAlt, true, false, false, false, WheelRule::BackgroundColour},
      {0, kAlt, true, true, false, false, WheelRule::ProfileFill},
      {0, kAlt, true, false, false, true, WheelRule::ThreeDFill},
      {0, kCtrl, false, false, false, false, WheelRule::None},  // no profile: no colour steps
      {0, kCtrlShift, false, false, false, false, WheelRule::Stretch},  // ... but Shift still stretches
      {0, kShift, true, false, true, false, WheelRule::Stretch},
      {0, kNoKeys, true, true, true, false, WheelRule::Stretch},  // over the stretch box
      {0, kNoKeys, true, false, true, false, WheelRule::OverlayOffset},
      {0, kNoKeys, true, false, false, false, WheelRule::None},
  };
  // Read top to bottom, the table fixes the order: a non-zero tab gives a year rule before any key
  // counts. Then Ctrl+Shift gives the label angle, Ctrl the background, and Alt the fill, which is
  // the 3D fill in 3D. With no profile loaded, the colour rules give None, but Shift still
  // stretches.
  for (const auto& c : cases) {
    const WheelSituation s{c.tab, c.keys, c.loaded, c.overBox, c.overField, c.threeD};
    // The message prints the tab and key flags so a failing row can be found.
    EXPECT_EQ(WheelRuleFor(s), c.rule) << c.tab << c.keys.shift << c.keys.ctrl << c.keys.alt << c.loaded;
  }
}

TEST(WheelRules, LabelAngleStaysWithin0To90) {
  EXPECT_EQ(StepLabelAngle(65, true), 66);
  EXPECT_EQ(StepLabelAngle(65, false), 64);
  // At the ends, a step toward the outside leaves the angle as it is.
  EXPECT_EQ(StepLabelAngle(90, true), 90);
  EXPECT_EQ(StepLabelAngle(0, false), 0);
  // An out-of-range start is held at 90 instead of being stepped to 399.
  EXPECT_EQ(StepLabelAngle(400, false), 90);
}

TEST(WheelRules, ColourSlotsWrapAround) {
  const struct {
    int value;
    bool forward;
    int max;
    int expected;
  } cases[] = {
      {24, true, 25, 25}, {25, true, 25, 0},   {0, false, 25, 25}, {3, false, 25, 2},
      {22, true, 22, 0},  {0, false, 22, 22},  {14, true, 14, 0},  {0, false, 14, 14},
      {40, true, 22, 0},  {-3, false, 22, 22},  // a damaged setting starts over
  };
  // The range is 0..max inclusive: max steps forward to 0 and 0 steps back to max. A value outside
  // the range goes to 0 forward and to max backward.
  for (const auto& c : cases) EXPECT_EQ(StepWrapped(c.value, c.forward, c.max), c.expected) << c.value;
}

TEST(WheelRules, TheStretchNeverGoesBelowOneHundredthOrAboveTwo) {
  double sf = 0.1;
  // 50 downward steps from 0.1 must end held at the floor of 0.01.
  for (int i = 0; i < 50; ++i) sf = StepStretch(sf, false);
  EXPECT_DOUBLE_EQ(sf, 0.01);
  EXPECT_NEAR(StepStretch(0.1, true), 0.11, 1e-12);
  // The ceiling is 2: a step up from 2.0 stays at 2.0.
  EXPECT_DOUBLE_EQ(StepStretch(2.0, true), 2.0);
  EXPECT_DOUBLE_EQ(StepStretch(-5, true), 0.01);
  // A negative stretch stepped up gives the floor, and NaN stepped up gives 0.02.
  EXPECT_DOUBLE_EQ(StepStretch(std::nan(""), true), 0.02);
}

TEST(WheelRules, NotchesAreCountedPer120AndSmoothWheelsAddUp) {
  int rest = 0;
  // Deltas count in units of 120; a smaller remainder is kept in `rest` instead of being dropped.
  EXPECT_EQ(WheelNotches(120, rest), 1);
  EXPECT_EQ(WheelNotches(-240, rest), -2);
  EXPECT_EQ(WheelNotches(60, rest), 0);
  // The second half notch completes the first: 60 + 60 = 120 gives one notch and leaves rest at 0.
  EXPECT_EQ(WheelNotches(60, rest), 1);
  EXPECT_EQ(rest, 0);
  // A forward step lowers the year by one, and a backward step moves the overlay by +1.
  EXPECT_EQ(YearStep(true), -1);
  EXPECT_EQ(OverlayDirection(false), 1);
}

}  // namespace
}  // namespace alt
