/*
 * Chooses the wheel rule for a situation and steps the values the rules change. WheelRuleFor tests
 * its cases in a fixed order, so a balance tab ignores every other key and Ctrl+Shift is tried
 * before Ctrl alone. WheelNotches turns raw angle deltas into whole notches for the step
 * functions.
 */
#include "chart/wheel_rules.h"

#include <algorithm>
#include <cmath>

namespace alt {
namespace {

constexpr double kSmallestStretch = 0.01;
constexpr double kLargestStretch = 2.00;
constexpr int kNotch = 120;

}  // namespace

WheelRule WheelRuleFor(const WheelSituation& s) {
  const KeySet& k = s.keys;
  if (s.tab >= 1 && s.tab <= 3) return k.ctrl ? WheelRule::ComparisonYear : WheelRule::BalanceYear;
  if (s.loaded && k.ctrl && k.shift) return WheelRule::LabelAngle;
  if (s.loaded && k.ctrl) return WheelRule::BackgroundColour;
  if (s.loaded && k.alt) return s.threeD ? WheelRule::ThreeDFill : WheelRule::ProfileFill;
  if (s.overStretchBox || k.shift) return WheelRule::Stretch;
  if (s.overOverlayField) return WheelRule::OverlayOffset;
  return WheelRule::None;
}

int StepLabelAngle(int angle, bool forward) { return std::clamp(angle + (forward ? 1 : -1), 0, kMaxLabelAngle); }

int StepWrapped(int value, bool forward, int max) {
  // A value outside 0..max restarts at 0 going forward and at max going backward.
  if (value < 0 || value > max) return forward ? 0 : max;
  if (forward) return value >= max ? 0 : value + 1;
  return value <= 0 ? max : value - 1;
}

double StepStretch(double sf, bool forward) {
  // A non-finite factor is reset before stepping, so it becomes 0.02 forward or 0.01 backward.
  if (!std::isfinite(sf)) sf = kSmallestStretch;
  return std::clamp(sf + (forward ? kWheelStretchStep : -kWheelStretchStep), kSmallestStretch, kLargestStretch);
}

int WheelNotches(int angleDeltaY, int& rest) {
  rest += angleDeltaY;
  // Division truncates toward zero, so backward remainders carry too: rest 0 plus delta -200 gives
  // -1 notch and rest -80.
  const int notches = rest / kNotch;
  rest -= notches * kNotch;
  return notches;
}

}  // namespace alt
