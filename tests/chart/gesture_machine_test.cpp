/*
 * Tests for GestureMachine, which turns each mouse event and a GestureContext (tab number and
 * whether a profile is loaded) into a list of GestureCommands. A press chooses a gesture from the
 * button, the held keys and the context. Later moves emit update commands only while that
 * gesture's keys are held. A release gives ReleaseAll, followed by the end command of an open
 * measure, zoom or month drag. measuring() and zoomDragging() expose the open drag, and reset()
 * drops it.
 */
#include "chart/gesture_machine.h"

#include <gtest/gtest.h>

namespace alt {
namespace {

using K = GestureCommandKind;

// Screen and window coordinates are set equal, and only the pressed button is marked held, so the
// machine sees a single-button press unless a test sets the other flag.
MouseInput Press(MouseButton b, KeySet keys, int x = 100, int y = 200) {
  MouseInput in;
  in.kind = MouseEventKind::Press;
  in.button = b;
  in.x = in.screenX = x;
  in.y = in.screenY = y;
  in.leftHeld = b == MouseButton::Left;
  in.rightHeld = b == MouseButton::Right;
  in.keys = keys;
  return in;
}

// The left button is held by default; left = false models a move with no button down.
MouseInput Move(KeySet keys, int x, int y, bool left = true) {
  MouseInput in;
  in.kind = MouseEventKind::Move;
  in.x = in.screenX = x;
  in.y = in.screenY = y;
  in.leftHeld = left;
  in.keys = keys;
  return in;
}

// A left-button release at (150, 220), with no keys held unless a test passes some.
MouseInput Release(KeySet keys = kNoKeys, int x = 150, int y = 220) {
  MouseInput in;
  in.kind = MouseEventKind::Release;
  in.button = MouseButton::Left;
  in.x = in.screenX = x;
  in.y = in.screenY = y;
  in.keys = keys;
  return in;
}

// Keeps only the command kinds, so expectations compare whole sequences without coordinates.
std::vector<K> Kinds(const std::vector<GestureCommand>& commands) {
  std::vector<K> kinds;
  for (const auto& c : commands) kinds.push_back(c.kind);
  return kinds;
}

// Tab 0 with a profile loaded, the context in which the profile-chart gestures apply.
const GestureContext kProfile{0, true};

// Each row uses a fresh machine and one press, and the expected list is the whole output. Adding
// Alt to Ctrl or to Ctrl+Shift still measures or zooms, but Shift+Alt gives nothing. Shift shows
// the point balloon on the loaded profile and the day balloon on tabs 1 and 3. Ctrl+Shift starts a
// month selection on tab 2 and nothing on tab 0 without a profile.
TEST(GestureMachine, APressStartsTheGestureOfItsExactKeySet) {
  const struct {
    MouseButton button;
    KeySet keys;
    GestureContext context;
    std::vector<K> expected;
  } cases[] = {
      {MouseButton::Right, kNoKeys, {2, false}, {K::ContextMenu}},
      {MouseButton::Right, kShift, kProfile, {K::ClearKmField}},
      {MouseButton::Right, kCtrl, kProfile, {}},
      {MouseButton::Left, kNoKeys, {1, false}, {K::PanStart}},
      {MouseButton::Left, kAlt, {2, false}, {K::MarkerFollow}},
      {MouseButton::Left, kShift, kProfile, {K::PointInfoShow}},
      {MouseButton::Left, kShift, {0, false}, {}},  // no profile, no point
      {MouseButton::Left, kShift, {1, true}, {K::DayInfoShow}},
      {MouseButton::Left, kShift, {3, true}, {K::DayInfoShow}},
      {MouseButton::Left, kShift, {2, true}, {}},
      {MouseButton::Left, kCtrl, kProfile, {K::MeasureStart}},
      {MouseButton::Left, kCtrlAlt, kProfile, {K::MeasureStart}},
      {MouseButton::Left, kCtrl, {0, false}, {}},
      {MouseButton::Left, kCtrl, {1, true}, {}},
      {MouseButton::Left, kCtrlShift, kProfile, {K::ZoomStart}},
      {MouseButton::Left, kCtrlShiftAlt, kProfile, {K::ZoomStart}},
      {MouseButton::Left, kCtrlShift, {0, false}, {}},
      {MouseButton::Left, kCtrlShift, {2, false}, {K::MonthStart}},
      {MouseButton::Left, {true, false, true}, kProfile, {}},  // Shift+Alt is no gesture
  };
  // The message prints button, the three key flags and the tab, to name the failing row.
  for (const auto& c : cases) {
    GestureMachine m;
    EXPECT_EQ(Kinds(m.handle(Press(c.button, c.keys), c.context)), c.expected)
        << int(c.button) << c.keys.shift << c.keys.ctrl << c.keys.alt << " tab " << c.context.tab;
  }
}

// PanBy carries the movement since the previous event, not since the press: 100 → 90 gives dx −10,
// then 90 → 95 gives +5.
TEST(GestureMachine, APlainDragPansByThePointersMovement) {
  GestureMachine m;
  m.handle(Press(MouseButton::Left, kNoKeys, 100, 200), kProfile);
  const auto moved = m.handle(Move(kNoKeys, 90, 230), kProfile);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].kind, K::PanBy);
  EXPECT_EQ(moved[0].dx, -10);
  EXPECT_EQ(moved[0].dy, 30);
  EXPECT_EQ(m.handle(Move(kNoKeys, 95, 230), kProfile)[0].dx, 5);
  EXPECT_TRUE(m.handle(Move(kNoKeys, 99, 231, false), kProfile).empty());  // no button: no pan
  EXPECT_EQ(Kinds(m.handle(Release(), kProfile)), std::vector<K>{K::ReleaseAll});
}

