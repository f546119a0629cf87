/*
 * Exercises ChartView and ChartMouseController together on a rendered 20 km ramp tour. Each test
 * sends synthetic Qt mouse or wheel events to the chart's canvas, or calls the controller
 * directly, and checks the overlay, the cached picture, the cursor shape and the callbacks fired.
 * SetUp renders the picture once with RenderChart, then wires every ChartMouseCallbacks member to
 * a recorder field, so tests can read which texts, zooms, editor targets, menus, climb stretches
 * and balloons came out. Drags are expected to leave the cached picture bit-identical, because
 * crosshair, rectangles and triangles are painted over it from the overlay.
 */
#include "shell/ui/chart_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

#include "../../chart/mouse_fixtures.h"
#include "chart/chart_renderer.h"
#include "model/workspace.h"
#include "platform/number_format.h"
#include "shell/ui/chart_mouse_controller.h"

namespace alt {
namespace {

// The mouse tools' 20 km ramp tour, drawn 1100 × 600 so that x = 50 + 50 × km and
// y = 560 − metres ÷ 2.
void FillRampTour(Workspace& ws) {
  ws.profile = *testing::RampTour();
  ws.options = testing::MouseOptions();
}

// Rounds to the nearest pixel, e.g. XOfKm(3.4) = 220, XOfKm(7.8) = 440 and XOfKm(12.6) = 680.
int XOfKm(double km) { return static_cast<int>(std::lround(50 + 50 * km)); }

class ChartViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FillRampTour(ws);
    // endKm 20 shows the whole tour. A start of 10 × 3600 s puts the tour start at 10:00:00, which
    // the mode text at about 6 km reads as 10:10:00.
    view.zoom.endKm = 20;
    view.zoom.tourStartSeconds = 10 * 3600;
    // The widget is smaller than the 1100 × 600 picture, so scroll bars appear; the pan test
    // relies on the horizontal maximum exceeding 100.
    chart.resize(700, 500);
    chart.show();
    chart.setPicture(RenderChart(ChartRequest(ws.profile, ws.options, view)).image);
    ASSERT_EQ(chart.picture().size(), QSize(1100, 600));
    ChartMouseCallbacks cb;
    cb.kmField = [this](const std::string& t) { kmTexts.push_back(t); };
    cb.modeField = [this](const std::optional<std::string>& t) { modeText = t; };
    cb.zoom = [this](const ZoomRequest& r) { zooms.push_back(r); };
    cb.rebuild = [this] { ++rebuilds; };
    cb.openEditor = [this](const EditorTarget& t) { editors.push_back(t); };
    cb.contextMenu = [this](const QPoint&, const ContextMenuCaptions& c) { menus.push_back(c); };
    // Returns whatever powerOutcome holds at release time, so tests set it before releasing to
    // decide whether a percent marker is written.
    cb.climbPower = [this](const ClimbStretch& s, bool) {
      stretches.push_back(s);
      return powerOutcome;
    };
    cb.percentMarkersChanged = [this] { ++markerChanges; };
    cb.balloon = [this](const std::string& t) { balloons.push_back(t); };
    // The controller is built after the picture is set, with all callbacks already filled in.
    mouse = std::make_unique<ChartMouseController>(&chart, ws, view, cb);
    QApplication::processEvents();
  }

  void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
            Qt::KeyboardModifiers keys) {
    QWidget* canvas = chart.canvas();
    // The global position is derived from the local one through the canvas, so both agree unless a
    // test builds the event itself.
    QMouseEvent event(type, QPointF(at), QPointF(canvas->mapToGlobal(at)), button, held, keys);
    QApplication::sendEvent(canvas, &event);
  }
  void press(QPoint at, Qt::KeyboardModifiers keys, Qt::MouseButton b = Qt::LeftButton) {
    send(QEvent::MouseButtonPress, at, b, b, keys);
  }
  // Every move reports the left button as held, so moves always count as drags.
  void move(QPoint at, Qt::KeyboardModifiers keys) { send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, keys); }
  void release(QPoint at, Qt::KeyboardModifiers keys) {
    send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, keys);
  }
  // Returns whether the canvas accepted the wheel event, which tells a handled setting step apart
  // from an ignored one.
  bool wheel(int delta, Qt::KeyboardModifiers keys) {
    QWheelEvent event(QPointF(300, 300), QPointF(300, 300), QPoint(), QPoint(0, delta), Qt::NoButton, keys,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(chart.canvas(), &event);
    return event.isAccepted();
  }

  Workspace ws;
  ChartViewState view;
  ChartView chart;
  std::unique_ptr<ChartMouseController> mouse;
  std::vector<std::string> kmTexts;
  std::optional<std::string> modeText;
  std::vector<ZoomRequest> zooms;
  std::vector<EditorTarget> editors;
  std::vector<ContextMenuCaptions> menus;
  std::vector<ClimbStretch> stretches;
  std::vector<std::string> balloons;
  ClimbPowerOutcome powerOutcome;
  int rebuilds = 0;
  int markerChanges = 0;
};

