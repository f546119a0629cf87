// The main window's keyboard: KeyCommand turns a key into a command id; here the ids are carried
// out. Keys reach the window directly or, while the chart has the focus, through an event filter,
// because the scroll area would otherwise scroll on the arrow and page keys.
#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>

#include "model/workspace.h"
#include "shell/key_map.h"
#include "shell/ui/chart_view.h"
#include "shell/ui/chart_mouse_controller.h"
#include "shell/ui/main_window.h"

namespace alt {
namespace {

// The cursor marker keeps this far from the picture's edges.
constexpr int kMarkerEdge = 50;

// The picture is converted to RGB32 so that each scan line is an array of QRgb. Each pixel becomes
// the plain integer mean of red, green and blue, with opaque alpha; for example, (200,100,0) gives
// 100 and (255,255,254) gives 764/3 = 254.
QImage GreyLevels(const QImage& picture) {
  QImage grey = picture.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < grey.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
    for (int x = 0; x < grey.width(); ++x) {
      const int mean = (qRed(line[x]) + qGreen(line[x]) + qBlue(line[x])) / 3;
      line[x] = qRgb(mean, mean, mean);
    }
  }
  return grey;
}

// Any non-zero value becomes 0 and zero becomes 1, so a setting of 2 turns into 0.
void Toggle(int& setting) { setting = setting ? 0 : 1; }

}  // namespace

// Keys that KeyCommand does not map are passed on to QMainWindow.
void TFormMain::keyPressEvent(QKeyEvent* event) {
  if (!handleKey(event)) QMainWindow::keyPressEvent(event);
}

// Auto-repeat releases are ignored, because a held key produces repeated release events that would
// otherwise end the step mode while the key is still down.
void TFormMain::keyReleaseEvent(QKeyEvent* event) {
  // Releasing any key ends the fine or coarse steps of the overlay offset.
  if (!event->isAutoRepeat()) stepKey_ = OverlayStepKey::None;
  QMainWindow::keyReleaseEvent(event);
}

// wheelOverField sees every filtered event first and swallows it when it returns true. Key presses
// are intercepted only from chart_ or its canvas, and only when handleKey maps them. Key releases
// from any watched object reset stepKey_ the same way keyReleaseEvent does.
bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
  if (wheelOverField(watched, event)) return true;
  const bool chart = watched == chart_ || watched == chart_->canvas();
  if (chart && event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event))) return true;
  if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
    stepKey_ = OverlayStepKey::None;
  return QMainWindow::eventFilter(watched, event);
}

// KeyCommand chooses the command from the key, the modifiers, the text, the current tab, the
// overlay mode and whether the offset field has the focus. None returns false so the caller passes
// the event on, and Shift is handed to runKeyCommand separately for the marker moves.
bool TFormMain::handleKey(QKeyEvent* event) {
  KeyInput in;
  in.key = event->key();
  in.modifiers = static_cast<unsigned>(event->modifiers().toInt());
  in.text = event->text().toStdString();
  in.tab = tabs_->currentIndex();
  in.overlayMode = commands_->display().overlay;
  in.offsetFieldFocused = offsetBox_->hasFocus();
  const KeyCommandId id = KeyCommand(in);
  if (id == KeyCommandId::None) return false;
  runKeyCommand(id, event->modifiers().testFlag(Qt::ShiftModifier));
  return true;
}

