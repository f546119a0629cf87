#pragma once
// The mouse tools of the chart: turns the chart canvas's mouse and wheel events into gestures
// (GestureMachine), works out positions and texts from the chart as last drawn (ChartHitTest),
// paints the shapes through the ChartView and tells the main window what to do through
// callbacks. The main window creates one beside its ChartView and fills the callbacks it
// supports; an empty callback is simply not called.
#include <QObject>
#include <QPoint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "analysis/climb_stretch.h"
#include "analysis/ui/climb_power_dialog.h"
#include "chart/chart_measure.h"
#include "chart/chart_overlay.h"
#include "chart/gesture_machine.h"
#include "chart/point_info.h"
#include "chart/wheel_rules.h"
#include "chart/chart_view_state.h"
#include "shell/view_commands.h"

namespace alt {

class ChartView;
struct Workspace;

struct ChartMouseCallbacks {
  // The km/hm field of the status bar ("" empties it).
  std::function<void(const std::string&)> kmField;
  // The mode field; none: its normal text.
  std::function<void(const std::optional<std::string>&)> modeField;
  // The chart's context menu at a global position, after its three entries were set.
  std::function<void(const QPoint& globalPos, const ContextMenuCaptions& captions)> contextMenu;
  // A zoom rectangle was released on the profile chart: ViewCommands::applyZoom.
  std::function<void(const ZoomRequest& request)> zoom;
  // A setting the chart shows changed (`DW`, `Colors`, `FRP`, percent markers): redraw.
  std::function<void()> rebuild;
  // Double click: the coordinate editor at a point.
  std::function<void(const EditorTarget& target)> openEditor;
  // The wheel changed the stretch by `delta`; with `rebuildNow` redraw at once, else when the
  // pointer leaves the stretch box.
  std::function<void(double delta, bool rebuildNow)> stretchStep;
  // The wheel over the overlay offset field: +1 adds the step, −1 subtracts it.
  std::function<void(int direction)> overlayStep;
  // Balance tabs: the year (+1 next, −1 previous) or, with Ctrl, the comparison year.
  std::function<void(int step, bool comparisonYear)> balanceYear;
  // Balance tabs: the month column under a pixel (0 = first month shown), none outside.
  std::function<std::optional<int>(int x, int y)> monthAt;
  // Balance tabs: the months from..to (either order) become the range shown.
  std::function<void(int fromMonth, int toMonth)> monthRange;
  // Balance tabs: the diary day under x, none outside the days or without a year file.
  std::function<std::optional<DayInfoEntry>(int tab, int x)> dayAt;
  // The climbing-power window over a measured stretch; by default ShowClimbPower.
  std::function<ClimbPowerOutcome(const ClimbStretch& stretch, bool timeMode)> climbPower;
  // A percent marker was added or the list emptied: reread MarkerCount for the list commands.
  std::function<void()> percentMarkersChanged;
  // The assistant balloon.
  std::function<void(const std::string& text)> balloon;
  // The wheel's click sound over the stretch box and the overlay field.
  std::function<void()> clickSound;
};

class ChartMouseController : public QObject {
  Q_OBJECT
 public:
  // `viewState` is the main window's view state, read at every gesture.
  ChartMouseController(ChartView* chart, Workspace& workspace, const ChartViewState& viewState,
                       ChartMouseCallbacks callbacks, QObject* parent = nullptr);
  ~ChartMouseController() override;

  ChartMouseCallbacks& callbacks() { return callbacks_; }

  // The tab shown: 0 profile chart, 1..3 balance charts.
  void setTab(int tab) { tab_ = tab; }
  int tab() const { return tab_; }

  // The cursor marker moved by a key of the main window or by the coordinate editor's track.
  void moveCursorMarker(int x, MarkerLine line, int pointerY = -1);
  // Loading, zooming, unzooming and switching the axis remove the marker.
  void removeCursorMarker();
  int cursorMarkerX() const;

  // A wheel event from the chart or from the stretch box or overlay field of the main window;
  // false when no wheel rule applies (the chart then scrolls as usual).
  bool wheel(int angleDeltaY, KeySet keys, bool overStretchBox, bool overOverlayField);

  // The gesture machine, for tests.
  const GestureMachine& gestures() const { return machine_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const ChartHitTest* hitTest();
  void chartChanged();
  bool loaded() const;
  void run(const GestureCommand& command);
  void runPointer(const GestureCommand& command);
  void runMeasure(const GestureCommand& command);
  void runZoom(const GestureCommand& command);
  void runMonths(const GestureCommand& command);
  void finishMeasure(const GestureCommand& command);
  void applyPercentMarker(const ClimbStretch& stretch, int releaseY, const ClimbPowerOutcome& outcome);
  void showPointInfo(const GestureCommand& command);
  void showDayInfo(const GestureCommand& command);
  void followMarker(const GestureCommand& command);
  void openEditor(const GestureCommand& command);
  void applyWheel(WheelRule rule, bool forward, bool shiftHeld);
  void setShapes(const OverlayShapes& shapes);
  void say(const std::string& kmText);

  ChartView* chart_;
  Workspace& ws_;
  const ChartViewState& view_;
  ChartMouseCallbacks callbacks_;
  GestureMachine machine_;
  std::unique_ptr<ChartHitTest> hit_;
  ChartLayout layout_;
  int tab_ = 0;
  int wheelRest_ = 0;
  MeasureStart measureStart_;
  MeasureReading measureNow_;
  double zoomPress_ = 0;
  int zoomPressY_ = 0;
  std::optional<int> monthPress_;
};

}  // namespace alt
