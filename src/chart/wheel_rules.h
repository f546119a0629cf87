#pragma once
// The mouse wheel over the chart and its neighbouring fields: which of the six rules a notch
// follows (the first that applies wins), and the value steps of each.
#include "chart/mouse_keys.h"

namespace alt {

enum class WheelRule {
  None,
  BalanceYear,       // a balance tab: previous or next year
  ComparisonYear,    // a balance tab with Ctrl: the comparison year of tab 2
  LabelAngle,        // Ctrl+Shift: `DW` 0..90
  BackgroundColour,  // Ctrl: background slot of `Colors` 0..25, wrapping
  ProfileFill,       // Alt: profile-fill slot of `Colors` 0..22, wrapping
  ThreeDFill,        // Alt in the 3D chart: `FRP` 0..14, wrapping
  Stretch,           // Shift, or over the stretch box: `SF` ± 0.01
  OverlayOffset,     // over the overlay offset field: one overlay step
};

struct WheelSituation {
  int tab = 0;  // 0 profile chart, 1..3 balance charts
  KeySet keys;  // held keys; here a rule applies while its keys are among those held
  bool loaded = false;
  bool overStretchBox = false;
  bool overOverlayField = false;
  bool threeD = false;
};

WheelRule WheelRuleFor(const WheelSituation& situation);

inline constexpr int kMaxLabelAngle = 90;
inline constexpr int kBackgroundSlot = 3;
inline constexpr int kProfileFillSlot = 6;
inline constexpr int kMaxBackgroundColour = 25;
inline constexpr int kMaxProfileFill = 22;
inline constexpr int kMaxThreeDFill = 14;

// `forward` is a notch away from the user.
int StepLabelAngle(int angle, bool forward);
// Steps through 0..max, from max on to 0 and from 0 back to max; a value outside starts over.
int StepWrapped(int value, bool forward, int max);
inline constexpr double kWheelStretchStep = 0.01;
// `SF` ± 0.01, held to 0.01..2.00.
double StepStretch(double sf, bool forward);
// Balance tabs: forward shows the previous year.
inline int YearStep(bool forward) { return forward ? -1 : 1; }
// The overlay field: backward adds the step, forward subtracts it.
inline int OverlayDirection(bool forward) { return forward ? -1 : 1; }

// Whole notches in an angle delta (120 per notch), keeping the rest of smooth wheels in `rest`.
int WheelNotches(int angleDeltaY, int& rest);

}  // namespace alt
