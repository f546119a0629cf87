/*
 * Turns each mouse event into a list of commands by dispatching on the event kind, with keys
 * matched only as exact sets. Three flags remember which drag a left press started: measuring,
 * zooming or choosing months. Later moves then send updates only for that drag, and the next
 * release sends its end command. The last screen position is stored on every press and move, and
 * PanBy deltas are measured from it.
 */
#include "chart/gesture_machine.h"

namespace alt {
namespace {

bool measureKeys(const KeySet& k) { return k == kCtrl || k == kCtrlAlt; }
bool zoomKeys(const KeySet& k) { return k == kCtrlShift || k == kCtrlShiftAlt; }
bool balanceTab(int tab) { return tab >= 1 && tab <= 3; }

// Copies both the chart and the screen position; dx and dy stay 0.
GestureCommand at(GestureCommandKind kind, const MouseInput& in) {
  GestureCommand c{kind};
  c.x = in.x;
  c.y = in.y;
  c.screenX = in.screenX;
  c.screenY = in.screenY;
  return c;
}

}  // namespace

// Each call returns a new list, which is empty when the event means nothing in the current state.
std::vector<GestureCommand> GestureMachine::handle(const MouseInput& input, const GestureContext& context) {
  std::vector<GestureCommand> out;
  switch (input.kind) {
    case MouseEventKind::Press: press(input, context, out); break;
    case MouseEventKind::Move: move(input, context, out); break;
    case MouseEventKind::Release: release(input, out); break;
    case MouseEventKind::DoubleClick: doubleClick(input, context, out); break;
  }
  return out;
}

// Clears the drag flags without emitting any end command.
void GestureMachine::reset() {
  zoomDragging_ = false;
  measuring_ = false;
  monthChoosing_ = false;
}

void GestureMachine::press(const MouseInput& in, const GestureContext& ctx, std::vector<GestureCommand>& out) {
  lastScreenX_ = in.screenX;
  lastScreenY_ = in.screenY;
  // A right press while the left button is down is ignored; a right press with keys other than
  // none or Shift emits nothing.
  if (in.button == MouseButton::Right && !in.leftHeld) {
    if (in.keys == kNoKeys) out.push_back(at(GestureCommandKind::ContextMenu, in));
    if (in.keys == kShift) out.push_back(at(GestureCommandKind::ClearKmField, in));
    return;
  }
  // Pressing left while right is held starts nothing.
  if (in.button == MouseButton::Left && !in.rightHeld) leftPress(in, ctx, out);
}

void GestureMachine::leftPress(const MouseInput& in, const GestureContext& ctx, std::vector<GestureCommand>& out) {
  const KeySet& k = in.keys;
  const bool profileChart = ctx.tab == 0 && ctx.loaded;
  if (k == kNoKeys) {
    out.push_back(at(GestureCommandKind::PanStart, in));
  } else if (k == kAlt) {
    out.push_back(at(GestureCommandKind::MarkerFollow, in));
  } else if (k == kShift) {
    if (profileChart) out.push_back(at(GestureCommandKind::PointInfoShow, in));
    // At most one of these two fires, since they need different tabs.
    if (ctx.tab == 1 || ctx.tab == 3) out.push_back(at(GestureCommandKind::DayInfoShow, in));
  } else if (measureKeys(k)) {
    // A second Ctrl press during a measurement is ignored.
    if (profileChart && !measuring_) {
      measuring_ = true;
      out.push_back(at(GestureCommandKind::MeasureStart, in));
    }
  } else if (zoomKeys(k) && !zoomDragging_ && !monthChoosing_) {
    if (profileChart) {
      zoomDragging_ = true;
      out.push_back(at(GestureCommandKind::ZoomStart, in));
    } else if (balanceTab(ctx.tab)) {
      monthChoosing_ = true;
      out.push_back(at(GestureCommandKind::MonthStart, in));
    }
  }
}

void GestureMachine::move(const MouseInput& in, const GestureContext&, std::vector<GestureCommand>& out) {
  // Updated before the button test, so the first move after a press pans by the distance from the
  // press point.
  const int dx = in.screenX - lastScreenX_, dy = in.screenY - lastScreenY_;
  lastScreenX_ = in.screenX;
  lastScreenY_ = in.screenY;
  if (!in.leftHeld || in.rightHeld) return;
  const KeySet& k = in.keys;
  if (k == kNoKeys) {
    // A move with no change in screen position emits no PanBy.
    if (dx == 0 && dy == 0) return;
    GestureCommand c = at(GestureCommandKind::PanBy, in);
    c.dx = dx;
    c.dy = dy;
    out.push_back(c);
  } else if (k == kAlt) {
    out.push_back(at(GestureCommandKind::MarkerFollow, in));
  } else if (measureKeys(k) && measuring_) {
    out.push_back(at(GestureCommandKind::MeasureUpdate, in));
  } else if (zoomKeys(k) && zoomDragging_) {
    out.push_back(at(GestureCommandKind::ZoomUpdate, in));
  } else if (zoomKeys(k) && monthChoosing_) {
    out.push_back(at(GestureCommandKind::MonthUpdate, in));
  }
}

void GestureMachine::release(const MouseInput& in, std::vector<GestureCommand>& out) {
  // Any button release ends everything: ReleaseAll comes first, then the end commands in the order
  // measure, zoom, month.
  out.push_back(at(GestureCommandKind::ReleaseAll, in));
  if (measuring_) {
    measuring_ = false;
    out.push_back(at(GestureCommandKind::MeasureEnd, in));
  }
  if (zoomDragging_) {
    zoomDragging_ = false;
    out.push_back(at(GestureCommandKind::ZoomEnd, in));
  }
  if (monthChoosing_) {
    monthChoosing_ = false;
    out.push_back(at(GestureCommandKind::MonthEnd, in));
  }
}

void GestureMachine::doubleClick(const MouseInput& in, const GestureContext& ctx, std::vector<GestureCommand>& out) {
  if (in.button == MouseButton::Left && in.keys == kNoKeys && !in.rightHeld && ctx.tab == 0 && ctx.loaded) {
    out.push_back(at(GestureCommandKind::OpenEditor, in));
  }
}

}  // namespace alt
