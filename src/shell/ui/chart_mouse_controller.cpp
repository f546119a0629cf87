/*
 * Watches the chart canvas as an event filter. Wheel events go straight to the wheel rules.
 * Presses, moves, releases and double clicks become MouseInput for the gesture machine, and run
 * carries out each command the machine returns. Positions are resolved through a ChartHitTest that
 * is built on first use from the workspace options, the profile figures and the view state, and
 * dropped whenever the ChartView reports a new picture. Everything visible goes through the
 * ChartView's overlay and balloon or through the optional callbacks. Gesture state (measure start,
 * zoom press, month press) waits in members between a Start command and its End.
 */
#include "shell/ui/chart_mouse_controller.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QWheelEvent>

#include "chart/chart_layout.h"
#include "chart/chart_zoom_pick.h"
#include "model/workspace.h"
#include "shell/ui/chart_view.h"

namespace alt {
namespace {

KeySet keysOf(Qt::KeyboardModifiers m) {
  return KeySet{m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier), m.testFlag(Qt::AltModifier)};
}

MouseButton buttonOf(Qt::MouseButton b) {
  if (b == Qt::LeftButton) return MouseButton::Left;
  if (b == Qt::RightButton) return MouseButton::Right;
  return MouseButton::None;
}

// Returns none for every other event type, and eventFilter then lets that event pass. `button` is
// the button that changed; the held flags give the buttons down at the event.
std::optional<MouseInput> inputOf(const QEvent* event) {
  MouseInput in;
  switch (event->type()) {
    case QEvent::MouseButtonPress: in.kind = MouseEventKind::Press; break;
    case QEvent::MouseButtonRelease: in.kind = MouseEventKind::Release; break;
    case QEvent::MouseMove: in.kind = MouseEventKind::Move; break;
    case QEvent::MouseButtonDblClick: in.kind = MouseEventKind::DoubleClick; break;
    default: return std::nullopt;
  }
  const auto* e = static_cast<const QMouseEvent*>(event);
  const QPoint local = e->position().toPoint(), global = e->globalPosition().toPoint();
  in.x = local.x();
  in.y = local.y();
  in.screenX = global.x();
  in.screenY = global.y();
  in.button = buttonOf(e->button());
  in.leftHeld = e->buttons().testFlag(Qt::LeftButton);
  in.rightHeld = e->buttons().testFlag(Qt::RightButton);
  in.keys = keysOf(e->modifiers());
  return in;
}

QStringList linesOf(const std::vector<std::string>& lines) {
  QStringList out;
  for (const std::string& l : lines) out << QString::fromStdString(l);
  return out;
}

// Chooses between the context menu's caption sets: true when the clipboard holds URLs.
bool clipboardHasFiles() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasUrls();
}

}  // namespace

ChartMouseController::ChartMouseController(ChartView* chart, Workspace& workspace, const ChartViewState& viewState,
                                           ChartMouseCallbacks callbacks, QObject* parent)
    : QObject(parent), chart_(chart), ws_(workspace), view_(viewState), callbacks_(std::move(callbacks)) {
  // The filter sits on the canvas, which setPicture sizes to the picture, so event positions are
  // picture pixels.
  chart_->canvas()->installEventFilter(this);
  connect(chart_, &ChartView::pictureChanged, this, &ChartMouseController::chartChanged);
}

ChartMouseController::~ChartMouseController() = default;

bool ChartMouseController::loaded() const { return ws_.options.Loaded; }

void ChartMouseController::chartChanged() {
  // The positions under the pointer belong to the chart as last drawn.
  hit_.reset();
  // Rebuilt at once only with a profile loaded; otherwise it is built on the next hitTest call.
  if (loaded()) hitTest();
}

const ChartHitTest* ChartMouseController::hitTest() {
  if (!hit_) {
    // The layout is kept as a member beside the hit test built from it. runZoom reads its H and M
    // through the hit test.
    layout_ = computeLayout(ws_.options, FiguresFor(ws_.profile, view_), view_);
    hit_ = std::make_unique<ChartHitTest>(layout_, ws_.profile);
  }
  return hit_.get();
}

bool ChartMouseController::eventFilter(QObject* watched, QEvent* event) {
  // Events of any other object pass through untouched.
  if (watched != chart_->canvas()) return false;
  if (event->type() == QEvent::Wheel) {
    const auto* w = static_cast<QWheelEvent*>(event);
    // A wheel on the canvas is never over the stretch box or the overlay field. When no rule
    // applies, false lets the scroll area scroll.
    return wheel(w->angleDelta().y(), keysOf(w->modifiers()), false, false);
  }
  const std::optional<MouseInput> input = inputOf(event);
  if (!input) return false;
  const GestureContext context{tab_, loaded()};
  // Every mouse event on the canvas is consumed, even when the machine returns no command.
  for (const GestureCommand& c : machine_.handle(*input, context)) run(c);
  return true;
}

