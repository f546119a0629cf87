// The display commands through the main window: zoom and unzoom, time axis, pages, overlay,
// reverse, the stretch box and a handful of keys.
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

#include "main_window_fixture.h"
#include "shell/ui/chart_view.h"
#include "shell/ui/chart_mouse_controller.h"

namespace alt {
namespace {

using testing::KeyClick;
using testing::MainWindowFixture;
namespace fs = std::filesystem;

// Adds writers for tours of a chosen length and a mouse-drag helper for the spin buttons.
class MainWindowView : public MainWindowFixture {
 protected:
  // A tour of `km` kilometres over `points` points.
  fs::path writeLength(const std::string& name, double km, int points = 200, double firstKm = 0) {
    // Spreads distances evenly from firstKm to km. For km = 7 and 200 points, point i lies at
    // 7·i/199 km and the last point at 7 km.
    return writeTour(name, points, [&](TProfile& p) {
      for (int i = 0; i < points; ++i) p.series.Distance[i] = firstKm + (km - firstKm) * i / (points - 1);
      p.header.TotalDistance = km;
    });
  }
  // The zoom, axis and zone state of the view commands.
  const ChartViewState& view() { return window->viewCommands().view(); }

  // Press on the button, move the mouse by each of `dys` pixels, release.
  static void dragOn(QWidget* button, std::initializer_list<int> dys) {
    QPointF at(5, 5);
    auto send = [&](QEvent::Type type, Qt::MouseButton button_, Qt::MouseButtons held) {
      QMouseEvent e(type, at, button->mapToGlobal(at), button_, held, Qt::NoModifier);
      QApplication::sendEvent(button, &e);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    for (int dy : dys) {
      at.ry() += dy;
      send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
    }
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
  }
};

// Zooming to a range changes the value-bar totals; Home restores them and the stretch factor.
TEST_F(MainWindowView, ZoomShowsTheRangeAndHomeUnzooms) {
  open();
  ASSERT_TRUE(window->loadFrom(writeDemo(), true));
  const QStringList totals = window->valueBarTexts();
  const double sf = ws.options.SF;

  ZoomRequest request;
  // Press and release positions are given in km, so the view must zoom to exactly 20–40 km.
  request.pressPosition = 20;
  request.releasePosition = 40;
  request.pressY = 100;
  request.releaseY = 400;
  request.chartHeight = ws.options.Phoehe;
  request.highestDrawnAltitude = ws.profile.header.MaxAltitude;
  window->mouse()->callbacks().zoom(request);
  EXPECT_TRUE(view().zoom.zoomed);
  EXPECT_NEAR(view().zoom.startKm, 20, 1e-9);
  EXPECT_NEAR(view().zoom.endKm, 40, 1e-9);
  EXPECT_NE(window->valueBarTexts()[0], totals[0]);

  KeyClick(window.get(), Qt::Key_Home);
  EXPECT_FALSE(view().zoom.zoomed);
  EXPECT_EQ(window->valueBarTexts(), totals);
  EXPECT_DOUBLE_EQ(ws.options.SF, sf);
  // The box shows the stretch factor × 100, rounded: for example 0.1 reads "10".
  EXPECT_EQ(window->stretchBoxText(), QString::number(std::lround(sf * 100)));

  // Keys that reach the chart are the window's, not the scroll area's.
  window->mouse()->callbacks().zoom(request);
  ASSERT_TRUE(view().zoom.zoomed);
  // Home sent to the chart widget must reach the window's handler as well.
  KeyClick(window->chart(), Qt::Key_Home);
  EXPECT_FALSE(view().zoom.zoomed);
}

// The marker keys move 50 pixels in from either edge; stepping past an edge turns the page.
TEST_F(MainWindowView, MarkerKeysMoveTheCursorMarkerAndTurnPages) {
  open();
  ASSERT_TRUE(window->loadFrom(writeLength("Sieben.alp", 7), true));
  action("SeitenErhoehen1")->trigger();
  ASSERT_EQ(window->pageIndicatorText(), "1/2");
  const int width = ws.options.Pbreite;
  ChartMouseController& mouse = *window->mouse();
  KeyClick(window.get(), Qt::Key_PageDown);
  // PageDown puts the marker 50 pixels short of the right edge of the picture.
  EXPECT_EQ(mouse.cursorMarkerX(), width - 50);
  EXPECT_FALSE(window->statusText(5).isEmpty());
  // One pixel further turns to the next page, with the marker at its left end.
  KeyClick(window.get(), Qt::Key_Right);
  EXPECT_EQ(window->pageIndicatorText(), "2/2");
  EXPECT_EQ(mouse.cursorMarkerX(), 50);
  KeyClick(window.get(), Qt::Key_Left);
  EXPECT_EQ(window->pageIndicatorText(), "1/2");
  EXPECT_EQ(mouse.cursorMarkerX(), width - 50);
  KeyClick(window.get(), Qt::Key_M, Qt::NoModifier, "m");
  // M centres the marker at half the picture width.
  EXPECT_EQ(mouse.cursorMarkerX(), width / 2);
  KeyClick(window.get(), Qt::Key_Escape);
  // Escape removes the marker, shown as x = -1.
  EXPECT_EQ(mouse.cursorMarkerX(), -1);
}

// When every distance is zero, the tour must be shown over time, and the axis switch is disabled.
TEST_F(MainWindowView, ATourWithoutDistancesIsShownOverTime) {
  open();
  const fs::path file = writeTour("Spinning.alp", 300, [](TProfile& p) {
    for (int i = 0; i <= p.LastIndex; ++i) p.series.Distance[i] = 0;
    p.header.TotalDistance = 0;
  });
  ASSERT_TRUE(window->loadFrom(file, true)) << prompter.lastText();
  EXPECT_TRUE(view().zoom.timeAxis);
  EXPECT_GT(view().zoom.endSeconds, 0);
  EXPECT_FALSE(action("AchseUmschalten1")->isEnabled());
  EXPECT_FALSE(action("Profilsektion1")->isEnabled());
  EXPECT_TRUE(action("Zeitachsentyp1")->isEnabled());
  EXPECT_EQ(window->statusText(6), "Zeitachse");
  // Q switches the axis only where the switch is enabled.
  KeyClick(window.get(), Qt::Key_Q, Qt::NoModifier, "q");
  EXPECT_TRUE(view().zoom.timeAxis);
}

TEST_F(MainWindowView, TheAxisSwitchGoesToTimeAndBack) {
  open();
  ASSERT_TRUE(window->loadFrom(writeDemo(), true));
  action("AchseUmschalten1")->trigger();
  EXPECT_TRUE(view().zoom.timeAxis);
  EXPECT_FALSE(action("Profilsektion1")->isEnabled());
  KeyClick(window.get(), Qt::Key_Q, Qt::NoModifier, "q");
  EXPECT_FALSE(view().zoom.timeAxis);
  EXPECT_TRUE(action("Profilsektion1")->isEnabled());
}

// Two page increases split the 7 km into three pages of about 2.33 km each.
TEST_F(MainWindowView, PagesOfASevenKilometreTour) {
  open();
  ASSERT_TRUE(window->loadFrom(writeLength("Sieben.alp", 7), true));
  QAction* up = action("SeitenErhoehen1");
  up->trigger();
  up->trigger();
  EXPECT_EQ(window->pageIndicatorText(), "1/3");
  // A fourth page would be shorter than 2 km: refused without a message.
  up->trigger();
  EXPECT_EQ(window->pageIndicatorText(), "1/3");
  EXPECT_TRUE(prompter.messages.empty()) << prompter.lastText();
  EXPECT_TRUE(action("Vorblaettern1")->isEnabled());

  KeyClick(window.get(), Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(window->pageIndicatorText(), "2/3");
  // Ctrl+Right moves to page 2, which starts at 7/3 km.
  EXPECT_NEAR(view().zoom.startKm, 7.0 / 3, 1e-6);
  KeyClick(window.get(), Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(window->pageIndicatorText(), "3/3");
  // Keypad * goes back to a single page; keypad + then adds one page.
  KeyClick(window.get(), Qt::Key_Asterisk, Qt::KeypadModifier, "*");
  EXPECT_EQ(window->pageIndicatorText(), "1/1");
  EXPECT_FALSE(action("Vorblaettern1")->isEnabled());
  KeyClick(window.get(), Qt::Key_Plus, Qt::KeypadModifier, "+");
  EXPECT_EQ(window->pageIndicatorText(), "1/2");
}

// A tour that starts at 5 km cannot be split into pages, and the user is told why.
TEST_F(MainWindowView, ATourStartingAwayFromZeroCannotBePaged) {
  open();
  ASSERT_TRUE(window->loadFrom(writeLength("Versetzt.alp", 30, 200, 5), true));
  action("SeitenErhoehen1")->trigger();
  EXPECT_EQ(prompter.lastText(), "Bei Nullpunkt verschobenen Profilen nicht möglich!");
  EXPECT_EQ(window->pageIndicatorText(), "1/1");
}

// Overlaying a second tour shows the offset field at "0,00". The arrows step the offset by 1 km,
// and Ü switches the overlay off.
TEST_F(MainWindowView, OverlayShowsItsOffsetFieldUntilSwitchedOff) {
  open();
  ASSERT_TRUE(window->loadFrom(writeDemo(), true));
  const fs::path second = writeLength("Vergleich.alp", 60);
  prompter.fileAnswers = {second.string()};
  window->Ueberblenden1Click();
  ASSERT_TRUE(window->overlayOffsetShown()) << prompter.lastText();
  EXPECT_EQ(window->overlayOffsetText(), "0,00");
  EXPECT_TRUE(action("UeberblendmodusAus1")->isEnabled());
  EXPECT_FALSE(action("Profilsektion1")->isEnabled());
  EXPECT_EQ(window->statusText(6), "Wegachse - Überblendmodus");

  // The down arrow moves the overlay on by one step of 1 km, the up arrow back.
  auto* down = window->findChild<QToolButton*>("OffsetDown");
  auto* upArrow = window->findChild<QToolButton*>("OffsetUp");
  ASSERT_NE(down, nullptr);
  down->click();
  const QString moved = window->overlayOffsetText();
  EXPECT_NE(moved, "0,00");
  // Either sign is accepted, since only the size of the step is fixed here.
  EXPECT_TRUE(moved == "1,00" || moved == "-1,00") << moved.toStdString();
  upArrow->click();
  EXPECT_EQ(window->overlayOffsetText(), "0,00");

  KeyClick(window.get(), Qt::Key_Udiaeresis, Qt::NoModifier, QString::fromUtf8("Ü"));
  EXPECT_FALSE(window->overlayOffsetShown());
  EXPECT_FALSE(action("UeberblendmodusAus1")->isEnabled());
  EXPECT_TRUE(action("Profilsektion1")->isEnabled());
}

// Reversing swaps the first and last altitudes; reversing again restores them.
TEST_F(MainWindowView, ReverseTurnsTheTourRound) {
  open();
  ASSERT_TRUE(window->loadFrom(writeTour("Runde.alp", 120), true));
  const int first = ws.profile.series.Altitude[0];
  const int last = ws.profile.series.Altitude[ws.profile.LastIndex];
  action("Invertieren1")->trigger();
  EXPECT_EQ(ws.profile.series.Altitude[0], last);
  EXPECT_EQ(ws.profile.series.Altitude[ws.profile.LastIndex], first);
  action("Invertieren1")->trigger();
  EXPECT_EQ(ws.profile.series.Altitude[0], first);
}

TEST_F(MainWindowView, TheStretchBoxAndItsKeysStayWithinTheirLimits) {
  open();
  ASSERT_TRUE(window->loadFrom(writeDemo(), true));
  auto* box = window->findChild<QLineEdit*>("StretchBox");
  ASSERT_NE(box, nullptr);
  struct Case {
    const char* typed;
    const char* shown;
    double sf;
  };
  // The box clamps to 1–200: "0" becomes 1 (SF 0.01) and "250" becomes 200 (SF 2.0).
  for (const Case& c : {Case{"0", "1", 0.01}, Case{"250", "200", 2.0}, Case{"35", "35", 0.35}}) {
    box->setText(c.typed);
    KeyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->text(), c.shown) << c.typed;
    EXPECT_DOUBLE_EQ(ws.options.SF, c.sf) << c.typed;
  }
  // Alt+Up adds one (35 → 36) and Alt+PageUp adds five (36 → 41).
  KeyClick(window.get(), Qt::Key_Up, Qt::AltModifier);
  EXPECT_EQ(box->text(), "36");
  KeyClick(window.get(), Qt::Key_PageUp, Qt::AltModifier);
  EXPECT_EQ(box->text(), "41");
  // Repeated steps down never reach zero.
  for (int i = 0; i < 20; ++i) KeyClick(window.get(), Qt::Key_PageDown, Qt::AltModifier);
  EXPECT_EQ(box->text(), "1");
  EXPECT_DOUBLE_EQ(ws.options.SF, 0.01);
}

// Each mouse movement during a drag counts as one step, whatever its size. The value is applied
// when the button is released.
TEST_F(MainWindowView, DraggingOnTheSpinArrowsStepsOncePerMovementAndAppliesOnRelease) {
  open();
  ASSERT_TRUE(window->loadFrom(writeDemo(), true));
  auto* box = window->findChild<QLineEdit*>("StretchBox");
  box->setText("20");
  KeyClick(box, Qt::Key_Return);
  // Three movements upwards and one down: 20 + 3 − 1; nothing is applied before the release.
  dragOn(window->findChild<QToolButton*>("StretchUp"), {-2, -1, -3, 4});
  EXPECT_EQ(box->text(), "22");
  EXPECT_DOUBLE_EQ(ws.options.SF, 0.22);
  // The box never leaves 1..200, however far the drag goes.
  dragOn(window->findChild<QToolButton*>("StretchDown"), {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  EXPECT_EQ(box->text(), "1");
  EXPECT_DOUBLE_EQ(ws.options.SF, 0.01);

  const fs::path second = writeLength("Vergleich.alp", 60);
  prompter.fileAnswers = {second.string()};
  window->Ueberblenden1Click();
  ASSERT_TRUE(window->overlayOffsetShown()) << prompter.lastText();
  // Two movements down and one up move the overlay on by one step of 1 km.
  dragOn(window->findChild<QToolButton*>("OffsetDown"), {3, 2, -1});
  const QString moved = window->overlayOffsetText();
  EXPECT_TRUE(moved == "1,00" || moved == "-1,00") << moved.toStdString();
}

// Single keys toggle chart options, and the enlarge action widens the picture by 50 pixels.
TEST_F(MainWindowView, CharacterKeysToggleWhatTheChartShows) {
  open();
  ASSERT_TRUE(window->loadFrom(writeDemo(), true));
  // K toggles the option in WE[2] and F4 toggles Belag; only a change from the old value is
  // checked.
  const int labels = ws.options.WE[2];
  KeyClick(window.get(), Qt::Key_K, Qt::NoModifier, "k");
  EXPECT_NE(ws.options.WE[2], labels);
  const int legend = ws.options.Belag;
  KeyClick(window.get(), Qt::Key_F4);
  EXPECT_NE(ws.options.Belag, legend);
  KeyClick(window.get(), Qt::Key_H, Qt::NoModifier, "h");
  // H switches the view into zone mode.
  EXPECT_TRUE(view().zoneMode);
  const int size = ws.options.Pbreite;
  action("Vergroessern1")->trigger();
  EXPECT_EQ(ws.options.Pbreite, size + 50);
  EXPECT_EQ(window->chart()->picture().width(), size + 50);
}

}  // namespace
}  // namespace alt