TEST_F(ChartViewTest, AHundredAltDragMovesLeaveTheCachedChartBitIdentical) {
  const QImage before = chart.picture().copy();
  // The background is sampled at x = 349, the column where the last drag move puts the crosshair.
  const QColor backgroundAt = before.pixelColor(349, 10);
  ASSERT_NE(backgroundAt, kOverlayColour);

  press({150, 300}, Qt::AltModifier);
  EXPECT_EQ(chart.canvas()->cursor().shape(), Qt::BlankCursor);
  // The last move, k = 99, lands at (150 + 199, 300 − 99) = (349, 201), the crosshair checked
  // below; 349 px gives (349 − 50) ÷ 50 = 5.98 km.
  for (int k = 0; k < 100; ++k) move({150 + 2 * k + 1, 300 - k}, Qt::AltModifier);
  QApplication::processEvents();

  EXPECT_EQ(chart.picture(), before);
  EXPECT_EQ(chart.overlay().crosshair, QPoint(349, 201));
  ASSERT_FALSE(kmTexts.empty());
  EXPECT_EQ(kmTexts.back(), "5,98 km / 640 hm / 6,0 %");
  EXPECT_EQ(modeText, std::optional<std::string>("18,0 km/h - 160 P/min - 10:10:00"));
  // The crosshair is on screen, over the chart, not in it.
  const QImage shown = chart.canvas()->grab().toImage();
  EXPECT_EQ(shown.pixelColor(349, 10), kOverlayColour);
  // The horizontal line at y = 201 reaches x = 700, so the crosshair spans the visible canvas.
  EXPECT_EQ(shown.pixelColor(700, 201), kOverlayColour);
  EXPECT_EQ(chart.picture().pixelColor(349, 10), backgroundAt);
  // A move repaints the strips of the old and the new crosshair, not the picture.
  move({360, 210}, Qt::AltModifier);
  QApplication::processEvents();
  EXPECT_TRUE(chart.lastPaintedRegion().contains(QPoint(349, 100)));
  EXPECT_TRUE(chart.lastPaintedRegion().contains(QPoint(360, 100)));
  // x = 355 lies between the old and the new line, so only the two narrow strips were repainted.
  EXPECT_FALSE(chart.lastPaintedRegion().contains(QPoint(355, 100)));
  long long painted = 0;
  for (const QRect& r : chart.lastPaintedRegion()) painted += r.width() * r.height();
  // The repainted area must stay under a fiftieth of the picture, 13,200 pixels.
  EXPECT_LT(painted, 1100 * 600 / 50);

  release({360, 210}, Qt::AltModifier);
  EXPECT_NE(chart.canvas()->cursor().shape(), Qt::BlankCursor);
  EXPECT_EQ(chart.picture(), before);
}