void ChartMouseController::say(const std::string& kmText) {
  if (callbacks_.kmField) callbacks_.kmField(kmText);
}

void ChartMouseController::setShapes(const OverlayShapes& shapes) { chart_->setOverlay(shapes); }

void ChartMouseController::run(const GestureCommand& c) {
  using K = GestureCommandKind;
  QWidget* canvas = chart_->canvas();
  switch (c.kind) {
    case K::ContextMenu:
      if (callbacks_.contextMenu) {
        // The captions depend on the time axis, the tab and whether the clipboard holds files.
        callbacks_.contextMenu(QPoint(c.screenX, c.screenY),
                               ContextMenuCaptionsFor(view_.zoom.timeAxis, tab_, clipboardHasFiles()));
      }
      break;
    case K::ClearKmField: say(""); break;
    case K::PanStart: canvas->setCursor(Qt::ClosedHandCursor); break;
    case K::PanBy: chart_->panBy(c.dx, c.dy); break;
    case K::MarkerFollow:
      // The pointer is hidden while the marker follows it.
      canvas->setCursor(Qt::BlankCursor);
      followMarker(c);
      break;
    case K::PointInfoShow: showPointInfo(c); break;
    case K::DayInfoShow: showDayInfo(c); break;
    case K::MeasureStart:
    case K::MeasureUpdate:
    case K::MeasureEnd: runMeasure(c); break;
    case K::ZoomStart:
    case K::ZoomUpdate:
    case K::ZoomEnd: runZoom(c); break;
    case K::MonthStart:
    case K::MonthUpdate:
    case K::MonthEnd: runMonths(c); break;
    case K::OpenEditor: openEditor(c); break;
    case K::ReleaseAll:
      canvas->unsetCursor();
      chart_->hideBalloon();
      break;
  }
}

void ChartMouseController::followMarker(const GestureCommand& c) {
  // On balance tabs the crosshair has y −1, leaving only its x. The status text names the diary
  // day under x, if there is one.
  if (tab_ != 0) {
    OverlayShapes shapes = chart_->overlay();
    shapes.crosshair = QPoint(c.x, -1);
    setShapes(shapes);
    if (!callbacks_.dayAt) return;
    if (const auto day = callbacks_.dayAt(tab_, c.x)) say(BalanceMarkerText(day->day, day->month, day->year));
    return;
  }
  // The profile tab snaps the marker through the hit test, following the pointer's y.
  moveCursorMarker(c.x, MarkerLine::Pointer, c.y);
}

void ChartMouseController::moveCursorMarker(int x, MarkerLine line, int pointerY) {
  // Without a loaded profile nothing moves: no shapes, no status text.
  if (!loaded()) return;
  const CursorMarker m = CursorMarkerAt(*hitTest(), x, pointerY, line, ws_.options.ZTyp);
  OverlayShapes shapes = chart_->overlay();
  shapes.crosshair = QPoint(m.x, m.y);
  setShapes(shapes);
  say(m.kmField);
  if (callbacks_.modeField) callbacks_.modeField(m.modeField);
}

void ChartMouseController::removeCursorMarker() {
  OverlayShapes shapes = chart_->overlay();
  shapes.crosshair = QPoint(-1, -1);
  setShapes(shapes);
}

// The crosshair's x; −1 after removeCursorMarker or the end of a zoom.
int ChartMouseController::cursorMarkerX() const { return chart_->overlay().crosshair.x(); }

void ChartMouseController::showPointInfo(const GestureCommand& c) {
  const PointInfo info = PointInfoAt(*hitTest(), c.x, c.y);
  say(info.kmField);
  chart_->showBalloon(QPoint(c.screenX, c.screenY), linesOf(info.lines));
}

void ChartMouseController::showDayInfo(const GestureCommand& c) {
  const int width = chart_->picture().width();
  // Only x within kPlotLeft of both picture edges counts. Without a dayAt callback no balloon
  // appears.
  if (c.x < kPlotLeft || c.x > width - kPlotLeft || !callbacks_.dayAt) return;
  const auto day = callbacks_.dayAt(tab_, c.x);
  if (!day) return;
  const std::vector<std::string> lines = DayInfoLines(*day, tab_);
  // An empty line list shows no balloon.
  if (!lines.empty()) chart_->showBalloon(QPoint(c.screenX, c.screenY), linesOf(lines));
}