// Updates go on under Ctrl or Ctrl+Alt. Ctrl+Shift yields nothing, but measuring goes on until the
// release.
TEST(GestureMachine, MeasuringFollowsOnlyWhileItsKeysAreHeldAndEndsOnRelease) {
  GestureMachine m;
  m.handle(Press(MouseButton::Left, kCtrl), kProfile);
  EXPECT_TRUE(m.measuring());
  EXPECT_EQ(Kinds(m.handle(Move(kCtrl, 120, 180), kProfile)), std::vector<K>{K::MeasureUpdate});
  EXPECT_EQ(Kinds(m.handle(Move(kCtrlAlt, 130, 180), kProfile)), std::vector<K>{K::MeasureUpdate});
  EXPECT_TRUE(m.handle(Move(kCtrlShift, 140, 180), kProfile).empty());  // other keys: nothing
  // A second press while measuring does not restart it.
  EXPECT_TRUE(m.handle(Press(MouseButton::Left, kCtrl), kProfile).empty());
  // The release position becomes MeasureEnd's x and y, second after ReleaseAll.
  const auto released = m.handle(Release(kNoKeys, 150, 170), kProfile);
  EXPECT_EQ(Kinds(released), (std::vector<K>{K::ReleaseAll, K::MeasureEnd}));
  EXPECT_EQ(released[1].x, 150);
  EXPECT_EQ(released[1].y, 170);
  EXPECT_FALSE(m.measuring());
}

