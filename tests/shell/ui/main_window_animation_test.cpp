// The ride animation from the main window on the offscreen platform: it runs to the end of a long
// tour repainting only the riders' areas, leaves the clean chart behind, and stops when a key is
// pressed or the window closes.
#include <QElapsedTimer>

#include "main_window_fixture.h"
#include <QToolBar>
#include <QToolButton>

#include "settingsui/settings_form.h"
#include "settingsui/ui/settings_dialog.h"
#include "shell/ui/chart_view.h"
#include "shell/ui/frame_rate_menu.h"
#include "shell/ui/ride_animation_player.h"

namespace alt {
namespace {

class MainWindowAnimation : public testing::MainWindowFixture {
 protected:
  // Handles events until `done` or a few minutes have passed.
  static bool RunUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
      if (clock.elapsed() > 180000) return false;
      QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
  }
};

TEST_F(MainWindowAnimation, RunsToTheEndOfALongTourAndLeavesTheCleanChart) {
  TFormMain& w = open();
  ASSERT_TRUE(w.loadFrom(writeTour("Lang.alp", 25000), false));
  ws.options.SB = false;
  ws.options.FRate = 100;  // every hundredth point, 1 ms apart
  const QImage chart = w.chart()->picture().copy();
  int redraws = 0;
  QObject::connect(w.chart(), &ChartView::pictureChanged, [&] { ++redraws; });
  QAction* tv = action("TVUebertragung1");
  ASSERT_TRUE(tv);
  ASSERT_TRUE(tv->isEnabled());
  tv->trigger();
  RideAnimationPlayer* player = w.animationPlayer();
  ASSERT_TRUE(player && player->running());
  EXPECT_FALSE(tv->isEnabled());
  ASSERT_TRUE(RunUntil([&] { return !player->running(); }));
  EXPECT_EQ(player->framesShown(), 250);
  EXPECT_EQ(player->lastIndex(), 24900);
  EXPECT_EQ(redraws, 0);
  EXPECT_LE(player->largestFrameArea(), 2 * 95 * 65);
  EXPECT_EQ(w.chart()->picture(), chart);
  EXPECT_TRUE(tv->isEnabled());
  EXPECT_EQ(ws.options.FRate, 100);
}

TEST_F(MainWindowAnimation, AKeyStopsItAndSpeedKeysChangeTheFactor) {
  TFormMain& w = open();
  ASSERT_TRUE(w.loadFrom(writeTour("Lang.alp", 5000), false));
  ws.options.SB = false;
  ws.options.FRate = -200;  // a second per frame: it is still running when the keys come
  ws.options.GH = {0, -15};
  const QImage chart = w.chart()->picture().copy();
  action("TVUebertragung1")->trigger();
  RideAnimationPlayer* player = w.animationPlayer();
  ASSERT_TRUE(RunUntil([&] { return player->framesShown() >= 1; }));
  testing::KeyClick(&w, Qt::Key_PageUp);
  EXPECT_EQ(ws.options.FRate, -190);
  testing::KeyClick(&w, Qt::Key_Up);
  EXPECT_EQ(ws.options.FRate, -15);
  EXPECT_EQ(w.statusText(6), "Framerate: -200");  // shown anew with the next frame
  testing::KeyClick(&w, Qt::Key_A, Qt::NoModifier, "a");
  EXPECT_FALSE(player->running());
  EXPECT_EQ(w.chart()->picture(), chart);
}

TEST_F(MainWindowAnimation, ClosingTheWindowStopsIt) {
  TFormMain& w = open();
  ASSERT_TRUE(w.loadFrom(writeTour("Lang.alp", 5000), false));
  ws.options.SB = false;
  ws.options.FRate = -200;
  action("TVUebertragung1")->trigger();
  QPointer<RideAnimationPlayer> player = w.animationPlayer();
  ASSERT_TRUE(RunUntil([&] { return player->framesShown() >= 1; }));
  w.close();
  QApplication::processEvents();
  EXPECT_TRUE(!player || !player->running());
  window.reset();
  QApplication::processEvents();
  EXPECT_TRUE(player.isNull());
}

TEST_F(MainWindowAnimation, ToolBarButtonsStartItAndSetItsParameters) {
  TFormMain& w = open();
  auto* bar = w.findChild<QToolBar*>("MainToolBar");
  ASSERT_TRUE(bar);
  QStringList hints;
  for (QAction* a : bar->actions()) hints << a->toolTip();
  for (const char* hint : {"Direktimport", "Rohdatenfenster öffnen", "Grundeinstellungen", "TV-Bericht"})
    EXPECT_TRUE(hints.contains(QString::fromUtf8(hint))) << hint;
  QAction* tv = action("TVUebertragung1");
  EXPECT_FALSE(tv->isEnabled());  // no tour yet
  ASSERT_TRUE(w.loadFrom(writeTour("Kurz.alp", 200), false));
  EXPECT_TRUE(tv->isEnabled());

  // Right click: the factors 25 down to -40; the margin names the factor in force.
  auto* menu = w.findChild<FrameRateMenu*>("FrameRateMenu");
  ASSERT_TRUE(menu);
  QStringList factors;
  for (QAction* a : menu->actions()) factors << a->text();
  EXPECT_EQ(factors, QStringList({"25", "20", "15", "10", "5", "0", "-5", "-10", "-15", "-20", "-25", "-30", "-35", "-40"}));
  menu->actions().last()->trigger();
  EXPECT_EQ(ws.options.FRate, -40);
  EXPECT_EQ(menu->marginText(), "Frameratefaktor (-40)");

  // Left click: the settings on their animation page.
  int page = -1;
  w.setDialogHook([&](QDialog& d) {
    if (auto* pages = dynamic_cast<settingsui::TFormPagesDlg*>(&d)) page = pages->currentPage();
  });
  auto* parameters = w.findChild<QToolButton*>("Animationsparameter");
  ASSERT_TRUE(parameters);
  parameters->click();
  EXPECT_EQ(page, settingsui::kPageAnimation);
}

}  // namespace
}  // namespace alt
