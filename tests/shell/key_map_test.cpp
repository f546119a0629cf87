/*
 * Tests that KeyCommand turns a key press (key code, modifier bits, typed text, tab, and
 * window-state flags) into a command id, and that AnimationFactorAfter steps the animation speed
 * factor. The small builders each take a KeyInput by value, set one field and return it, so they
 * nest, as in Overlay(K(Qt::Key_D, S, "D")). The binding table is the specification: the same key
 * maps to different commands depending on overlay mode, a running animation, a focused offset
 * field, an open raw-data window or a year-chart tab.
 */
#include "shell/key_map.h"

#include <QtCore/qnamespace.h>
#include <gtest/gtest.h>

namespace alt {
namespace {

using Id = KeyCommandId;

// Modifier flags as unsigned so they can be or-ed, as in C | S, and stored in KeyInput::modifiers.
constexpr unsigned S = Qt::ShiftModifier;
constexpr unsigned C = Qt::ControlModifier;
constexpr unsigned A = Qt::AltModifier;
constexpr unsigned KP = Qt::KeypadModifier;

struct Row {
  const char* name;
  KeyInput in;
  Id expected;
};

// Fields not set here keep KeyInput's defaults; text stays empty unless given, as for function and
// arrow keys.
KeyInput K(int key, unsigned mods = 0, const char* text = "") {
  KeyInput in;
  in.key = key;
  in.modifiers = mods;
  in.text = text;
  return in;
}
// Like the other builders below, this copies the input, changes one field and returns the copy, so
// calls nest around K.
KeyInput Tab(KeyInput in, int tab) {
  in.tab = tab;
  return in;
}
KeyInput Overlay(KeyInput in) {
  in.overlayMode = true;
  return in;
}
KeyInput Animating(KeyInput in) {
  in.animationRunning = true;
  return in;
}
KeyInput OffsetFocused(KeyInput in) {
  in.offsetFieldFocused = true;
  return in;
}
KeyInput RawOpen(KeyInput in) {
  in.rawDataWindowOpen = true;
  return in;
}

TEST(KeyMap, Bindings) {
  // Some rows show state and modifier rules. PageUp is MarkerLeftEnd normally but
  // AnimationFaster10 while animating. Alt+Home does something only in overlay mode. Numpad * on
  // tab 2 gives YearPeriodAll instead of PagesClear. A + without KeypadModifier toggles the
  // toolbar. Ctrl+C gives None. Shift alone gives None even while animating.
  const Row rows[] = {
      {"Ctrl+Shift+F", K(Qt::Key_F, C | S), Id::SettingsColours},
      {"Ctrl+Shift+G", K(Qt::Key_G, C | S), Id::GreyChart},
      {"Ctrl+F6", K(Qt::Key_F6, C), Id::NextTab},
      {"Ctrl+Shift+F6", K(Qt::Key_F6, C | S), Id::PreviousTab},
      {"Ctrl+Left", K(Qt::Key_Left, C), Id::PagePrevious},
      {"Ctrl+Right", K(Qt::Key_Right, C), Id::PageNext},
      {"Ctrl+Down", K(Qt::Key_Down, C), Id::PageFirst},
      {"Ctrl+Up", K(Qt::Key_Up, C), Id::PageLast},
      {"Alt+PageUp", K(Qt::Key_PageUp, A), Id::StretchUpCoarse},
      {"Alt+PageDown", K(Qt::Key_PageDown, A), Id::StretchDownCoarse},
      {"Alt+Up", K(Qt::Key_Up, A), Id::StretchUp},
      {"Alt+Down", K(Qt::Key_Down, A), Id::StretchDown},
      {"Alt+Left", K(Qt::Key_Left, A), Id::PreviousRecord},
      {"Alt+Right", K(Qt::Key_Right, A), Id::NextRecord},
      {"Alt+Home outside overlay", K(Qt::Key_Home, A), Id::None},
      {"overlay Alt+PageUp", Overlay(K(Qt::Key_PageUp, A)), Id::OverlayPageUp},
      {"overlay Alt+PageDown", Overlay(K(Qt::Key_PageDown, A)), Id::OverlayPageDown},
      {"overlay Alt+Up", Overlay(K(Qt::Key_Up, A)), Id::OverlayUp},
      {"overlay Alt+Down", Overlay(K(Qt::Key_Down, A)), Id::OverlayDown},
      {"overlay Alt+Left", Overlay(K(Qt::Key_Left, A)), Id::OverlayLeft},
      {"overlay Alt+Right", Overlay(K(Qt::Key_Right, A)), Id::OverlayRight},
      {"overlay Alt+Home", Overlay(K(Qt::Key_Home, A)), Id::OverlayHome},
      {"Esc", K(Qt::Key_Escape), Id::RemoveCursorMarker},
      {"End", K(Qt::Key_End), Id::RemoveCursorMarker},
      {"Esc with raw-data window", RawOpen(K(Qt::Key_Escape)), Id::CloseRawDataWindows},
      {"PageUp", K(Qt::Key_PageUp), Id::MarkerLeftEnd},
      {"PageDown", K(Qt::Key_PageDown), Id::MarkerRightEnd},
      {"Left", K(Qt::Key_Left), Id::MarkerLeft},
      {"Shift+Right draws the line too", K(Qt::Key_Right, S), Id::MarkerRight},
      {"Left in the offset field", OffsetFocused(K(Qt::Key_Left)), Id::None},
      {"Right in the offset field", OffsetFocused(K(Qt::Key_Right)), Id::None},
      {"Up", K(Qt::Key_Up), Id::MarkerRight50},
      {"Down", K(Qt::Key_Down), Id::MarkerLeft50},
      {"Home", K(Qt::Key_Home), Id::Unzoom},
      {"K", K(Qt::Key_K, 0, "k"), Id::TogglePointLabels},
      {"numpad *", K(Qt::Key_Asterisk, KP, "*"), Id::PagesClear},
      {"numpad +", K(Qt::Key_Plus, KP, "+"), Id::PagesUp},
      {"numpad -", K(Qt::Key_Minus, KP, "-"), Id::PagesDown},
      {"numpad * on a year chart", Tab(K(Qt::Key_Asterisk, KP, "*"), 2), Id::YearPeriodAll},
      {"numpad + on a year chart", Tab(K(Qt::Key_Plus, KP, "+"), 1), Id::YearPeriodLonger},
      {"numpad - on a year chart", Tab(K(Qt::Key_Minus, KP, "-"), 3), Id::YearPeriodShorter},
      {"F4", K(Qt::Key_F4), Id::ToggleSurfaceLegend},
      {"F7", K(Qt::Key_F7), Id::SaveConcateFile},
      {"NumLock", K(Qt::Key_NumLock), Id::ToggleSection},
      {"main +", K(Qt::Key_Plus, 0, "+"), Id::ToggleShrinkingToolbar},
      {"dead ^", K(Qt::Key_Dead_Circumflex), Id::XAxisStepOne},
      {"^", K(Qt::Key_AsciiCircum, 0, "^"), Id::XAxisStepOne},
      {"backslash", K(Qt::Key_Backslash, 0, "\\"), Id::XAxisStepOne},
      {"%", K(Qt::Key_Percent, S, "%"), Id::TogglePercentMarkers},
      {"c", K(Qt::Key_C, 0, "c"), Id::ClipboardViewer},
      {"C", K(Qt::Key_C, S, "C"), Id::ClipboardViewer},
      {"D outside overlay", K(Qt::Key_D, 0, "d"), Id::None},
      {"D in overlay", Overlay(K(Qt::Key_D, S, "D")), Id::ToggleLightOverlay},
      {"h", K(Qt::Key_H, 0, "h"), Id::ToggleZoneMode},
      {"L", K(Qt::Key_L, S, "L"), Id::ToggleOverlayLabels},
      {"m", K(Qt::Key_M, 0, "m"), Id::MarkerMiddle},
      {"q", K(Qt::Key_Q, 0, "q"), Id::ToggleAxis},
      {"ü", K(Qt::Key_Udiaeresis, 0, "\xC3\xBC"), Id::OverlayOff},
      {"Ü", K(Qt::Key_Udiaeresis, S, "\xC3\x9C"), Id::OverlayOff},
      {"<", K(Qt::Key_Less, 0, "<"), Id::FineStepsOn},
      {">", K(Qt::Key_Greater, S, ">"), Id::FineStepsOn},
      {"blank", K(Qt::Key_Space, 0, " "), Id::CoarseStepsOn},
      {"Ctrl+C is not the clipboard viewer", K(Qt::Key_C, C, "\x03"), Id::None},
      {"Alt+Q", K(Qt::Key_Q, A, "q"), Id::None},
      {"Shift alone", K(Qt::Key_Shift, S), Id::None},
      {"an unbound key", K(Qt::Key_X, 0, "x"), Id::None},
      {"animation PageUp", Animating(K(Qt::Key_PageUp)), Id::AnimationFaster10},
      {"animation PageDown", Animating(K(Qt::Key_PageDown)), Id::AnimationSlower10},
      {"animation Right", Animating(K(Qt::Key_Right)), Id::AnimationFaster1},
      {"animation Left", Animating(K(Qt::Key_Left)), Id::AnimationSlower1},
      {"animation Up", Animating(K(Qt::Key_Up)), Id::AnimationDefaultSpeed},
      {"animation Space", Animating(K(Qt::Key_Space, 0, " ")), Id::AnimationIgnore},
      {"animation Home", Animating(K(Qt::Key_Home)), Id::AnimationStop},
      {"animation Ctrl+Right", Animating(K(Qt::Key_Right, C)), Id::AnimationStop},
      {"animation: pressing Shift alone", Animating(K(Qt::Key_Shift, S)), Id::None},
  };
  // The row name is streamed into the failure message so a failing binding names itself.
  for (const Row& r : rows) EXPECT_EQ(KeyCommand(r.in), r.expected) << r.name;
}

TEST(KeyMap, AnimationFactorLimits) {
  struct Case {
    Id id;
    int factor;
    int expected;
  };
  // The third argument (7) is the default speed. Faster10 takes 90 to 100 and leaves 100 at 100,
  // but takes 99 to 109. Slower10 mirrors this at -100. Faster1 takes 99 to 100 and holds at 100.
  // DefaultSpeed returns 7 whatever the factor, and Stop leaves 55 unchanged.
  const Case cases[] = {
      {Id::AnimationFaster10, 90, 100}, {Id::AnimationFaster10, 100, 100}, {Id::AnimationFaster10, 99, 109},
      {Id::AnimationSlower10, -99, -109}, {Id::AnimationSlower10, -100, -100}, {Id::AnimationFaster1, 99, 100},
      {Id::AnimationFaster1, 100, 100},   {Id::AnimationSlower1, -99, -100},  {Id::AnimationSlower1, -100, -100},
      {Id::AnimationDefaultSpeed, 55, 7}, {Id::AnimationStop, 55, 55},
  };
  for (const Case& c : cases) {
    // The id is printed as its int value, since the enum has no stream operator here.
    EXPECT_EQ(AnimationFactorAfter(c.id, c.factor, 7), c.expected) << static_cast<int>(c.id) << " " << c.factor;
  }
  // Only speed steps count as speed keys; Ignore and Stop do not.
  EXPECT_TRUE(IsAnimationSpeedKey(Id::AnimationSlower1));
  EXPECT_FALSE(IsAnimationSpeedKey(Id::AnimationIgnore));
  EXPECT_FALSE(IsAnimationSpeedKey(Id::AnimationStop));
}

}  // namespace
}  // namespace alt
