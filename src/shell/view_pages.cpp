// Pages: the tour split into N equal parts, one of them shown.
#include <algorithm>
#include <cmath>

#include "model/tour_length.h"
#include "shell/view_commands.h"

namespace alt {
namespace {

// A page narrower than this (km, or seconds on a time axis) is not offered.
constexpr double kNarrowestPage = 2;

}  // namespace

// A time axis is paged over wholeTourEnd, and a distance axis over TourLength.
double ViewCommands::pagingLength() const {
  return timeAxis() ? wholeTourEnd() : TourLength(ws_.profile);
}

void ViewCommands::resetPages() {
  view_.pageCount = 1;
  view_.currentPage = 1;
  view_.zoom.paged = false;
}

// Example: a 30 km tour in 3 pages shows 10..20 km for page 2. The page is clamped into 1..n, and
// a page count below 1 counts as 1. On a time axis the bounds are rounded to whole seconds.
// Showing a page clears zoomed, and paged is set only when there is more than one page.
void ViewCommands::showPage(int page) {
  const int n = std::max(view_.pageCount, 1);
  page = std::clamp(page, 1, n);
  view_.currentPage = page;
  ZoomWindow& z = view_.zoom;
  const double length = pagingLength();
  const double start = (page - 1) * length / n;
  const double end = page * length / n;
  z.zoomed = false;
  z.paged = n > 1;
  if (timeAxis()) {
    z.startSeconds = static_cast<std::int32_t>(std::lround(start));
    z.endSeconds = static_cast<std::int32_t>(std::lround(end));
  } else {
    z.startKm = start;
    z.endKm = end;
  }
  display_.overlayStart = (timeAxis() ? z.startSeconds : z.startKm) + display_.overlayOffset;
}

namespace {

ViewEffects PageShown(bool paged) {
  ViewEffects e;
  e.rebuildChart = true;
  e.pageIndicatorChanged = true;
  e.overlayFieldChanged = true;
  e.valueBar = paged ? ValueBarShows::Window : ValueBarShows::Totals;
  return e;
}

}  // namespace

ViewEffects ViewCommands::pagesUp() {
  if (!display_.loaded) return {.refused = true};
  // A tour whose first point lies beyond 0 km is refused with a message.
  if (ws_.profile.series.Distance[0] > 0) {
    prompter_.message(MsgKind::Information, kZeroPointPagesText, BtnOk);
    return {.refused = true};
  }
  // Example: a 7 km tour already in 3 pages would give 7 / 4 = 1.75 km pages, below 2, so it is
  // refused without a message.
  if (pagingLength() / (view_.pageCount + 1) < kNarrowestPage) return {.refused = true};
  ++view_.pageCount;
  showPage(1);
  TOptions& o = ws_.options;
  // The x-axis step becomes a whole number, at least 1.
  o.XSkala = std::max(1.0, std::round(o.XSkala));
  prompter_.sound(SoundEvent::Paging);
  return changed(PageShown(true));
}

ViewEffects ViewCommands::pagesDown() {
  if (!display_.loaded || view_.pageCount <= 1) return {.refused = true};
  --view_.pageCount;
  showPage(1);
  prompter_.sound(SoundEvent::Paging);
  // Going down to a single page shows the tour's totals again.
  return changed(PageShown(view_.pageCount > 1));
}

ViewEffects ViewCommands::pageNext() {
  if (!display_.loaded || view_.currentPage >= view_.pageCount) return {.refused = true};
  showPage(view_.currentPage + 1);
  prompter_.sound(SoundEvent::Paging);
  return changed(PageShown(true));
}

ViewEffects ViewCommands::pagePrevious() {
  if (!display_.loaded || view_.currentPage <= 1) return {.refused = true};
  showPage(view_.currentPage - 1);
  prompter_.sound(SoundEvent::Paging);
  return changed(PageShown(true));
}

ViewEffects ViewCommands::pageFirst() {
  if (!display_.loaded || view_.pageCount <= 1) return {.refused = true};
  showPage(1);
  prompter_.sound(SoundEvent::Paging);
  return changed(PageShown(true));
}

ViewEffects ViewCommands::pageLast() {
  if (!display_.loaded || view_.pageCount <= 1) return {.refused = true};
  showPage(view_.pageCount);
  prompter_.sound(SoundEvent::Paging);
  return changed(PageShown(true));
}

ViewEffects ViewCommands::pagesClear() {
  if (!display_.loaded || view_.pageCount <= 1) return {.refused = true};
  view_.pageCount = 1;
  showPage(1);
  prompter_.sound(SoundEvent::Paging);
  return changed(PageShown(false));
}

}  // namespace alt
