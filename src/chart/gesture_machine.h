#pragma once
// Which chart gesture a mouse event belongs to. Press, move, release and double click come in
// with the pointer, the buttons and the keys held; commands come out for the window to carry
// out. The machine knows nothing of pixels' meaning and needs no widget, so the whole table of
// gestures can be driven by tests.
#include <vector>

#include "chart/mouse_keys.h"

namespace alt {

enum class MouseEventKind { Press, Move, Release, DoubleClick };
enum class MouseButton { None, Left, Right };

struct MouseInput {
  MouseEventKind kind = MouseEventKind::Move;
  int x = 0, y = 0;              // chart image pixels
  int screenX = 0, screenY = 0;  // global pixels: panning moves the image under the pointer
  MouseButton button = MouseButton::None;  // the button that changed (press, release, double click)
  bool leftHeld = false;         // buttons down after the event
  bool rightHeld = false;
  KeySet keys;
};

// What the window shows at the moment of the event.
struct GestureContext {
  int tab = 0;  // 0 profile chart, 1 year, 2 comparison, 3 day details
  bool loaded = false;
};

enum class GestureCommandKind {
  ContextMenu,    // right button
  ClearKmField,   // Shift + right button
  PanStart,       // grab cursor
  PanBy,          // scroll by dx, dy (screen pixels the pointer moved)
  MarkerFollow,   // the cursor marker to the pointer; the mouse cursor hidden
  PointInfoShow,  // Shift + left press on tab 0
  DayInfoShow,    // Shift + left press on tab 1 or 3
  MeasureStart,
  MeasureUpdate,
  MeasureEnd,
  ZoomStart,
  ZoomUpdate,
  ZoomEnd,
  MonthStart,     // the zoom rectangle on the balance tabs chooses months
  MonthUpdate,
  MonthEnd,
  OpenEditor,     // left double click on tab 0
  ReleaseAll,     // any release: normal cursor back, balloon removed
};

struct GestureCommand {
  GestureCommandKind kind;
  int x = 0, y = 0;            // the pointer (chart pixels)
  int dx = 0, dy = 0;          // PanBy
  int screenX = 0, screenY = 0;
  bool operator==(const GestureCommand&) const = default;
};

class GestureMachine {
 public:
  std::vector<GestureCommand> handle(const MouseInput& input, const GestureContext& context);

  bool zoomDragging() const { return zoomDragging_; }
  bool measuring() const { return measuring_; }
  bool monthChoosing() const { return monthChoosing_; }
  // A gesture that the window ends itself (e.g. the profile was replaced meanwhile).
  void reset();

 private:
  void press(const MouseInput& in, const GestureContext& ctx, std::vector<GestureCommand>& out);
  void leftPress(const MouseInput& in, const GestureContext& ctx, std::vector<GestureCommand>& out);
  void move(const MouseInput& in, const GestureContext& ctx, std::vector<GestureCommand>& out);
  void release(const MouseInput& in, std::vector<GestureCommand>& out);
  void doubleClick(const MouseInput& in, const GestureContext& ctx, std::vector<GestureCommand>& out);

  bool zoomDragging_ = false;
  bool measuring_ = false;
  bool monthChoosing_ = false;
  int lastScreenX_ = 0, lastScreenY_ = 0;
};

}  // namespace alt
