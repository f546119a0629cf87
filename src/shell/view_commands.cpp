// ViewCommands: construction, the state after a load, the enabled commands and the texts the
// window shows.
#include "shell/view_commands.h"

#include <algorithm>
#include <cmath>

#include "platform/number_format.h"
#include "shell/load_view.h"

namespace alt {

ViewEffects& ViewEffects::operator|=(const ViewEffects& o) {
  // The flags are ORed together, while valueBar takes the right side's value unless that is
  // Unchanged, so the later effect wins.
  rebuildChart |= o.rebuildChart;
  removeCursorMarker |= o.removeCursorMarker;
  if (o.valueBar != ValueBarShows::Unchanged) valueBar = o.valueBar;
  commandsChanged |= o.commandsChanged;
  pictureSizeChanged |= o.pictureSizeChanged;
  stretchBoxChanged |= o.stretchBoxChanged;
  pageIndicatorChanged |= o.pageIndicatorChanged;
  overlayFieldChanged |= o.overlayFieldChanged;
  showProfileTab |= o.showProfileTab;
  refused |= o.refused;
  return *this;
}

ViewEffects ViewEffects::NewWindow() {
  ViewEffects e;
  e.rebuildChart = true;
  e.removeCursorMarker = true;
  e.valueBar = ValueBarShows::Totals;
  e.pageIndicatorChanged = true;
  e.overlayFieldChanged = true;
  return e;
}

// `refused` is not counted, so a refused command with no other flag asks for nothing.
bool ViewEffects::any() const {
  return rebuildChart || removeCursorMarker || valueBar != ValueBarShows::Unchanged || commandsChanged ||
         pictureSizeChanged || stretchBoxChanged || pageIndicatorChanged || overlayFieldChanged || showProfileTab;
}

double ClampStretch(double sf) {
  // NaN would fail every comparison inside clamp, so it maps to the minimum explicitly. The
  // rounding turns, for example, 1.2300000000000002 into 1.23.
  if (std::isnan(sf)) return kMinStretch;
  // Sums of hundredths drift by a few ulps; without this 0.01 + 0.01 − 0.01 might fall below 0.01.
  sf = std::round(sf * 1e9) / 1e9;
  return std::clamp(sf, kMinStretch, kMaxStretch);
}

ViewCommands::ViewCommands(Workspace& ws, ChartViewState& view, Prompter& prompter)
    : ws_(ws), view_(view), prompter_(prompter) {
  display_.threeD = ws_.options.KMH[1] != 0;
  display_.rememberedXSkala = ws_.options.XSkala;
  display_.rememberedSF = ws_.options.SF;
  updateEnabled();
}

ViewCommands::~ViewCommands() = default;

ViewEffects ViewCommands::afterLoad(const LoadProfileResult& loaded) {
  if (!loaded.loaded) return afterClear();
  // The curve switches of the window are not part of what a load resets.
  const ChartViewState before = view_;
  // ViewAfterLoad builds a fresh state; the cadence, power and zone switches are then copied back
  // from the state before the load.
  view_ = ViewAfterLoad(ws_.profile, loaded, false);
  view_.cadenceCurve = before.cadenceCurve;
  view_.powerCurve = before.powerCurve;
  view_.zoneMode = before.zoneMode;

  overlaySeries_.reset();
  ViewDisplay d;
  d.loaded = true;
  d.axisSwitchAllowed = loaded.timeSwitchEnabled;
  d.sectionAllowed = loaded.sectionModeEnabled;
  d.tvAllowed = loaded.tvEnabled;
  d.rememberedXSkala = loaded.rememberedXSkala;
  d.rememberedSF = loaded.rememberedSF;
  d.endDistance = loaded.endDistance;
  d.threeD = ws_.options.KMH[1] != 0;
  display_ = d;
  // loadAllows_ keeps the three permissions of this load separately from display_.
  loadAllows_ = {d.axisSwitchAllowed, d.sectionAllowed, d.tvAllowed};
  view_.kind = d.threeD ? ChartKind::ThreeD : ChartKind::Flat;

  ViewEffects e = ViewEffects::NewWindow();
  e.stretchBoxChanged = true;
  e.pictureSizeChanged = true;
  e.commandsChanged = true;
  return changed(e);
}

ViewEffects ViewCommands::afterClear() {
  overlaySeries_.reset();
  // The 3-D choice survives a clear. The current step and stretch are remembered, while zoom,
  // pages and section mode go back to their defaults.
  const bool threeD = display_.threeD;
  display_ = ViewDisplay{};
  display_.threeD = threeD;
  display_.rememberedXSkala = ws_.options.XSkala;
  display_.rememberedSF = ws_.options.SF;
  loadAllows_ = {};
  view_.zoom = ZoomWindow{};
  view_.pageCount = 1;
  view_.currentPage = 1;
  view_.sectionMode = false;
  view_.kind = threeD ? ChartKind::ThreeD : ChartKind::Flat;
  ViewEffects e;
  e.removeCursorMarker = true;
  e.pageIndicatorChanged = true;
  e.overlayFieldChanged = true;
  e.commandsChanged = true;
  return changed(e);
}

ViewEffects ViewCommands::afterConcatenation() {
  if (!display_.loaded) return {};
  // The step in use after concatenation becomes the remembered one before the window is unzoomed.
  display_.rememberedXSkala = ws_.options.XSkala;
  return unzoom();
}

void ViewCommands::updateEnabled() {
  const ViewDisplay& d = display_;
  ViewCommandStates s;
  s.loadedCommands = d.loaded;
  s.axisSwitch = d.loaded && d.axisSwitchAllowed;
  // Section mode requires the distance axis and no overlay; TV also requires the distance axis.
  s.sectionMode = d.loaded && d.sectionAllowed && !timeAxis() && !d.overlay;
  s.tv = d.loaded && d.tvAllowed && !timeAxis();
  s.pageMoves = d.loaded && view_.pageCount > 1;
  s.overlayOff = d.overlay;
  s.overlayOffset = d.overlay;
  s.markerList = d.loaded && ws_.profile.MarkerCount > 0;
  enabled_ = s;
}

ViewEffects ViewCommands::changed(ViewEffects e) {
  const ViewCommandStates before = enabled_;
  updateEnabled();
  // commandsChanged is set whenever any enabled state moved, even if the command itself did not
  // ask for it.
  if (!(before == enabled_)) e.commandsChanged = true;
  return e;
}

std::string ViewCommands::pageIndicator() const {
  return std::to_string(view_.currentPage) + "/" + std::to_string(view_.pageCount);
}

// For example, SF 1.25 gives 125; lround rounds halves away from zero.
int ViewCommands::stretchBoxValue() const { return static_cast<int>(std::lround(ws_.options.SF * 100)); }

std::string ViewCommands::overlayOffsetText() const {
  // The sign is flipped, so an overlay start of 1.5 shows as −1.5. The zero test turns −0.0 into
  // 0.0, so a zero start is never shown as negative.
  const double shown = -display_.overlayStart;
  return formatFixed(shown == 0 ? 0.0 : shown, 2);
}

std::string ViewCommands::pixelText() const {
  // Gives the picture width and height as "Pixel: w*h", e.g. "Pixel: 800*600".
  return "Pixel: " + std::to_string(ws_.options.Pbreite) + "*" + std::to_string(ws_.options.Phoehe);
}

}  // namespace alt