void ChartMouseController::runMeasure(const GestureCommand& c) {
  const ChartHitTest& hit = *hitTest();
  OverlayShapes shapes = chart_->overlay();
  if (c.kind == GestureCommandKind::MeasureStart) {
    // The start is fixed from the hit test once. Each update measures against it, and measureNow_
    // keeps the latest reading for the End command.
    measureStart_ = MeasureStartAt(hit, c.x, c.y);
    measureNow_ = MeasureAt(hit, measureStart_, c.x, c.y);
    shapes.measureTriangle = true;
    shapes.measureFrom = shapes.measureTo = QPoint(c.x, c.y);
    setShapes(shapes);
    chart_->canvas()->setCursor(Qt::CrossCursor);
    return;
  }
  if (c.kind == GestureCommandKind::MeasureUpdate) {
    measureNow_ = MeasureAt(hit, measureStart_, c.x, c.y);
    shapes.measureTo = QPoint(c.x, c.y);
    setShapes(shapes);
    say(measureNow_.kmField);
    return;
  }
  finishMeasure(c);
}

void ChartMouseController::finishMeasure(const GestureCommand&) {
  OverlayShapes shapes = chart_->overlay();
  // The triangle is hidden in every case. When the dialog is not allowed, nothing else happens,
  // and the km field keeps its last measure text.
  shapes.measureTriangle = false;
  if (!MeasureDialogAllowed(ws_.profile)) {
    setShapes(shapes);
    return;
  }
  // Copied now: the window below is modal, and the chart may be redrawn while it is open.
  const ClimbStretch stretch = MeasuredStretch(*hitTest(), measureStart_, measureNow_);
  const int releaseY = measureNow_.y;
  const bool timeMode = view_.zoom.timeAxis;
  // A climbPower callback replaces the default window entirely.
  const ClimbPowerOutcome outcome =
      callbacks_.climbPower ? callbacks_.climbPower(stretch, timeMode)
                            : ShowClimbPower(ws_.profile, ws_.options, &ws_.users, stretch, timeMode, chart_->window());
  setShapes(shapes);
  say("");
  // A marker is placed only when the window asks for it. Emptying the list always notifies and
  // redraws.
  if (outcome.setMarker) applyPercentMarker(stretch, releaseY, outcome);
  if (outcome.markersCleared) {
    if (callbacks_.percentMarkersChanged) callbacks_.percentMarkersChanged();
    if (callbacks_.rebuild) callbacks_.rebuild();
  }
}

void ChartMouseController::applyPercentMarker(const ClimbStretch& stretch, int releaseY,
                                              const ClimbPowerOutcome& outcome) {
  // Placed from the measure start's y and the release y, and refused in a reversed view.
  const PercentMarkerPlace place =
      PercentMarkerFor(*hitTest(), stretch, measureStart_.y, releaseY, outcome.markerText, view_.reversed);
  // Only the reversed-view refusal is told to the user; every other refusal is silent.
  if (place.refusal == MarkerRefusal::Reversed) {
    if (callbacks_.balloon) callbacks_.balloon(kReversedMarkerText);
    return;
  }
  if (place.refusal != MarkerRefusal::None) return;
  // A refused add leaves the Changed flag and the marker list callbacks alone.
  if (!AddPercentMarker(ws_.profile, place.position, place.height, place.text)) return;
  ws_.options.Changed = true;
  if (callbacks_.percentMarkersChanged) callbacks_.percentMarkersChanged();
  // The label is part of the chart: shown markers are drawn with it.
  if (ws_.options.PROZ != 0 && callbacks_.rebuild) callbacks_.rebuild();
}

void ChartMouseController::runZoom(const GestureCommand& c) {
  const ChartHitTest& hit = *hitTest();
  OverlayShapes shapes = chart_->overlay();
  if (c.kind == GestureCommandKind::ZoomStart) {
    // A profile position rather than a pixel, so the live km text and the request both work in
    // chart units.
    zoomPress_ = hit.positionAtX(c.x);
    zoomPressY_ = c.y;
    shapes.zoomRectangle = true;
    shapes.zoomFrom = shapes.zoomTo = QPoint(c.x, c.y);
    setShapes(shapes);
    return;
  }
  if (c.kind == GestureCommandKind::ZoomUpdate) {
    shapes.zoomTo = QPoint(c.x, c.y);
    setShapes(shapes);
    say(ZoomWindowAt(hit, zoomPress_, hit.positionAtX(c.x), view_.sectionMode).kmField);
    return;
  }
  // Ending hides both the rectangle and the crosshair before the zoom callback redraws.
  shapes.zoomRectangle = false;
  shapes.crosshair = QPoint(-1, -1);
  setShapes(shapes);
  ZoomRequest request;
  request.pressPosition = zoomPress_;
  request.releasePosition = hit.positionAtX(c.x);
  request.pressY = zoomPressY_;
  request.releaseY = c.y;
  request.chartHeight = hit.layout().H;
  request.bottomMargin = hit.layout().M;
  // Taken from the current figures, not from the layout the hit test was built on.
  request.highestDrawnAltitude = FiguresFor(ws_.profile, view_).highestAltitude;
  if (callbacks_.zoom) callbacks_.zoom(request);
}

