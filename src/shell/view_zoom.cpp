// Zoom by the rectangle, and "Unzoom".
#include <algorithm>
#include <cmath>

#include "chart/chart_zoom_pick.h"
#include "model/tour_length.h"
#include "shell/view_commands.h"

namespace alt {
namespace {

// The view counts as partial when this much or more of the tour's end lies outside it.
constexpr double kPartialTail = 0.1;

}  // namespace

// The x-axis step and stretch saved as remembered values are put back. The overlay start takes the
// offset alone.
ViewEffects ViewCommands::unzoom() {
  if (!display_.loaded) return {.refused = true};
  TOptions& o = ws_.options;
  o.XSkala = display_.rememberedXSkala;
  o.SF = ClampStretch(display_.rememberedSF);
  resetPages();
  wholeTourWindow();
  display_.overlayStart = display_.overlayOffset;
  ViewEffects e = ViewEffects::NewWindow();
  e.stretchBoxChanged = true;
  return changed(e);
}

ViewEffects ViewCommands::applyZoom(const ZoomRequest& r) {
  if (!display_.loaded) return {.refused = true};
  const TProfile& p = ws_.profile;
  TOptions& o = ws_.options;
  // Dragging left or right gives the same window.
  double start = std::min(r.pressPosition, r.releasePosition);
  double end = std::max(r.pressPosition, r.releasePosition);
  if (!std::isfinite(start) || !std::isfinite(end)) return {.refused = true};
  const double tourEnd = wholeTourEnd();
  if (timeAxis()) {
    start = std::round(start);
    // The end is capped at the tour's duration, or at wholeTourEnd when the duration is not
    // positive.
    end = std::min(std::round(end), static_cast<double>(durationSeconds() > 0 ? durationSeconds() : tourEnd));
  } else {
    // Section mode keeps a fractional start; otherwise it snaps to a whole km.
    if (!view_.sectionMode) start = std::round(start);
    end = std::min(end, TourLength(p));
    end = std::min(end, tourEnd);
  }
  start = std::max(start, 0.0);
  // Example: with a tour end of 50 and a window of 0..49.95, only 0.05 lies outside, so the view
  // is not partial and the totals are shown.
  const bool partial = tourEnd - end > kPartialTail || start != 0;
  // Example: outside section mode, 3.2..3.4 km becomes 3..3.4, which is narrower than 0.5 and so
  // refused.
  if (end - start < 0.5) return {.refused = true};

  const bool paged = view_.pageCount > 1;
  ZoomWindow& z = view_.zoom;
  // While paged the window is kept, and only the stretch follows the rectangle.
  if (!paged) {
    if (timeAxis()) {
      z.startSeconds = static_cast<std::int32_t>(start);
      z.endSeconds = static_cast<std::int32_t>(end);
    } else {
      // The x-axis step comes from the window's width rounded to whole km.
      if (!view_.sectionMode) o.XSkala = AxisStepForDistance(std::round(end - start));
      z.startKm = start;
      z.endKm = end;
    }
    z.zoomed = partial;
  }

  // The highest altitude shown comes to the rectangle's top edge; a flat or upside-down
  // rectangle keeps the stretch as it was.
  const int top = std::min(r.pressY, r.releaseY);
  const double highest = partial || paged ? r.highestDrawnAltitude : p.header.MaxAltitude;
  o.SF = ClampStretch(ZoomStretch(r.chartHeight, r.bottomMargin, top, static_cast<std::int32_t>(highest), o.DPAR[2], o.SF));

  // The overlay start follows the window's start plus the current offset.
  display_.overlayStart = (timeAxis() ? z.startSeconds : z.startKm) + display_.overlayOffset;
  ViewEffects e;
  e.rebuildChart = true;
  e.valueBar = partial ? ValueBarShows::Window : ValueBarShows::Totals;
  e.stretchBoxChanged = true;
  e.overlayFieldChanged = display_.overlay;
  return changed(e);
}

}  // namespace alt