// trigger ignores disabled actions, so keys follow the same enabled states as the menus.
// rebuildAfter flips a 0/1 option, rebuilds the chart only with a profile loaded, and always
// refreshes the curve toggles.
void TFormMain::runKeyCommand(KeyCommandId id, bool shiftHeld) {
  ViewCommands& c = *commands_;
  const bool loaded = ws_.options.Loaded;
  auto trigger = [](QAction* a) {
    if (a->isEnabled()) a->trigger();
  };
  auto rebuildAfter = [this, loaded](int& setting) {
    Toggle(setting);
    if (loaded) rebuildChart();
    updateCurveToggles();
  };
  switch (id) {
    case KeyCommandId::GreyChart:
      // Only the displayed picture is greyed; no option changes.
      if (loaded) chart_->setPicture(GreyLevels(chart_->picture()));
      break;
    case KeyCommandId::NextTab:
      // The tab index wraps around, so with 3 tabs index 2 goes to 0. For the previous tab,
      // count-1 is added before the modulo to keep it non-negative: (0+3-1)%3 = 2.
      tabs_->setCurrentIndex((tabs_->currentIndex() + 1) % tabs_->count());
      break;
    case KeyCommandId::PreviousTab:
      tabs_->setCurrentIndex((tabs_->currentIndex() + tabs_->count() - 1) % tabs_->count());
      break;
    case KeyCommandId::PagePrevious: applyEffects(c.pagePrevious()); break;
    case KeyCommandId::PageNext: applyEffects(c.pageNext()); break;
    case KeyCommandId::PageFirst: applyEffects(c.pageFirst()); break;
    case KeyCommandId::PageLast: applyEffects(c.pageLast()); break;
    // Each stretch id and its overlay id run the same altKey move; they differ only in how
    // KeyCommand chooses them.
    case KeyCommandId::StretchUpCoarse:
    case KeyCommandId::OverlayPageUp: applyEffects(c.altKey(OverlayKeyMove::PageUp)); break;
    case KeyCommandId::StretchDownCoarse:
    case KeyCommandId::OverlayPageDown: applyEffects(c.altKey(OverlayKeyMove::PageDown)); break;
    case KeyCommandId::StretchUp:
    case KeyCommandId::OverlayUp: applyEffects(c.altKey(OverlayKeyMove::Up)); break;
    case KeyCommandId::StretchDown:
    case KeyCommandId::OverlayDown: applyEffects(c.altKey(OverlayKeyMove::Down)); break;
    case KeyCommandId::OverlayLeft: applyEffects(c.altKey(OverlayKeyMove::Left)); break;
    case KeyCommandId::OverlayRight: applyEffects(c.altKey(OverlayKeyMove::Right)); break;
    case KeyCommandId::OverlayHome: applyEffects(c.overlayHome()); break;
    case KeyCommandId::PreviousRecord: trigger(a_.previousRecord); break;
    case KeyCommandId::NextRecord: trigger(a_.nextRecord); break;
    case KeyCommandId::RemoveCursorMarker:
    // Both ids only remove the cursor marker here.
    case KeyCommandId::CloseRawDataWindows: mouse_->removeCursorMarker(); break;
    // The marker ends sit kMarkerEdge inside the picture width; with Pbreite 850 that is x = 50
    // and x = 800, and the middle is 425.
    case KeyCommandId::MarkerLeftEnd: moveMarkerTo(kMarkerEdge, shiftHeld); break;
    case KeyCommandId::MarkerRightEnd: moveMarkerTo(ws_.options.Pbreite - kMarkerEdge, shiftHeld); break;
    case KeyCommandId::MarkerLeft: moveMarkerBy(-1, shiftHeld); break;
    case KeyCommandId::MarkerRight: moveMarkerBy(+1, shiftHeld); break;
    case KeyCommandId::MarkerLeft50: moveMarkerBy(-kMarkerEdge, shiftHeld); break;
    case KeyCommandId::MarkerRight50: moveMarkerBy(+kMarkerEdge, shiftHeld); break;
    case KeyCommandId::MarkerMiddle: moveMarkerTo(ws_.options.Pbreite / 2, shiftHeld); break;
    case KeyCommandId::Unzoom: trigger(a_.unzoom); break;
    case KeyCommandId::TogglePointLabels: rebuildAfter(ws_.options.WE[2]); break;
    case KeyCommandId::PagesClear: applyEffects(c.pagesClear()); break;
    case KeyCommandId::PagesUp: applyEffects(c.pagesUp()); break;
    case KeyCommandId::PagesDown: applyEffects(c.pagesDown()); break;
    case KeyCommandId::ToggleSurfaceLegend: rebuildAfter(ws_.options.Belag); break;
    case KeyCommandId::SaveConcateFile: SaveConcateFile(); break;
    case KeyCommandId::ToggleSection: trigger(a_.section); break;
    case KeyCommandId::ToggleShrinkingToolbar: a_.shrinkingToolbar->toggle(); break;
    case KeyCommandId::XAxisStepOne: applyEffects(c.xAxisStepOne()); break;
    case KeyCommandId::TogglePercentMarkers: rebuildAfter(ws_.options.PROZ); break;
    case KeyCommandId::ToggleZoneMode: trigger(a_.heartZones); break;
    case KeyCommandId::ToggleAxis: trigger(a_.axisSwitch); break;
    case KeyCommandId::OverlayOff: trigger(a_.overlayOff); break;
    // The step mode lasts until the next key release that is not an auto-repeat.
    case KeyCommandId::FineStepsOn: stepKey_ = OverlayStepKey::Fine; break;
    case KeyCommandId::CoarseStepsOn: stepKey_ = OverlayStepKey::Coarse; break;
    case KeyCommandId::SettingsColours: openSettingsDialog(1); break;  // "Farben/Schriften"
    default:
      // The settings dialog, the tour database, the year charts, the clipboard viewer and the
      // ride animation bring their keys along when they arrive.
      break;
  }
}

// The marker moves only with a profile loaded and the first tab shown. Shift adds the
// point-altitude line.
void TFormMain::moveMarkerTo(int x, bool shiftHeld) {
  if (!ws_.options.Loaded || tabs_->currentIndex() != 0) return;
  mouse_->moveCursorMarker(x, shiftHeld ? MarkerLine::PointAltitude : MarkerLine::None);
}

// A negative cursorMarkerX means no marker is shown, so it starts at the right end when moving
// left and at the left end when moving right. For example, with width 850, x = 790 and dx = +50
// gives 840 > 800: on a page before the last it turns to the next page with x = 50, and on the
// last page it stays at 800.
void TFormMain::moveMarkerBy(int dx, bool shiftHeld) {
  if (!ws_.options.Loaded || tabs_->currentIndex() != 0) return;
  const int width = ws_.options.Pbreite;
  int x = mouse_->cursorMarkerX();
  if (x < 0) x = dx < 0 ? width - kMarkerEdge : kMarkerEdge;
  else x += dx;
  // Past an end the neighbouring page is shown, with the marker at its opposite end.
  if (x < kMarkerEdge) {
    if (view_.currentPage > 1) {
      applyEffects(commands_->pagePrevious());
      x = width - kMarkerEdge;
    } else {
      x = kMarkerEdge;
    }
  } else if (x > width - kMarkerEdge) {
    if (view_.currentPage < view_.pageCount) {
      applyEffects(commands_->pageNext());
      x = kMarkerEdge;
    } else {
      x = width - kMarkerEdge;
    }
  }
  moveMarkerTo(x, shiftHeld);
}

}  // namespace alt