TEST_F(ChartViewTest, ACtrlShiftDragAsksForTheZoomOfItsRectangle) {
  const QImage before = chart.picture().copy();
  press({XOfKm(3.4), 250}, Qt::ControlModifier | Qt::ShiftModifier);
  move({XOfKm(5), 300}, Qt::ControlModifier | Qt::ShiftModifier);
  move({XOfKm(7.8), 400}, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(chart.overlay().zoomRectangle);
  EXPECT_EQ(chart.overlay().zoomTo, QPoint(XOfKm(7.8), 400));
  EXPECT_EQ(kmTexts.back(), "3,00 km / 7,80 km / 4,80 km");
  release({XOfKm(7.8), 400}, Qt::ControlModifier | Qt::ShiftModifier);

  ASSERT_EQ(zooms.size(), 1u);
  const ZoomRequest& z = zooms[0];
  EXPECT_DOUBLE_EQ(z.pressPosition, 3.4);
  EXPECT_DOUBLE_EQ(z.releasePosition, 7.8);
  EXPECT_EQ(z.pressY, 250);
  EXPECT_EQ(z.releaseY, 400);
  // The request carries the picture geometry along with both press and release positions.
  EXPECT_EQ(z.chartHeight, 600);
  EXPECT_EQ(z.bottomMargin, 20);
  EXPECT_EQ(z.highestDrawnAltitude, 1480);
  EXPECT_FALSE(chart.overlay().zoomRectangle);
  EXPECT_EQ(chart.picture(), before);
}

TEST_F(ChartViewTest, ACtrlDragMeasuresThenOpensTheClimbWindowAndSetsItsPercentMarker) {
  // Ctrl dragging from 2 km to 3 km climbs 400 to 460 m, 60 hm over 1 km, which gives the 6,0 %
  // shown.
  press({XOfKm(2), 300}, Qt::ControlModifier);
  EXPECT_EQ(chart.canvas()->cursor().shape(), Qt::CrossCursor);
  move({XOfKm(2.5), 290}, Qt::ControlModifier);
  move({XOfKm(3), 280}, Qt::ControlModifier);
  EXPECT_TRUE(chart.overlay().measureTriangle);
  EXPECT_EQ(kmTexts.back(), "1,00 km / 60 hm / 6,0 %");

  powerOutcome.setMarker = true;
  powerOutcome.markerText = "6,0 %";
  release({XOfKm(3), 280}, Qt::ControlModifier);

  ASSERT_EQ(stretches.size(), 1u);
  EXPECT_DOUBLE_EQ(stretches[0].startKm, 2);
  EXPECT_DOUBLE_EQ(stretches[0].endKm, 3);
  EXPECT_EQ(stretches[0].startAltitude, 400);
  EXPECT_EQ(stretches[0].endAltitude, 460);
  EXPECT_FALSE(chart.overlay().measureTriangle);
  EXPECT_EQ(kmTexts.back(), "");
  ASSERT_EQ(ws.profile.MarkerCount, 1);
  // The first marker goes into slot 1, at the drag's middle, (2 + 3) ÷ 2 = 2.5 km.
  EXPECT_DOUBLE_EQ(ws.profile.series.MarkerPos[1], 2.5);
  EXPECT_EQ(ws.profile.series.MarkerText[1], "6,0 %");
  // Line middle y = 290: (600 − 20 − 290 − 8) ÷ 0.5
  EXPECT_EQ(ws.profile.series.MarkerHeight[1], 564);
  EXPECT_TRUE(ws.options.Changed);
  EXPECT_EQ(markerChanges, 1);
  // Setting the marker causes exactly one rebuild and one marker-change callback.
  EXPECT_EQ(rebuilds, 1);
}

TEST_F(ChartViewTest, NoClimbWindowWithAFullMarkerListAndNoMarkerOnAReversedTour) {
  // With the marker list full, releasing opens no climb window at all, but the triangle is still
  // cleared.
  ws.profile.MarkerCount = kMaxMarkers;
  press({XOfKm(2), 300}, Qt::ControlModifier);
  move({XOfKm(3), 280}, Qt::ControlModifier);
  release({XOfKm(3), 280}, Qt::ControlModifier);
  EXPECT_TRUE(stretches.empty());
  EXPECT_FALSE(chart.overlay().measureTriangle);

  ws.profile.MarkerCount = 0;
  // On a reversed view the climb window still opens, but no marker is written and a balloon
  // explains why.
  view.reversed = true;
  powerOutcome.setMarker = true;
  powerOutcome.markerText = "6,0 %";
  press({XOfKm(2), 300}, Qt::ControlModifier);
  move({XOfKm(3), 280}, Qt::ControlModifier);
  release({XOfKm(3), 280}, Qt::ControlModifier);
  EXPECT_EQ(stretches.size(), 1u);
  EXPECT_EQ(ws.profile.MarkerCount, 0);
  EXPECT_EQ(balloons,
            std::vector<std::string>{"Bei invertiert dargestellten Profilen können die Prozentwerte nicht gesetzt werden!"});
}

TEST_F(ChartViewTest, AShiftPressShowsThePointBalloonUntilRelease) {
  press({XOfKm(3), 310}, Qt::ShiftModifier);
  const QStringList lines = chart.balloonLines();
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0], "3,00 km - 500 hm - (6,0) %");
  // A Shift press reports time, not gradient: 00:05:00 at 3 km.
  EXPECT_EQ(kmTexts.back(), "3,00 km / 500 hm / 00:05:00");
  release({XOfKm(3), 310}, Qt::ShiftModifier);
  EXPECT_TRUE(chart.balloonLines().isEmpty());
}