void ChartMouseController::runMonths(const GestureCommand& c) {
  OverlayShapes shapes = chart_->overlay();
  if (c.kind == GestureCommandKind::MonthStart) {
    monthPress_ = callbacks_.monthAt ? callbacks_.monthAt(c.x, c.y) : std::nullopt;
    // Outside any month column, or with no monthAt callback, the gesture machine is reset and
    // nothing is drawn.
    if (!monthPress_) {
      machine_.reset();
      return;
    }
    shapes.zoomRectangle = true;
    shapes.zoomFrom = shapes.zoomTo = QPoint(c.x, c.y);
    setShapes(shapes);
    return;
  }
  if (c.kind == GestureCommandKind::MonthUpdate) {
    shapes.zoomTo = QPoint(c.x, c.y);
    setShapes(shapes);
    return;
  }
  shapes.zoomRectangle = false;
  setShapes(shapes);
  const std::optional<int> to = callbacks_.monthAt ? callbacks_.monthAt(c.x, c.y) : std::nullopt;
  // The range changes only when both the press and the release fell on a month. The press is
  // cleared on every end.
  if (monthPress_ && to && callbacks_.monthRange) callbacks_.monthRange(*monthPress_, *to);
  monthPress_.reset();
}

void ChartMouseController::openEditor(const GestureCommand& c) {
  if (callbacks_.openEditor) callbacks_.openEditor(hitTest()->editorTargetAt(c.x));
}

bool ChartMouseController::wheel(int angleDeltaY, KeySet keys, bool overStretchBox, bool overOverlayField) {
  WheelSituation s;
  s.tab = tab_;
  s.keys = keys;
  s.loaded = loaded();
  s.overStretchBox = overStretchBox;
  s.overOverlayField = overOverlayField;
  s.threeD = view_.kind == ChartKind::ThreeD;
  const WheelRule rule = WheelRuleFor(s);
  if (rule == WheelRule::None) return false;
  // WheelNotches also gets wheelRest_. Each notch applies the rule once in the direction of its
  // sign: −2 gives two backward steps.
  const int notches = WheelNotches(angleDeltaY, wheelRest_);
  for (int n = 0; n < std::abs(notches); ++n) applyWheel(rule, notches > 0, keys.shift);
  return true;
}

void ChartMouseController::applyWheel(WheelRule rule, bool forward, bool shiftHeld) {
  TOptions& o = ws_.options;
  auto rebuild = [this] {
    if (callbacks_.rebuild) callbacks_.rebuild();
  };
  auto click = [this] {
    if (callbacks_.clickSound) callbacks_.clickSound();
  };
  // Rules that edit the options break out of the switch to the rebuild at the end. Rules that
  // return early leave any redraw to their callback or to shiftHeld.
  switch (rule) {
    case WheelRule::None: return;
    case WheelRule::BalanceYear:
    case WheelRule::ComparisonYear:
      if (callbacks_.balanceYear) callbacks_.balanceYear(YearStep(forward), rule == WheelRule::ComparisonYear);
      return;
    case WheelRule::LabelAngle: o.DW = StepLabelAngle(o.DW, forward); break;
    case WheelRule::BackgroundColour:
      o.Colors[kBackgroundSlot] = StepWrapped(o.Colors[kBackgroundSlot], forward, kMaxBackgroundColour);
      break;
    case WheelRule::ProfileFill:
      o.Colors[kProfileFillSlot] = StepWrapped(o.Colors[kProfileFillSlot], forward, kMaxProfileFill);
      break;
    case WheelRule::ThreeDFill: o.FRP = StepWrapped(o.FRP, forward, kMaxThreeDFill); break;
    case WheelRule::Stretch:
      click();
      if (callbacks_.stretchStep) {
        // With a callback, the shift key decides whether it redraws now. Without one, the stretch
        // is stepped in the options and redrawn only with shift.
        callbacks_.stretchStep(forward ? kWheelStretchStep : -kWheelStretchStep, shiftHeld);
      } else {
        o.SF = StepStretch(o.SF, forward);
        if (shiftHeld) rebuild();
      }
      return;
    case WheelRule::OverlayOffset:
      click();
      if (callbacks_.overlayStep) callbacks_.overlayStep(OverlayDirection(forward));
      return;
  }
  rebuild();
}

}  // namespace alt