// Ctrl+Shift starts a zoom rectangle on tab 0 and a month rectangle on tab 1. A move under plain
// Ctrl gives no update, yet the release still ends the zoom.
TEST(GestureMachine, ZoomAndMonthRectanglesRunUntilRelease) {
  GestureMachine m;
  m.handle(Press(MouseButton::Left, kCtrlShift), kProfile);
  EXPECT_TRUE(m.zoomDragging());
  EXPECT_EQ(Kinds(m.handle(Move(kCtrlShiftAlt, 300, 400), kProfile)), std::vector<K>{K::ZoomUpdate});
  EXPECT_TRUE(m.handle(Move(kCtrl, 310, 400), kProfile).empty());
  EXPECT_EQ(Kinds(m.handle(Release(), kProfile)), (std::vector<K>{K::ReleaseAll, K::ZoomEnd}));
  EXPECT_FALSE(m.zoomDragging());

  const GestureContext year{1, true};
  m.handle(Press(MouseButton::Left, kCtrlShift), year);
  EXPECT_EQ(Kinds(m.handle(Move(kCtrlShift, 300, 400), year)), std::vector<K>{K::MonthUpdate});
  EXPECT_EQ(Kinds(m.handle(Release(), year)), (std::vector<K>{K::ReleaseAll, K::MonthEnd}));
  // A month choice the window refused is forgotten.
  m.handle(Press(MouseButton::Left, kCtrlShift), year);
  // reset() drops the open month drag, so the next release reports ReleaseAll alone, without
  // MonthEnd.
  m.reset();
  EXPECT_EQ(Kinds(m.handle(Release(), year)), std::vector<K>{K::ReleaseAll});
}

// Each Alt move sends MarkerFollow at the pointer. A Shift press shows the balloon once, moves add
// nothing, and a release with Shift still held gives only ReleaseAll.
TEST(GestureMachine, AltDragMovesTheMarkerAndShiftPressHoldsTheBalloonUntilRelease) {
  GestureMachine m;
  m.handle(Press(MouseButton::Left, kAlt), kProfile);
  const auto moved = m.handle(Move(kAlt, 321, 123), kProfile);
  ASSERT_EQ(Kinds(moved), std::vector<K>{K::MarkerFollow});
  EXPECT_EQ(moved[0].x, 321);
  EXPECT_EQ(moved[0].y, 123);
  m.handle(Release(), kProfile);

  EXPECT_EQ(Kinds(m.handle(Press(MouseButton::Left, kShift), kProfile)), std::vector<K>{K::PointInfoShow});
  EXPECT_TRUE(m.handle(Move(kShift, 330, 120), kProfile).empty());
  EXPECT_EQ(Kinds(m.handle(Release(kShift), kProfile)), std::vector<K>{K::ReleaseAll});
}

// Only an unmodified double click on tab 0 with a profile loaded opens the editor. The command is
// compared whole: the click position sits in the first and last coordinate pairs, with zero
// movement between.
TEST(GestureMachine, ADoubleClickOpensTheEditorOnlyOnALoadedProfileChart) {
  const struct {
    KeySet keys;
    GestureContext context;
    bool opens;
  } cases[] = {
      {kNoKeys, kProfile, true}, {kShift, kProfile, false}, {kNoKeys, {0, false}, false}, {kNoKeys, {1, true}, false}};
  for (const auto& c : cases) {
    GestureMachine m;
    // The helper's press is relabelled as a double click, keeping its keys, button and position.
    MouseInput in = Press(MouseButton::Left, c.keys, 640, 100);
    in.kind = MouseEventKind::DoubleClick;
    const auto out = m.handle(in, c.context);
    EXPECT_EQ(out.size(), c.opens ? 1u : 0u);
    if (c.opens) EXPECT_EQ(out[0], (GestureCommand{K::OpenEditor, 640, 100, 0, 0, 640, 100}));
  }
}

// A press while the other button is already held starts nothing, whichever button is pressed.
TEST(GestureMachine, TheRightButtonHeldBesideTheLeftIsNoGesture) {
  GestureMachine m;
  MouseInput both = Press(MouseButton::Left, kCtrl);
  both.rightHeld = true;
  EXPECT_TRUE(m.handle(both, kProfile).empty());
  MouseInput right = Press(MouseButton::Right, kNoKeys);
  right.leftHeld = true;
  EXPECT_TRUE(m.handle(right, kProfile).empty());
}

}  // namespace
}  // namespace alt