TEST_F(ChartViewTest, ADoubleClickOpensTheEditorAtTheRoundedPosition) {
  press({XOfKm(12.6), 300}, Qt::NoModifier);
  release({XOfKm(12.6), 300}, Qt::NoModifier);
  send(QEvent::MouseButtonDblClick, {XOfKm(12.6), 300}, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  ASSERT_EQ(editors.size(), 1u);
  // 12.6 km is rounded to 13 km, which is point index 130 in this tour.
  EXPECT_DOUBLE_EQ(editors[0].position, 13);
  EXPECT_EQ(editors[0].pointIndex, 130);
}

TEST_F(ChartViewTest, APlainDragPansWithAGrabCursor) {
  QApplication::processEvents();
  ASSERT_GT(chart.horizontalScrollBar()->maximum(), 100);
  chart.horizontalScrollBar()->setValue(100);
  const QImage before = chart.picture().copy();
  press({400, 300}, Qt::NoModifier);
  EXPECT_EQ(chart.canvas()->cursor().shape(), Qt::ClosedHandCursor);
  // The picture follows the pointer: moving left by 40 scrolls right by 40.
  QMouseEvent moved(QEvent::MouseMove, QPointF(360, 300), QPointF(chart.canvas()->mapToGlobal(QPoint(400, 300)) - QPoint(40, 0)),
                    Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(chart.canvas(), &moved);
  EXPECT_EQ(chart.horizontalScrollBar()->value(), 140);
  release({360, 300}, Qt::NoModifier);
  EXPECT_EQ(chart.picture(), before);
}

TEST_F(ChartViewTest, TheWheelStepsSettingsAndTheRightButtonOpensTheMenu) {
  ws.options.Colors[3] = 25;
  EXPECT_TRUE(wheel(120, Qt::ControlModifier));
  // Ctrl+wheel up takes Colors[3] from 25 to 0. Ctrl+Shift+wheel down sets DW to 64; each step
  // rebuilds once.
  EXPECT_EQ(ws.options.Colors[3], 0);
  EXPECT_TRUE(wheel(-120, Qt::ControlModifier | Qt::ShiftModifier));
  EXPECT_EQ(ws.options.DW, 64);
  EXPECT_EQ(rebuilds, 2);
  // Two notches of −120 apply two steps, adding two rebuilds.
  EXPECT_TRUE(wheel(-240, Qt::ShiftModifier));  // no stretch callback: the setting itself
  EXPECT_NEAR(ws.options.SF, 0.48, 1e-12);
  EXPECT_EQ(rebuilds, 4);
  const int before = rebuilds;
  wheel(120, Qt::NoModifier);  // plain wheel: the chart scrolls, nothing changes
  EXPECT_EQ(rebuilds, before);

  press({300, 300}, Qt::NoModifier, Qt::RightButton);
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0].axis, "Zeitachse");
  EXPECT_EQ(menus[0].scaling, "Kurvenskalierung");
  // A Shift right click opens no menu and clears the km field.
  press({300, 300}, Qt::ShiftModifier, Qt::RightButton);
  EXPECT_EQ(menus.size(), 1u);
  EXPECT_EQ(kmTexts.back(), "");
}

TEST_F(ChartViewTest, KeysMoveAndRemoveTheCursorMarker) {
  mouse->moveCursorMarker(XOfKm(3), MarkerLine::PointAltitude);
  // The marker sits at the point's altitude: 460 m at 3 km gives y = 560 − 460 ÷ 2 = 330.
  EXPECT_EQ(chart.overlay().crosshair, QPoint(XOfKm(3), 330));
  EXPECT_EQ(mouse->cursorMarkerX(), XOfKm(3));
  mouse->removeCursorMarker();
  // Removing the marker sets the crosshair to (−1, −1).
  EXPECT_EQ(chart.overlay().crosshair, QPoint(-1, -1));
}

}  // namespace
}  // namespace alt
