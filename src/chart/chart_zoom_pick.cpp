/*
 * Turns a zoom-rectangle drag into a window on the chart's axis and, on release, into the changes
 * the view should make. ZoomAtRelease builds on ZoomWindowAt, holds the end to the last recorded
 * distance and decides whether the window is partial. It then derives a new vertical stretch from
 * the rectangle's top edge via ZoomStretch.
 */
#include "chart/chart_zoom_pick.h"

#include <algorithm>
#include <cmath>

#include "model/tour_length.h"
#include "platform/number_format.h"

namespace alt {
namespace {

constexpr double kSmallestStretch = 0.01;
constexpr double kLargestStretch = 2.00;
// A window that ends this close to the tour's end still counts as reaching it.
constexpr double kPartialTolerance = 0.1;

std::string minutes(double seconds) { return formatFixed(seconds / 60, 0) + " min"; }

}  // namespace

ZoomSelection ZoomWindowAt(const ChartHitTest& hit, double pressPosition, double position, bool sectionMode) {
  ZoomSelection z;
  // Dragging leftwards gives the same window as dragging rightwards.
  z.start = std::min(pressPosition, position);
  z.end = std::max(pressPosition, position);
  const double tourEnd = hit.tourEnd();
  if (hit.timeAxis()) {
    z.start = std::nearbyint(z.start);
    z.end = std::nearbyint(z.end);
  } else if (!sectionMode) {
    z.start = std::nearbyint(z.start);
  }
  if (z.start < 0) z.start = 0;
  if (z.end > tourEnd) z.end = tourEnd;
  if (hit.timeAxis()) {
    z.kmField = minutes(z.start) + " / " + minutes(z.end) + " / " + minutes(z.end - z.start);
  } else {
    z.kmField = formatFixed(z.start, 2) + " km" + " / " + formatFixed(z.end, 2) + " km / " +
                formatFixed(z.end - z.start, 2) + " km";
  }
  return z;
}

double ZoomStretch(int H, int M, int top, std::int32_t highest, std::int32_t lowest, double current) {
  const double divisor = static_cast<double>(highest) - lowest;
  // The negated test also rejects NaN, not just a zero or negative altitude range.
  if (!(divisor > 0)) return current;
  // Example: H 600, M 40, top 140, highest 900, lowest 400 gives (600 − 40 − 140 − 20) ÷ 500 =
  // 0.8.
  const double sf = (H - M - top - 20) / divisor;
  if (!(sf > 0) || !std::isfinite(sf)) return current;
  return std::clamp(sf, kSmallestStretch, kLargestStretch);
}

ZoomOutcome ZoomAtRelease(const ChartHitTest& hit, const ZoomRelease& r) {
  const ZoomSelection window = ZoomWindowAt(hit, r.pressPosition, r.releasePosition, r.sectionMode);
  ZoomOutcome out;
  out.start = window.start;
  out.end = window.end;
  if (!hit.timeAxis()) {
    // On a distance axis the end is also held to the distance of the last recorded point.
    out.end = std::min(out.end, hit.profile().series.Distance[hit.lastIndex()]);
    out.start = std::max(out.start, 0.0);
  }
  // Example on a 50 km tour: a window ending at 49.95 still reaches the end, one ending at 49.8 is
  // partial, as is any window starting after 0.
  out.partial = hit.tourEnd() - out.end > kPartialTolerance || out.start != 0;
  // A 0.4 km window rounds to 0 and returns with changed false; 0.6 rounds to 1.
  const double width = std::nearbyint(out.end - out.start);
  if (!(width > 0)) return out;

  out.changed = true;
  out.setWindow = !r.paged;
  if (out.setWindow && !hit.timeAxis() && !r.sectionMode) out.distanceStep = AxisStepForDistance(width);
  const ChartLayout& l = hit.layout();
  // A partial or paged view is stretched against the highest altitude actually drawn, the whole
  // tour against the header's maximum.
  const std::int32_t highest = out.partial || r.paged ? r.highestDrawnAltitude : r.maxAltitude;
  // The smaller y of press and release is the rectangle's top edge.
  out.SF = ZoomStretch(l.H, l.M, std::min(r.pressY, r.releaseY), highest, l.startAltitude, r.currentSF);
  out.stretchPercent = static_cast<int>(std::nearbyint(out.SF * 100));
  return out;
}

}  // namespace alt
