// The main window's key bindings as one function over the key and the window's situation.
#include "shell/key_map.h"

#include <QtCore/qnamespace.h>

namespace alt {
namespace {

using Id = KeyCommandId;

// The modifier flags as plain unsigned bits, so they can be masked and compared against
// KeyInput::modifiers.
constexpr unsigned kShift = Qt::ShiftModifier;
constexpr unsigned kCtrl = Qt::ControlModifier;
constexpr unsigned kAlt = Qt::AltModifier;
constexpr unsigned kMeta = Qt::MetaModifier;
constexpr unsigned kKeypad = Qt::KeypadModifier;

// A press of a modifier key alone gives no command. This test runs before the animation check, so
// pressing Ctrl or Shift while the animation runs does not fall into AnimationKey's default and
// stop it.
bool IsModifierKey(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
         key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
}

// During the animation every key maps to an animation command. Ctrl or Alt stops it, while Shift
// and Meta are ignored, so Shift+PageUp still gives AnimationFaster10.
Id AnimationKey(const KeyInput& in, unsigned held) {
  if (held & (kCtrl | kAlt)) return Id::AnimationStop;
  switch (in.key) {
    case Qt::Key_PageUp: return Id::AnimationFaster10;
    case Qt::Key_PageDown: return Id::AnimationSlower10;
    case Qt::Key_Right: return Id::AnimationFaster1;
    case Qt::Key_Left: return Id::AnimationSlower1;
    case Qt::Key_Up: return Id::AnimationDefaultSpeed;
    case Qt::Key_Space: return Id::AnimationIgnore;
    default: return Id::AnimationStop;
  }
}

// An unbound key gives None, and KeyCommand returns that at once, so Ctrl+Shift+K never reaches
// the plain K binding.
Id CtrlShiftKey(int key) {
  switch (key) {
    case Qt::Key_F: return Id::SettingsColours;
    case Qt::Key_G: return Id::GreyChart;
    case Qt::Key_F6: return Id::PreviousTab;
    default: return Id::None;
  }
}

Id CtrlKey(int key) {
  switch (key) {
    case Qt::Key_F6: return Id::NextTab;
    case Qt::Key_Left: return Id::PagePrevious;
    case Qt::Key_Right: return Id::PageNext;
    case Qt::Key_Down: return Id::PageFirst;
    case Qt::Key_Up: return Id::PageLast;
    default: return Id::None;
  }
}

// The same keys move the overlay in overlay mode and change the stretch or record otherwise.
// Alt+Home only has a meaning in overlay mode.
Id AltKey(int key, bool overlay) {
  switch (key) {
    case Qt::Key_PageUp: return overlay ? Id::OverlayPageUp : Id::StretchUpCoarse;
    case Qt::Key_PageDown: return overlay ? Id::OverlayPageDown : Id::StretchDownCoarse;
    case Qt::Key_Up: return overlay ? Id::OverlayUp : Id::StretchUp;
    case Qt::Key_Down: return overlay ? Id::OverlayDown : Id::StretchDown;
    case Qt::Key_Left: return overlay ? Id::OverlayLeft : Id::PreviousRecord;
    case Qt::Key_Right: return overlay ? Id::OverlayRight : Id::NextRecord;
    case Qt::Key_Home: return overlay ? Id::OverlayHome : Id::None;
    default: return Id::None;
  }
}

// Tab 0 is the profile chart and every other tab value counts as a year chart. Keys not listed
// give None, and KeyCommand then tries the plain and character tables.
Id KeypadKey(int key, int tab) {
  const bool profile = tab == 0;
  switch (key) {
    case Qt::Key_Asterisk: return profile ? Id::PagesClear : Id::YearPeriodAll;
    case Qt::Key_Plus: return profile ? Id::PagesUp : Id::YearPeriodLonger;
    case Qt::Key_Minus: return profile ? Id::PagesDown : Id::YearPeriodShorter;
    default: return Id::None;
  }
}

// Matches on the Qt key code, so Shift does not change the result: Shift+Left is still MarkerLeft.
Id PlainKey(const KeyInput& in) {
  switch (in.key) {
    case Qt::Key_Escape:
    case Qt::Key_End: return in.rawDataWindowOpen ? Id::CloseRawDataWindows : Id::RemoveCursorMarker;
    case Qt::Key_PageUp: return Id::MarkerLeftEnd;
    case Qt::Key_PageDown: return Id::MarkerRightEnd;
    // The offset field uses the arrows for its own text.
    case Qt::Key_Left: return in.offsetFieldFocused ? Id::None : Id::MarkerLeft;
    case Qt::Key_Right: return in.offsetFieldFocused ? Id::None : Id::MarkerRight;
    case Qt::Key_Up: return Id::MarkerRight50;
    case Qt::Key_Down: return Id::MarkerLeft50;
    case Qt::Key_Home: return Id::Unzoom;
    case Qt::Key_K: return Id::TogglePointLabels;
    case Qt::Key_F4: return Id::ToggleSurfaceLegend;
    case Qt::Key_F7: return Id::SaveConcateFile;
    case Qt::Key_NumLock: return Id::ToggleSection;
    case Qt::Key_Plus: return Id::ToggleShrinkingToolbar;
    case Qt::Key_Dead_Circumflex:
    case Qt::Key_AsciiCircum:
    case Qt::Key_Backslash: return Id::XAxisStepOne;
    default: return Id::None;
  }
}

// Character keys count as typed, in either case.
Id CharacterKey(const std::string& text, bool overlay) {
  // Compares the whole typed text, so text of more than one character gives None. The umlauts are
  // matched as their two-byte UTF-8 forms.
  if (text == "%") return Id::TogglePercentMarkers;
  if (text == "c" || text == "C") return Id::ClipboardViewer;
  if (text == "d" || text == "D") return overlay ? Id::ToggleLightOverlay : Id::None;
  if (text == "h" || text == "H") return Id::ToggleZoneMode;
  if (text == "l" || text == "L") return Id::ToggleOverlayLabels;
  if (text == "m" || text == "M") return Id::MarkerMiddle;
  if (text == "q" || text == "Q") return Id::ToggleAxis;
  if (text == "\xC3\xBC" || text == "\xC3\x9C") return Id::OverlayOff;  // ü, Ü
  // Both characters of the same key give the fine steps, whichever of them Shift produced.
  if (text == "<" || text == ">") return Id::FineStepsOn;
  if (text == " ") return Id::CoarseStepsOn;
  return Id::None;
}

}  // namespace

// The order matters: modifier keys first, then the animation, which takes every key, then the
// exact combinations Ctrl+Shift, Ctrl and Alt. For example, Ctrl+Shift+F gives SettingsColours,
// and Ctrl+Alt+Left matches no exact combination and ends as None.
KeyCommandId KeyCommand(const KeyInput& in) {
  if (IsModifierKey(in.key)) return Id::None;
  // The keypad bit and any other flags are masked out here. So a numpad key with Ctrl held still
  // counts as Ctrl alone in the comparisons below.
  const unsigned held = in.modifiers & (kShift | kCtrl | kAlt | kMeta);
  if (in.animationRunning) return AnimationKey(in, held);
  if (held == (kCtrl | kShift)) return CtrlShiftKey(in.key);
  if (held == kCtrl) return CtrlKey(in.key);
  if (held == kAlt) return AltKey(in.key, in.overlayMode);
  // Any remaining combination with Ctrl, Alt or Meta, such as Meta alone or Alt+Shift, gives None
  // rather than a plain-key command.
  if (held & (kCtrl | kAlt | kMeta)) return Id::None;
  // From here on no modifier, or Shift alone (which adds the marker's horizontal line).
  if (in.modifiers & kKeypad) {
    // A keypad key without a keypad binding goes on to the plain and character tables below.
    if (const Id id = KeypadKey(in.key, in.tab); id != Id::None) return id;
  }
  // Key codes are checked before typed text. Space is not in PlainKey, so a blank reaches
  // CharacterKey and gives CoarseStepsOn.
  if (const Id id = PlainKey(in); id != Id::None) return id;
  return CharacterKey(in.text, in.overlayMode);
}

// The five ids that change the frame-rate factor. AnimationIgnore and AnimationStop are excluded.
bool IsAnimationSpeedKey(KeyCommandId id) {
  switch (id) {
    case Id::AnimationFaster10:
    case Id::AnimationSlower10:
    case Id::AnimationFaster1:
    case Id::AnimationSlower1:
    case Id::AnimationDefaultSpeed: return true;
    default: return false;
  }
}

// Raising only happens while the factor is below 100 and lowering while it is at least −99, so the
// ends can be passed by one step. For example, Faster10 takes 95 to 105, and a further Faster10
// leaves 105.
int AnimationFactorAfter(KeyCommandId id, int factor, int defaultFactor) {
  switch (id) {
    case Id::AnimationFaster10: return factor < 100 ? factor + 10 : factor;
    case Id::AnimationSlower10: return factor >= -99 ? factor - 10 : factor;
    case Id::AnimationFaster1: return factor < 100 ? factor + 1 : factor;
    case Id::AnimationSlower1: return factor >= -99 ? factor - 1 : factor;
    case Id::AnimationDefaultSpeed: return defaultFactor;
    default: return factor;
  }
}

}  // namespace alt
