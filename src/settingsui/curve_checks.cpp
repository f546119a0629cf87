/*
 * Settles the curve check boxes after one change: ChangeCurveBox sets the box, then works through
 * a queue of changes, running each box's rule, and every switch a rule makes is queued in turn as
 * a program change. The rules also touch the profile fill: a mouse change can bring back the last
 * chosen gradient through restoreGradient, and checking Zones by mouse swaps a gradient put back
 * earlier for its solid colour.
 */
#include "settingsui/curve_checks.h"

#include <array>
#include <deque>

namespace alt::settingsui {
namespace {

struct Change {
  CurveBox box;
  bool checked;
  bool byMouse;
};

bool isGradient(int index) { return index >= kFirstGradientFill && index <= kLastGradientFill; }

void set(CurveState& s, std::deque<Change>& pending, CurveBox box, bool on) {
  if (s.boxes[box] == on) return;  // an unchanged box runs no rule
  s.boxes[box] = on;
  // Follow-up changes count as made by the program, so the mouse-only steps (putting a gradient
  // back, turning Pulse on with Zones) run only for the first change.
  pending.push_back({box, on, false});
}

void restoreGradient(CurveState& s) {
  // Only a gradient chosen earlier is put back; with lastChosenFill at -1 or on a solid fill
  // nothing changes.
  if (!isGradient(s.fill.lastChosenFill)) return;
  s.profileFill = s.fill.lastChosenFill;
  s.fill.gradientRestore = true;
}

void runRule(CurveState& s, const Change& c, bool temperatureAllowed, std::deque<Change>& pending) {
  using B = CurveBox;
  switch (c.box) {
    case B::All:
      if (!c.checked) return;
      set(s, pending, B::SecondScale, false);
      set(s, pending, B::Temperature, true);
      set(s, pending, B::Speed, true);
      set(s, pending, B::Pulse, true);
      set(s, pending, B::Cadence, false);
      return;
    case B::SecondScale:
      if (!c.checked) return;
      if (c.byMouse) restoreGradient(s);
      for (B off : {B::Zones, B::All, B::Pulse, B::Speed, B::Temperature}) set(s, pending, off, false);
      return;
    case B::Temperature:
      // Checking Temperature for a source without one unchecks it again; that queued unchecking
      // then falls through as an unchecking and turns All off.
      if (c.checked && !temperatureAllowed) {
        set(s, pending, B::Temperature, false);
        return;
      }
      [[fallthrough]];
    case B::Pulse:
    case B::Speed:
      set(s, pending, c.checked ? B::SecondScale : B::All, false);
      return;
    case B::Cadence:
      if (!c.checked) return;
      for (B off : {B::SecondScale, B::Pulse, B::Speed, B::Temperature}) set(s, pending, off, false);
      return;
    case B::Zones:
      if (!c.checked) {
        if (c.byMouse) restoreGradient(s);
        return;
      }
      set(s, pending, B::SecondScale, false);
      if (!c.byMouse) return;
      // E.g. gradient 15, put back earlier, becomes solid 10 when Zones is checked by mouse.
      if (s.fill.gradientRestore) {
        s.fill.gradientRestore = false;
        if (isGradient(s.profileFill)) s.profileFill = SolidOfGradient(s.profileFill);
      }
      set(s, pending, B::Pulse, true);
      return;
  }
}

}  // namespace

bool& CurveBoxes::operator[](CurveBox box) {
  switch (box) {
    case CurveBox::SecondScale: return secondScale;
    case CurveBox::Pulse: return pulse;
    case CurveBox::Speed: return speed;
    case CurveBox::Temperature: return temperature;
    case CurveBox::Cadence: return cadence;
    case CurveBox::Zones: return zones;
    case CurveBox::All: break;
  }
  return all;
}

bool TemperatureAllowed(std::uint8_t sourceCode) {
  return sourceCode == 2 || sourceCode == 5 || sourceCode == 11 || sourceCode == 12;
}

CurveState ChangeCurveBox(CurveState state, CurveBox box, bool checked, bool byMouse, bool temperatureAllowed) {
  state.boxes[box] = checked;
  std::deque<Change> pending{{box, checked, byMouse}};
  // Every rule only switches boxes towards a fixed end, so the chain is short; the bound keeps a
  // future rule that fights another from hanging the dialog.
  for (int steps = 0; !pending.empty() && steps < 64; ++steps) {
    const Change c = pending.front();
    pending.pop_front();
    runRule(state, c, temperatureAllowed, pending);
  }
  return state;
}

CurveState ChooseProfileFill(CurveState state, int index) {
  state.profileFill = index;
  state.fill.lastChosenFill = index;
  state.fill.gradientRestore = false;
  return state;
}

int SolidOfGradient(int index) {
  // BlueWhite, GrayWhite, PurpleWhite, YellowWhite, RedWhite, NavyWhite, MarsRocks, GlacierWhite
  static constexpr std::array<int, 8> kSolid{10, 0, 4, 9, 7, 3, 1, 5};
  return isGradient(index) ? kSolid[index - kFirstGradientFill] : index;
}

}  // namespace alt::settingsui
