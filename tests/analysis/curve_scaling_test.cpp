/*
 * Checks the curve-scaling dialog. Its fields are read from the options and the zoom window. The
 * fine-grid slider, the section step and the distance step are kept in line with one another. On
 * OK the fields are written back into the options, the zoom window and the section step. The
 * window stays inside the tour with its ends in order, and on a time axis it is held in whole
 * minutes.
 */
#include "analysis/curve_scaling.h"

#include <gtest/gtest.h>

namespace alt {
namespace {

TEST(CurveScaling, DistanceStepRoundedToAWholeNumberOfAtLeastOne) {
  struct Case {
    const char* entered;
    double step;
  } cases[] = {{"2,4", 2}, {"0,4", 1}, {"2.6", 3}, {"2,5", 2}, {"3,5", 4}, {"25", 25}, {"-3", 1}, {"x", 7}, {"", 7}};
  // Halves round to even (2,5 gives 2, 3,5 gives 4), the result is at least 1, and text that
  // cannot be read gives the fallback passed in, here 7.
  for (const Case& c : cases) EXPECT_EQ(RoundDistanceStep(c.entered, 7), c.step) << c.entered;
}

TEST(CurveScaling, FieldChoices) {
  const std::vector<int> pulse = PulseAxisChoices();
  EXPECT_EQ(pulse.front(), 300);
  EXPECT_EQ(pulse.back(), -100);
  // 41 pulse choices running from 300 down to -100 are steps of 10.
  EXPECT_EQ(pulse.size(), 41u);
  EXPECT_EQ(SpeedAxisChoices().front(), 200);
  EXPECT_EQ(SpeedAxisChoices().size(), 31u);
}

TEST(CurveScaling, FineGridAndDistanceStepFollowEachOther) {
  CurveScalingFields f;
  f.distanceStep = "1";
  f.sectionStep = "0,5";
  MoveFineGrid(f, 25);  // 2.5 km sections: larger than the distance step, which follows
  EXPECT_EQ(f.sectionStep, "2,5");
  EXPECT_EQ(f.distanceStep, "2,5");
  MoveFineGrid(f, 3);
  EXPECT_EQ(f.sectionStep, "0,3");
  EXPECT_EQ(f.distanceStep, "2,5");
  // The slider counts tenths of a kilometre and stops at 50, which is 5 km.
  MoveFineGrid(f, 99);
  EXPECT_EQ(f.fineGrid, 50);
  EXPECT_EQ(f.sectionStep, "5");

  ChooseDistanceStep(f, "2");  // smaller than the section step: section and slider follow
  EXPECT_EQ(f.sectionStep, "2");
  EXPECT_EQ(f.fineGrid, 20);
  // A larger distance step leaves the section step as it is.
  ChooseDistanceStep(f, "10");
  EXPECT_EQ(f.sectionStep, "2");
  EXPECT_EQ(f.distanceStep, "10");
}

TEST(CurveScaling, OkWritesTheScalesAndTheWindow) {
  TOptions o;
  ZoomWindow zoom;
  zoom.startKm = 0;
  zoom.endKm = 40;
  const CurveScalingContext whole{false, false, false, 40};
  // The fields open with the pulse top at 200, a distance step of 10 and the window reaching the
  // tour length.
  CurveScalingFields f = CurveScalingFrom(o, zoom, whole, 1);
  EXPECT_EQ(f.pulseHigh, 200);
  EXPECT_EQ(f.distanceStep, "10");
  EXPECT_EQ(f.windowHigh, 40);
  f.pulseHigh = 180;
  f.speedGrid = 20;
  f.distanceStep = "2,4";
  f.altitudeStep = 100;
  f.startAltitude = 300;
  f.sectionStep = "5";
  f.windowLow = 10;
  f.windowHigh = 25.5;
  const CurveScalingOutcome out = ApplyCurveScaling(f, whole, o, zoom, 1);
  EXPECT_EQ(o.KS, (std::array<int, 6>{180, 0, 20, 150, 0, 20}));
  // The distance step "2,4" rounds to the X scale 2; the altitude step and the start altitude go
  // to YSkala and DPAR[2].
  EXPECT_EQ(o.XSkala, 2);
  EXPECT_EQ(o.YSkala, 100);
  EXPECT_EQ(o.DPAR[2], 300);
  EXPECT_EQ(zoom.startKm, 10);
  EXPECT_EQ(zoom.endKm, 25.5);
  EXPECT_TRUE(out.partial);
  EXPECT_TRUE(zoom.zoomed);
  EXPECT_EQ(out.sectionStep, 1);  // not in section mode: the section step stays

  CurveScalingContext sections = whole;
  sections.sectionMode = true;
  f.windowLow = 0;
  f.windowHigh = 39.95;  // within 100 m of the end: the whole tour
  const CurveScalingOutcome all = ApplyCurveScaling(f, sections, o, zoom, 1);
  EXPECT_FALSE(all.partial);
  EXPECT_FALSE(zoom.zoomed);
  EXPECT_EQ(all.sectionStep, 5);
  f.sectionStep = "viel";
  // In section mode a step that cannot be read gives 1; with overlay set, the step passed in comes
  // back.
  EXPECT_EQ(ApplyCurveScaling(f, sections, o, zoom, 3).sectionStep, 1);
  sections.overlay = true;
  EXPECT_EQ(ApplyCurveScaling(f, sections, o, zoom, 3).sectionStep, 3);
}

TEST(CurveScaling, WindowHeldToTheTourAndInOrder) {
  TOptions o;
  ZoomWindow zoom;
  CurveScalingFields f;
  f.windowLow = 30;
  f.windowHigh = 12;  // "Nieder" above "Hoch"
  ApplyCurveScaling(f, {false, false, false, 20}, o, zoom, 1);
  // With low above high the window becomes 12..20: the ends are put in order, and neither end goes
  // past the tour length of 20.
  EXPECT_EQ(zoom.startKm, 12);
  EXPECT_EQ(zoom.endKm, 20);
  f.startAltitude = 5000;
  ApplyCurveScaling(f, {false, false, false, 20}, o, zoom, 1);
  // A start altitude of 5000 is cut to 2000.
  EXPECT_EQ(o.DPAR[2], 2000);
}

TEST(CurveScaling, TimeAxisWindowInWholeMinutes) {
  TOptions o;
  ZoomWindow zoom;
  zoom.timeAxis = true;
  zoom.startSeconds = 0;
  zoom.endSeconds = 5430;  // 90.5 minutes
  const CurveScalingContext time{true, false, false, 90};
  CurveScalingFields f = CurveScalingFrom(o, zoom, time, 1);
  // 5430 s shows as 90 whole minutes.
  EXPECT_EQ(f.windowHigh, 90);
  f.windowLow = 15;
  f.windowHigh = 60;
  EXPECT_TRUE(ApplyCurveScaling(f, time, o, zoom, 1).partial);
  EXPECT_EQ(zoom.startSeconds, 900);
  EXPECT_EQ(zoom.endSeconds, 3600);
  f.windowLow = 0;
  f.windowHigh = 90;
  EXPECT_FALSE(ApplyCurveScaling(f, time, o, zoom, 1).partial);
  // The whole window writes back 90 × 60 = 5400 s, not the 5430 it held before.
  EXPECT_EQ(zoom.endSeconds, 5400);
}

}  // namespace
}  // namespace alt
