// The time or distance axis, section mode and the x-axis step.
#include <algorithm>
#include <cmath>

#include "chart/chart_axes.h"
#include "model/profile_fields.h"
#include "model/tour_length.h"
#include "shell/view_commands.h"

namespace alt {

std::int32_t ViewCommands::durationSeconds() const {
  // An empty or unparsable total time gives 0, so such a tour never reaches the multi-day limit.
  return ParseClockField(ws_.profile.header.TotalTime).value_or(0);
}

double ViewCommands::wholeTourEnd() const {
  if (timeAxis()) return TimeAxisParametersFor(ws_.profile, view_.zoom.tourStartSeconds).endSeconds;
  const TProfile& p = ws_.profile;
  // LastIndex is clamped to the series bounds, so −1 reads slot 0 and a value that is too large
  // reads the last slot.
  return p.series.Distance[std::clamp(p.LastIndex, 0, kProfileSlots - 1)];
}

void ViewCommands::wholeTourWindow() {
  ZoomWindow& z = view_.zoom;
  z.zoomed = false;
  z.paged = false;
  if (timeAxis()) {
    z.startSeconds = 0;
    z.endSeconds = static_cast<std::int32_t>(wholeTourEnd());
  } else {
    z.startKm = 0;
    z.endKm = wholeTourEnd();
  }
}

ViewEffects ViewCommands::toggleAxis() {
  if (!enabled_.axisSwitch) return {.refused = true};
  resetPages();
  // The switch goes to the other axis. toTimeAxis may refuse a multi-day tour and stay on
  // distance, so the overlay start below is read from whichever axis actually resulted.
  ViewEffects e = timeAxis() ? toDistanceAxis() : toTimeAxis();
  display_.overlayOffset = 0;
  view_.zoom.zoomed = false;
  display_.overlayStart = timeAxis() ? view_.zoom.startSeconds : view_.zoom.startKm;
  e |= ViewEffects::NewWindow();
  e.commandsChanged = true;
  return changed(e);
}

ViewEffects ViewCommands::toTimeAxis() {
  view_.sectionMode = false;
  // The time axis runs over one day and wraps at midnight: a tour of 24 h or more would fold
  // its end onto its start.
  if (durationSeconds() >= kMostTimeAxisSeconds) {
    // After a refused switch, the distance window covers the whole tour and timeAxis stays false.
    prompter_.message(MsgKind::Information, kMultiDayTimeAxisText, BtnOk);
    view_.zoom.startKm = 0;
    view_.zoom.endKm = TourLength(ws_.profile);
    return {};
  }
  ZoomWindow& z = view_.zoom;
  z.timeAxis = true;
  const TimeAxisParameters t = TimeAxisParametersFor(ws_.profile, z.tourStartSeconds);
  z.startSeconds = t.startSeconds;
  z.endSeconds = t.endSeconds;
  return {};
}

ViewEffects ViewCommands::toDistanceAxis() {
  TOptions& o = ws_.options;
  o.XSkala = display_.rememberedXSkala;
  // A remembered step below 2 is replaced by one derived from the tour length.
  if (o.XSkala < 2) o.XSkala = AxisStepForDistance(TourLength(ws_.profile));
  ZoomWindow& z = view_.zoom;
  z.timeAxis = false;
  z.startKm = 0;
  // The first page is shown; for example, 120 km over 3 pages gives 0–40 km. A page count of 0 is
  // treated as 1.
  z.endKm = TourLength(ws_.profile) / std::max(view_.pageCount, 1);
  return {};
}

ViewEffects ViewCommands::toggleSection() {
  if (!enabled_.sectionMode) return {.refused = true};
  view_.sectionMode = !view_.sectionMode;
  if (!view_.sectionMode) {
    // Leaving section mode rounds the start kilometre and the step to whole numbers, with the step
    // at least 1; for example, 2.4 becomes 2 and 0.3 becomes 1.
    view_.zoom.startKm = std::round(view_.zoom.startKm);
    TOptions& o = ws_.options;
    o.XSkala = std::max(1.0, std::round(o.XSkala));
  }
  ViewEffects e;
  e.showProfileTab = true;
  e.rebuildChart = true;
  return changed(e);
}

ViewEffects ViewCommands::xAxisStepOne() {
  if (!display_.loaded) return {.refused = true};
  ws_.options.XSkala = 1;
  return changed({.rebuildChart = true});
}

}  // namespace alt
