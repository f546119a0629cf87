// The editors of the current profile: the coordinate editor ("Koordinaten&editor...", the chart's
// double click) and the percent-marker list ("&Prozentwerteliste...").
#include <QAction>
#include <QMenu>
#include <QTabBar>
#include <QToolBar>
#include <cmath>

#include "chart/chart_hit_test.h"
#include "chart/chart_layout.h"
#include "editors/ui/coordinate_editor.h"
#include "editors/ui/percent_marker_dialog.h"
#include "help/ui/help_window.h"
#include "model/tour_length.h"
#include "model/workspace.h"
#include "shell/settings_io.h"
#include "shell/ui/chart_mouse_controller.h"
#include "shell/ui/glyph_icon.h"
#include "shell/ui/main_window.h"

namespace alt {

void TFormMain::buildEditorCommands(QMenu* menu) {
  a_.coordinateEditor = menu->addAction("Koordinaten&editor...", this, [this] { Koordinateneditor1Click(); });
  a_.coordinateEditor->setObjectName("Koordinateneditor1");
  a_.markerListMenu = menu->addAction("&Prozentwerteliste...", this, [this] { Prozentwerteliste1Click(); });
  a_.markerListMenu->setObjectName("ProzentwertelisteMenu1");
}

void TFormMain::updateEditorStates() {
  if (a_.markerListMenu) a_.markerListMenu->setEnabled(a_.markerList && a_.markerList->isEnabled());
}

void TFormMain::Koordinateneditor1Click() { openCoordinateEditor(-1); }

void TFormMain::openCoordinateEditor(int pointIndex) {
  CoordinateEditorHooks hooks;
  hooks.profileChanged = [this] { editorWroteProfile(); };
  hooks.altitudeJump = [this] { return ReadAltT(store_); };
  hooks.sectionMode = [this] { return view_.sectionMode; };
  hooks.toggleAxis = [this] { applyEffects(commands_->toggleAxis()); };
  hooks.track = [this](int point) { trackEditorPoint(point); };
  hooks.anchor = [this](bool belowToolBar) { return editorAnchor(belowToolBar); };
  // The list prints on the printer the chart prints on.
  hooks.printer = [this] { return &printer(); };
  TFormDatenEingabe editor(ws_, prompter_, std::move(hooks), pointIndex, this);
  if (dialogHook_) dialogHook_(editor);
  else editor.exec();
  renewTitle();
  updateCommandStates();
}

void TFormMain::trackEditorPoint(int point) {
  // The editor's rows may run past the profile until they are taken over.
  if (!ws_.options.Loaded || tabs_->currentIndex() != 0 || point < 0 || point > ws_.profile.LastIndex) return;
  const ChartLayout layout = computeLayout(ws_.options, FiguresFor(ws_.profile, view_), view_);
  if (!(layout.xScale > 0)) return;
  const ChartHitTest hit(layout, ws_.profile);
  // Rounded down: the marker reads the first point at or beyond its pixel, which is then this one.
  const double x = kPlotLeft + (hit.positionOf(point) - layout.windowStart) * layout.xScale;
  mouse_->moveCursorMarker(static_cast<int>(std::floor(x)), MarkerLine::None);
}

QPoint TFormMain::editorAnchor(bool belowToolBar) const {
  const QPoint corner = frameGeometry().topLeft();
  if (!belowToolBar) return corner;
  int bottom = 0;
  for (QToolBar* bar : findChildren<QToolBar*>()) {
    if (bar->isVisible() && toolBarArea(bar) == Qt::TopToolBarArea) bottom = std::max(bottom, bar->geometry().bottom() + 1);
  }
  return {corner.x(), mapToGlobal(QPoint(0, bottom)).y()};
}

void TFormMain::editorWroteProfile() {
  ViewEffects e;
  if (commands_->display().loaded) {
    // The distances may have moved: the chart starts again at the first point, and the x-axis
    // step of the new length becomes the one to restore.
    e = commands_->afterConcatenation();
  } else if (ws_.options.Loaded) {
    // Points typed into an empty profile: it is shown as if it had been loaded.
    LoadProfileResult r;
    r.attempted = r.loaded = true;
    r.rememberedXSkala = ws_.options.XSkala;
    r.rememberedSF = ws_.options.SF;
    r.stretchBoxValue = static_cast<int>(ws_.options.SF * 100 + 0.5);
    r.zoomStartKm = ws_.profile.series.Distance[0];
    r.zoomEndKm = TourLength(ws_.profile);
    r.endDistance = ws_.profile.series.Distance[std::max(ws_.profile.LastIndex - 1, 0)];
    e = commands_->afterLoad(r);
  }
  e.rebuildChart = true;
  e.valueBar = ValueBarShows::Totals;
  e.commandsChanged = true;
  applyEffects(e);
  renewTitle();
}

void TFormMain::Prozentwerteliste1Click() {
  if (!ws_.options.Loaded || ws_.profile.MarkerCount == 0) return;
  PercentMarkerHooks hooks;
  hooks.rebuild = [this] {
    tabs_->setCurrentIndex(0);
    rebuildChart();
  };
  hooks.markersChanged = [this] {
    updateCommandStates();
    renewTitle();
  };
  hooks.help = [this](int topic) { ShowHelpTopic(topic, this); };
  PercentMarkerDialog dialog(ws_, prompter_, std::move(hooks), this);
  if (dialogHook_) dialogHook_(dialog);
  else dialog.exec();
  updateCommandStates();
  rebuildChart();
}

}  // namespace alt
