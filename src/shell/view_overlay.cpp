// Overlay mode: a second tour drawn against the current one, moved by its offset.
#include <algorithm>
#include <cmath>

#include "shell/view_commands.h"

namespace alt {
namespace {

// A tour "has distances" when its fourth-last point lies beyond this (km).
constexpr double kHasDistances = 0.1;

// The checked index is pointCount − 4, held to the vector's bounds. With 10 points it is index 6,
// the fourth-last point; with 4 points or fewer it falls to index 0. No points or an empty vector
// gives false.
bool HasDistances(const std::vector<double>& distance, int pointCount) {
  if (pointCount <= 0 || distance.empty()) return false;
  const int i = std::clamp(pointCount - 4, 0, static_cast<int>(distance.size()) - 1);
  return distance[i] > kHasDistances;
}

}  // namespace

// Example: on a time axis, dragging with the blank held gives 500 s, while the spin arrow with the
// blank gives 250 s. Fine gives 10 s, or 0.1 km on a distance axis, for every input.
double OverlayStepSize(bool timeAxis, OverlayStepKey key, OverlayStepInput input) {
  // The blank's coarse step belongs to dragging and the wheel; the arrows keep the usual step.
  const bool coarse = key == OverlayStepKey::Coarse && input != OverlayStepInput::SpinArrow;
  if (timeAxis) return key == OverlayStepKey::Fine ? 10 : coarse ? 500 : 250;
  return key == OverlayStepKey::Fine ? 0.1 : coarse ? 10 : 1;
}

// Left adds the fine step and Right subtracts it. Up and Down move 2.5 km on a distance axis, not
// the spin button's 1 km. PageUp and PageDown take the coarse 10 km or 500 s.
double OverlayKeyAmount(bool timeAxis, OverlayKeyMove move) {
  switch (move) {
    case OverlayKeyMove::PageUp: return timeAxis ? -500 : -10;
    case OverlayKeyMove::PageDown: return timeAxis ? 500 : 10;
    case OverlayKeyMove::Up: return timeAxis ? -250 : -2.5;
    case OverlayKeyMove::Down: return timeAxis ? 250 : 2.5;
    case OverlayKeyMove::Left: return timeAxis ? 10 : 0.1;
    case OverlayKeyMove::Right: return timeAxis ? -10 : -0.1;
  }
  // Reached only for a value outside the named moves, which gives no change.
  return 0;
}

// A cancelled dialog returns all-false effects rather than a refusal.
ViewEffects ViewCommands::overlayChoose() {
  if (!display_.loaded) return {.refused = true};
  const auto chosen = prompter_.openFileName(kOverlayDialogTitle, ws_.options.folders.profile.string(),
                                             kOverlayDialogFilter);
  if (!chosen) return {};
  return overlayOn(*chosen);
}

// The file is read into a fresh series, and the current overlay is replaced only once the read and
// the duration check both pass. A failure therefore leaves any earlier overlay as it was.
ViewEffects ViewCommands::overlayOn(const std::filesystem::path& path) {
  if (!display_.loaded) return {.refused = true};
  auto series = std::make_unique<TDKP2Type>();
  const OverlayOutcome read = ReadOverlay(ws_, prompter_, path, *series);
  if (!read.ok) return {.refused = true};

  const TProfile& p = ws_.profile;
  // The current tour is checked over LastIndex + 1 points, and the new one over the count the read
  // reported.
  const bool distances = HasDistances(p.series.Distance, p.LastIndex + 1) &&
                         HasDistances(series->Distance, read.pointCount);
  // Without distances the two tours are laid over each other in time, which a tour of a day or
  // more cannot be.
  if (!distances && durationSeconds() >= kMostTimeAxisSeconds) {
    prompter_.message(MsgKind::Information, kMultiDayTimeAxisText, BtnOk);
    return {.refused = true};
  }
  overlaySeries_ = std::move(series);
  display_.overlay = true;
  display_.overlayPointCount = read.pointCount;
  display_.overlayTitle = read.title;
  // On a time axis the axis switch and TV stay barred until overlayOff restores what the load
  // allowed.
  if (distances) {
    view_.zoom.timeAxis = false;
  } else {
    view_.zoom.timeAxis = true;
    display_.axisSwitchAllowed = false;
    display_.tvAllowed = false;
  }
  view_.sectionMode = false;
  view_.kind = ChartKind::Overlay;
  display_.overlayOffset = 0;
  // The DPAR[2] value that applyZoom hands to ZoomStretch starts at 0 with each new overlay.
  ws_.options.DPAR[2] = 0;
  // unzoom restores the x-axis step and stretch, drops pages and zoom, and sets the overlay start
  // to the offset just zeroed.
  ViewEffects e = unzoom();
  e.overlayFieldChanged = true;
  e.commandsChanged = true;
  return e;
}

ViewEffects ViewCommands::overlayOff() {
  if (!display_.overlay) return {.refused = true};
  overlaySeries_.reset();
  display_.overlay = false;
  display_.overlayOffset = 0;
  display_.overlayStart = 0;
  display_.overlayPointCount = 0;
  display_.overlayTitle = {};
  // The load's allowances return only for a tour that had distance at load (above 0.1 km). A tour
  // without distance keeps the bars the overlay set.
  if (display_.endDistance > kHasDistances) {
    display_.axisSwitchAllowed = loadAllows_.axisSwitch;
    display_.sectionAllowed = loadAllows_.section;
    display_.tvAllowed = loadAllows_.tv;
  }
  // set3D leaves the kind alone while overlay mode is on, so it is taken from threeD here.
  view_.kind = display_.threeD ? ChartKind::ThreeD : ChartKind::Flat;
  ViewEffects e;
  e.rebuildChart = true;
  e.overlayFieldChanged = true;
  e.commandsChanged = true;
  return changed(e);
}

ViewEffects ViewCommands::moveOverlay(double amount) {
  // Hundredths of a km and whole seconds are what the field shows; keep the sums on them.
  const auto snap = [](double v) { return std::round(v * 1e6) / 1e6; };
  // Both values move by the same amount, so overlayStart stays the window start plus the offset.
  display_.overlayOffset = snap(display_.overlayOffset + amount);
  display_.overlayStart = snap(display_.overlayStart + amount);
  return changed({.rebuildChart = true, .overlayFieldChanged = true});
}

ViewEffects ViewCommands::overlayStep(OverlayStepKey key, OverlayStepInput input, int direction) {
  if (!display_.overlay || direction == 0) return {.refused = true};
  // Only dragging and the wheel give the click sound.
  if (input != OverlayStepInput::SpinArrow) prompter_.sound(SoundEvent::Click);
  const double step = OverlayStepSize(timeAxis(), key, input);
  return moveOverlay(direction > 0 ? step : -step);
}

ViewEffects ViewCommands::altKey(OverlayKeyMove move) {
  // In overlay mode every Alt move, Left and Right included, shifts the overlay, and the stretch
  // is not touched.
  if (display_.overlay) return moveOverlay(OverlayKeyAmount(timeAxis(), move));
  switch (move) {
    case OverlayKeyMove::PageUp: return stretchStep(0.05);
    case OverlayKeyMove::PageDown: return stretchStep(-0.05);
    case OverlayKeyMove::Up: return stretchStep(0.01);
    case OverlayKeyMove::Down: return stretchStep(-0.01);
    case OverlayKeyMove::Left:
    case OverlayKeyMove::Right: break;
  }
  return {.refused = true};
}

ViewEffects ViewCommands::overlayHome() {
  if (!display_.overlay) return {.refused = true};
  const ZoomWindow& z = view_.zoom;
  const bool partial = z.zoomed || z.paged;
  display_.overlayOffset = 0;
  // Zoomed or paged, the overlay is lined up with the window's start in the unit of the axis.
  display_.overlayStart = partial ? (timeAxis() ? z.startSeconds : z.startKm) : 0;
  prompter_.sound(SoundEvent::Paging);
  return changed({.rebuildChart = true, .overlayFieldChanged = true});
}

}  // namespace alt
