/*
 * Tests the pure rules behind the curve boxes of the settings dialog. ChangeCurveBox takes a
 * CurveState, one box, its new state, whether a mouse click caused the change and whether the tour
 * allows temperatures, and returns the state once the boxes have settled. ChooseProfileFill and
 * SolidOfGradient handle the profile fill colour around the zone colouring. TemperatureAllowed
 * decides from a source code whether the temperature box may be ticked.
 */
#include "settingsui/curve_checks.h"

#include <gtest/gtest.h>

namespace alt::settingsui {
namespace {

using B = CurveBox;

// Passes the seven flags to CurveBoxes in brace order, so each case reads as second scale, pulse,
// speed, temperature, cadence, zones, Alle.
CurveBoxes boxes(bool second, bool pulse, bool speed, bool temp, bool cadence, bool zones, bool all) {
  return {second, pulse, speed, temp, cadence, zones, all};
}

TEST(CurveChecks, RulesChainUntilTheBoxesSettle) {
  struct Case {
    const char* what;
    CurveBoxes start;
    B box;
    bool checked;
    bool byMouse;
    bool temperatureAllowed;
    CurveBoxes end;
  };
  // Each end value is the state after every follow-on rule has run, not after the first step
  // alone. In the first case, Alle switches pulse, speed and temperature on, and that clears
  // cadence and the second scale.
  const Case cases[] = {
      {"Alle on", boxes(1, 0, 0, 0, 1, 0, 0), B::All, true, true, true, boxes(0, 1, 1, 1, 0, 0, 1)},
      {"then second scale", boxes(0, 1, 1, 1, 0, 0, 1), B::SecondScale, true, true, true, boxes(1, 0, 0, 0, 0, 0, 0)},
      {"second scale clears zones", boxes(0, 0, 0, 0, 0, 1, 0), B::SecondScale, true, true, true,
       boxes(1, 0, 0, 0, 0, 0, 0)},
      {"pulse off clears Alle", boxes(0, 1, 1, 1, 0, 0, 1), B::Pulse, false, true, true, boxes(0, 0, 1, 1, 0, 0, 0)},
      {"speed on clears second scale", boxes(1, 0, 0, 0, 0, 0, 0), B::Speed, true, true, true,
       boxes(0, 0, 1, 0, 0, 0, 0)},
      {"cadence clears the others and so Alle", boxes(1, 1, 1, 1, 0, 0, 1), B::Cadence, true, true, true,
       boxes(0, 0, 0, 0, 1, 0, 0)},
      {"zones by mouse bring the pulse", boxes(1, 0, 0, 0, 0, 0, 0), B::Zones, true, true, true,
       boxes(0, 1, 0, 0, 0, 1, 0)},
      {"zones by program leave the pulse", boxes(1, 0, 0, 0, 0, 0, 0), B::Zones, true, false, true,
       boxes(0, 0, 0, 0, 0, 1, 0)},
      {"zones off keep the pulse", boxes(0, 1, 0, 0, 0, 1, 0), B::Zones, false, true, true,
       boxes(0, 1, 0, 0, 0, 0, 0)},
      {"temperature refused without a temperature recording", boxes(0, 1, 1, 0, 0, 0, 0), B::Temperature, true, true,
       false, boxes(0, 1, 1, 0, 0, 0, 0)},
      // Alle switches the temperature on, which such a tour refuses, and that switches Alle off again.
      {"Alle on a tour without temperatures", boxes(0, 0, 0, 0, 0, 0, 0), B::All, true, true, false,
       boxes(0, 1, 1, 0, 0, 0, 0)},
  };
  // Each case starts from a fresh CurveState, and only the boxes are compared; the fill fields
  // stay at their defaults.
  for (const Case& c : cases) {
    CurveState s;
    s.boxes = c.start;
    EXPECT_EQ(ChangeCurveBox(s, c.box, c.checked, c.byMouse, c.temperatureAllowed).boxes, c.end) << c.what;
  }
}

TEST(CurveChecks, GradientComesBackWhenTheZoneColouringGoesAway) {
  CurveState s;
  s.boxes.zones = true;
  s = ChooseProfileFill(s, 15);  // "BlueWhite"
  // With zones switched off, the gradient 15 stays in place but is marked for restore. When the
  // zones come back by mouse, the gradient is replaced by its solid colour 10 and the mark is
  // cleared.
  s = ChangeCurveBox(s, B::Zones, false, true, true);
  EXPECT_EQ(s.profileFill, 15);
  EXPECT_TRUE(s.fill.gradientRestore);
  s = ChangeCurveBox(s, B::Zones, true, true, true);
  EXPECT_EQ(s.profileFill, 10);  // "clBlue"
  EXPECT_FALSE(s.fill.gradientRestore);
}

TEST(CurveChecks, PlainFillIsNotTouchedByTheZoneColouring) {
  CurveState s;
  s = ChooseProfileFill(s, 6);
  s = ChangeCurveBox(s, B::Zones, false, true, true);
  s = ChangeCurveBox(s, B::Zones, true, true, true);
  EXPECT_EQ(s.profileFill, 6);
  EXPECT_FALSE(s.fill.gradientRestore);
}

TEST(CurveChecks, SolidColoursOfTheGradients) {
  const int solid[] = {10, 0, 4, 9, 7, 3, 1, 5};
  // Gradient codes 15 to 22 each map to a fixed solid code. Codes outside that range, such as 6
  // and 23, come back unchanged.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(SolidOfGradient(15 + i), solid[i]) << 15 + i;
  EXPECT_EQ(SolidOfGradient(6), 6);
  EXPECT_EQ(SolidOfGradient(23), 23);
}

TEST(CurveChecks, TemperatureSources) {
  // Of the codes 0 to 19, only 2, 5, 11 and 12 allow the temperature box.
  for (int code = 0; code < 20; ++code)
    EXPECT_EQ(TemperatureAllowed(static_cast<std::uint8_t>(code)), code == 2 || code == 5 || code == 11 || code == 12)
        << code;
}

}  // namespace
}  // namespace alt::settingsui
