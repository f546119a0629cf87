/*
 * Drives the histogram window over a four-point tour. Each chart is built from the profile and
 * drawn into a picture by its widget. The test measures it with HistogramGeometry using the same
 * chart, size, view and zoom, so bar rectangles computed here match the drawn pixels. The window
 * toggles shared view flags by key and per-chart modes by wheel or popup menu. It stores the modes
 * in the settings store when closed, and a new window reads them back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <memory>

#include "analysis/charts/histogram_chart.h"
#include "analysis/ui/histogram_chart_widget.h"
#include "analysis/ui/histogram_window.h"
#include "model/profile_fixture.h"
#include "platform/qsettings_store.h"

namespace alt {
namespace {

using testing::MakeProfile;

// Four points: two at 150 beats/min, one at 95 and one at 180; 1 km at 5 km/h, 2 km at 15.
std::unique_ptr<TProfile> Tour() {
  // Pulse classes are ten beats wide, so two of the four points fall in class 15 (50 %) and one
  // each in classes 9 and 18 (25 %).
  auto p = MakeProfile({{0.0, 100, "10:00:00", 150, 5},
                        {1.0, 110, "10:01:00", 150, 5},
                        {2.0, 100, "10:02:00", 95, 15},
                        {3.0, 100, "10:03:00", 180, 15}});
  p->header.MaxPulse = 180;
  p->header.MaxSpeed = 15;
  p->header.TotalDistance = 3;
  return p;
}

// Converts the chart's colour to a QColor for pixel comparisons.
QColor Rgb(const Rgb& c) { return QColor(c.r, c.g, c.b); }

void MoveMouse(QWidget* w, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(w, &move);
}

// The wheel event carries only a vertical angle delta. The tests show that which chart toggles
// does not depend on the widget that receives the wheel.
void TurnWheel(QWidget* w, int delta) {
  QWheelEvent wheel(QPointF(10, 10), w->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &wheel);
}

void Press(QWidget* w, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
}

class HistogramWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store = std::make_unique<QSettingsStore>(dir.filePath("Altimara.conf").toStdString());
    window = std::make_unique<TFormHistogramme>(*profile, store.get());
    window->show();
    QApplication::processEvents();
  }

  HistogramChartWidget* chart(HistogramKind kind) { return window->chartWidget(kind); }
  QPoint centreOfBar(HistogramKind kind, int k) { return barRectOf(kind, k).center(); }
  // Builds the geometry afresh on each call, so it follows any zoom or view change made since.
  QRect barRectOf(HistogramKind kind, int k) {
    HistogramChartWidget* w = chart(kind);
    return HistogramGeometry(w->chart(), w->size(), window->view(), w->zoom()).barRect(k);
  }

  QTemporaryDir dir;
  std::unique_ptr<QSettingsStore> store;
  std::unique_ptr<TProfile> profile = Tour();
  std::unique_ptr<TFormHistogramme> window;
};

TEST_F(HistogramWindowTest, ShowsSixChartsOfTheTourWithTheirFigures) {
  EXPECT_EQ(window->windowTitle(), "Histogramme");
  const Histogram& pulse = chart(HistogramKind::Pulse)->chart();
  EXPECT_EQ(pulse.title, "Herzfrequenz");
  EXPECT_DOUBLE_EQ(pulse.values[15], 50);  // 150..159
  EXPECT_DOUBLE_EQ(pulse.values[9], 25);
  EXPECT_DOUBLE_EQ(pulse.values[18], 25);
  // The axis top of 60 lies above the largest value, 50.
  EXPECT_EQ(pulse.axisTop, 60);
  // The speed chart opens in its kilometre mode.
  EXPECT_EQ(chart(HistogramKind::Speed)->chart().title, "Geschwindigkeit pro Kilometer");
  EXPECT_EQ(chart(HistogramKind::Gradient)->chart().title, "Steigung");

  // The 150 bar is drawn in the heart-rate red, its neighbour's slot is background.
  const QImage& picture = chart(HistogramKind::Pulse)->picture();
  ASSERT_EQ(picture.size(), chart(HistogramKind::Pulse)->size());
  const QPoint bar = centreOfBar(HistogramKind::Pulse, 15);
  EXPECT_EQ(picture.pixelColor(bar), Rgb(pulse.colour));
  EXPECT_NE(picture.pixelColor(QPoint(bar.x() - barRectOf(HistogramKind::Pulse, 15).width(), bar.y())),
            Rgb(pulse.colour));
  // A bar of half the top is half the plot high.
  const QRect full = barRectOf(HistogramKind::Pulse, 15);
  const QRect quarter = barRectOf(HistogramKind::Pulse, 9);
  EXPECT_NEAR(full.height(), 2 * quarter.height(), 1);
}

TEST_F(HistogramWindowTest, StatusLineShowsTheValueUnderTheMouse) {
  HistogramChartWidget* pulse = chart(HistogramKind::Pulse);
  MoveMouse(pulse, centreOfBar(HistogramKind::Pulse, 15));
  EXPECT_EQ(window->statusText(), "Prozentwert: 50,0 %");
  // Outside every bar the status line is cleared.
  MoveMouse(pulse, QPoint(2, 2));
  EXPECT_EQ(window->statusText(), "");

  HistogramChartWidget* speed = chart(HistogramKind::Speed);
  MoveMouse(speed, centreOfBar(HistogramKind::Speed, 15));  // 15 km/h: 2 of the 3 km
  // In kilometre mode the status line gives kilometres and their share of the 3 km: 2 of 3 is 66,7
  // %.
  EXPECT_EQ(window->statusText(), "Kilometerwert: 2,0 km  ->  66,7 %");
}

TEST_F(HistogramWindowTest, WheelTogglesTheChartTheMouseLastMovedOverAndTheModesAreKept) {
  TurnWheel(window.get(), 120);  // no chart visited yet
  EXPECT_EQ(window->modes().speed, kKilometreMode);

  MoveMouse(chart(HistogramKind::Speed), QPoint(5, 5));
  // A wheel turn switches the speed chart from kilometre to share mode, and the title and left
  // axis change with it.
  TurnWheel(chart(HistogramKind::Speed), -120);
  EXPECT_EQ(window->modes().speed, kShareMode);
  EXPECT_EQ(chart(HistogramKind::Speed)->chart().title, "Geschwindigkeit");
  EXPECT_EQ(chart(HistogramKind::Speed)->chart().leftAxis, "%");

  MoveMouse(chart(HistogramKind::Gradient), QPoint(5, 5));
  // Sent to the window, the wheel still toggles the gradient chart, the one the mouse last passed
  // over.
  TurnWheel(window.get(), 120);
  EXPECT_EQ(window->modes().gradient, kKilometreMode);
  EXPECT_EQ(chart(HistogramKind::Gradient)->chart().title, "Steigung pro Kilometer");

  MoveMouse(chart(HistogramKind::Pulse), QPoint(5, 5));  // not a chart with modes
  TurnWheel(window.get(), 120);
  EXPECT_EQ(window->modes().gradient, kKilometreMode);

  // Closing writes the modes as one comma list under HModes, and a new window on the same store
  // starts with them.
  window->close();
  EXPECT_EQ(store->read("", "HModes"), "2,1,1,1,1,1");
  TFormHistogramme again(*profile, store.get());
  EXPECT_EQ(again.modes(), (HModes{2, 1, 1}));
}

TEST_F(HistogramWindowTest, PopupMenuOffersTheModesAndUnzoom) {
  QStringList captions;
  // The gradient chart's menu lists its two modes, checked as exclusive choices, followed by
  // Unzoom as the last action.
  for (QAction* a : chart(HistogramKind::Gradient)->actions()) captions << a->text();
  EXPECT_EQ(captions, (QStringList{"Steigungsprozente", "Steigungsprozente pro Kilometer", "Unzoom"}));
  chart(HistogramKind::Gradient)->actions()[1]->trigger();
  EXPECT_EQ(window->modes().gradient, kKilometreMode);
  EXPECT_TRUE(chart(HistogramKind::Gradient)->actions()[1]->isChecked());
  EXPECT_FALSE(chart(HistogramKind::Gradient)->actions()[0]->isChecked());
}

TEST_F(HistogramWindowTest, KeysToggleTheViewsAndRebuildEveryChart) {
  HistogramChartWidget* pulse = chart(HistogramKind::Pulse);
  // A pixel near the bottom-right corner lies in the plot background, so it shows whether the
  // background gradient is on.
  const QColor before = pulse->picture().pixelColor(pulse->width() - 3, pulse->height() - 3);
  EXPECT_NE(before, QColor(Qt::white));  // silver towards the bottom
  Press(window.get(), Qt::Key_C, "c");
  EXPECT_FALSE(window->view().backgroundGradient);
  EXPECT_EQ(pulse->picture().pixelColor(pulse->width() - 3, pulse->height() - 3), QColor(Qt::white));

  // X toggles the 3D view, in which the bar's side is drawn to the right of its front.
  Press(window.get(), Qt::Key_X, "X");
  EXPECT_TRUE(window->view().threeD);
  const QRect bar = barRectOf(HistogramKind::Pulse, 15);
  // the side of the 3D bar lies right of its front, in a darker red
  const QColor side = pulse->picture().pixelColor(bar.right() + 4, bar.center().y());
  EXPECT_LT(side.red(), 255);
  EXPECT_GT(side.red(), side.green());

  // With the bar gradient on, the colour near a bar's top differs from the colour near its bottom.
  Press(window.get(), Qt::Key_V, "v");
  EXPECT_TRUE(window->view().barGradient);
  const QImage& p = pulse->picture();
  const QRect bar3 = barRectOf(HistogramKind::Pulse, 15);
  EXPECT_NE(p.pixelColor(bar3.center().x(), bar3.top() + 2), p.pixelColor(bar3.center().x(), bar3.bottom() - 2));
}

TEST_F(HistogramWindowTest, DraggedRectangleZoomsAndUnzoomRestores) {
  HistogramChartWidget* pulse = chart(HistogramKind::Pulse);
  const QRect b9 = barRectOf(HistogramKind::Pulse, 9);
  const QRect b15 = barRectOf(HistogramKind::Pulse, 15);
  // The rectangle spans bars 9 to 15 and reaches halfway up bar 15, so the zoom keeps those
  // classes and lowers the top below 60.
  pulse->zoomTo(QRect(QPoint(b9.left(), b15.top() + b15.height() / 2), QPoint(b15.right(), b15.bottom())));
  ASSERT_TRUE(pulse->zoom().zoomed);
  EXPECT_EQ(pulse->zoom().firstClass, 9);
  EXPECT_EQ(pulse->zoom().lastClass, 15);
  EXPECT_LT(pulse->zoom().top, 60);
  // the zoomed 95 bar is wider than before
  EXPECT_GT(barRectOf(HistogramKind::Pulse, 9).width(), b9.width());
  pulse->actions().back()->trigger();  // "Unzoom"
  EXPECT_FALSE(pulse->zoom().zoomed);
  // Unzoom gives back exactly the bar rectangle measured before the zoom.
  EXPECT_EQ(barRectOf(HistogramKind::Pulse, 9), b9);
}

// Renders without any window. An empty profile gives empty rectangles for all 22 classes, but the
// axes are still drawn.
TEST(HistogramPicture, EmptyTourDrawsAxesWithoutBars) {
  auto p = std::make_unique<TProfile>();
  const Histogram h = BuildHistogram(HistogramKind::Pulse, *p, {});
  const QImage image = RenderHistogram(h, QSize(300, 200), {false, false, false, false});
  ASSERT_EQ(image.size(), QSize(300, 200));
  const HistogramGeometry g(h, image.size(), {}, {});
  for (int k = 0; k < 22; ++k) EXPECT_TRUE(g.barRect(k).isEmpty());
  // the bottom axis is a black line along the plot's last row
  EXPECT_EQ(image.pixelColor(g.plot().center().x(), g.plot().bottom()), QColor(Qt::black));
}

}  // namespace
}  // namespace alt

namespace alt {
namespace {

// These tops expect steps of 1, 2, 5, 10, 20 or 500. A top of 7 takes 2 while 6 takes 1, and a top
// of 0 or 0.4 still gets a step of 1, never 0.
TEST(HistogramPicture, LeftAxisLabelsInRoundSteps) {
  struct Case {
    double top, step;
  } cases[] = {{20, 5}, {30, 5}, {60, 10}, {10, 2}, {110, 20}, {6, 1}, {7, 2}, {0, 1}, {0.4, 1}, {2500, 500}};
  for (const Case& c : cases) EXPECT_EQ(HistogramLabelStep(c.top), c.step) << c.top;
}

}  // namespace
}  // namespace alt
