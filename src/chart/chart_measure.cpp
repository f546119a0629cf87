/*
 * Computes the readings of the measuring line. MeasureStartAt runs on press, MeasureAt on each
 * move, and MeasuredStretch on release; each reads positions held to the tour's first and last
 * point. On a distance axis, altitudes come from the point at the position. At the start on a time
 * axis, the altitude comes from the pixel row instead. PercentMarkerFor checks, in order, a
 * reversed profile, a full marker list and a missing point, and only then places the label.
 */
#include "chart/chart_measure.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/number_format.h"

namespace alt {
namespace {

constexpr double kSmallestStretch = 0.01;

// A pointer left of the first or right of the last point measures from that point: the
// altitude read there is that point's, so the distance must be too.
double heldToTour(const ChartHitTest& hit, double position) {
  const double first = hit.positionOf(0), last = hit.positionOf(hit.lastIndex());
  if (std::isnan(position)) return first;
  // The position is held only when the first position is not beyond the last, because std::clamp
  // requires lo ≤ hi; otherwise it passes through unchanged.
  if (first <= last) return std::clamp(position, first, last);
  return position;
}

bool pointFromDistance(const TProfile& p, int last, double km) {
  const auto& d = p.series.Distance;
  // True when any point from 0 to last lies at or beyond km.
  return std::any_of(d.begin(), d.begin() + last + 1, [km](double x) { return x >= km; });
}

}  // namespace

MeasureStart MeasureStartAt(const ChartHitTest& hit, int x, int y) {
  MeasureStart m;
  m.x = x;
  m.y = y;
  m.position = heldToTour(hit, hit.positionAtX(x));
  if (hit.timeAxis()) {
    // Held to ±1e9 before rounding, so that the conversion to int stays defined.
    m.altitude = static_cast<int>(std::nearbyint(std::clamp(hit.altitudeAtY(y), -1e9, 1e9)));
  } else {
    m.altitude = hit.profile().series.Altitude[hit.pointAt(m.position)];
  }
  return m;
}

MeasureReading MeasureAt(const ChartHitTest& hit, const MeasureStart& start, int x, int y) {
  MeasureReading r;
  r.x = x;
  r.y = y;
  r.position = heldToTour(hit, hit.positionAtX(x));
  r.point = hit.pointAt(r.position);
  r.altitude = hit.profile().series.Altitude[r.point];
  // 64-bit, so the difference of two int altitudes cannot overflow.
  const long long climb = static_cast<long long>(r.altitude) - start.altitude;
  if (hit.timeAxis()) {
    // On a time axis, start.position is in seconds, so 720 s after the start reads "12 min".
    r.kmField = formatFixed((hit.elapsedOf(r.point) - start.position) / 60, 0) + " min" + " / " +
                std::to_string(climb) + " hm";
    return r;
  }
  const double km = r.position - start.position;
  // A climb of 60 m over 1.00 km gives 60 × 100 / 1000 = 6.0 %. fabs keeps the climb's sign when
  // measuring leftwards, and a zero distance gives 0.
  const double gradient = km == 0 ? 0 : climb * 100 / (std::fabs(km) * 1000);
  r.kmField = formatFixed(km, 2) + " km" + " / " + std::to_string(climb) + " hm / " + formatFixed(gradient, 1) + " %";
  return r;
}

ClimbStretch MeasuredStretch(const ChartHitTest& hit, const MeasureStart& start, const MeasureReading& end) {
  // The start's point is found again from its held position.
  int firstPoint = hit.pointAt(start.position), secondPoint = end.point;
  double first = start.position, second = end.position;
  int firstAltitude = start.altitude, secondAltitude = end.altitude;
  // Measured from right to left: each altitude stays with its own end, so a climb stays a climb.
  if (second < first) {
    std::swap(first, second);
    std::swap(firstPoint, secondPoint);
    std::swap(firstAltitude, secondAltitude);
  }
  ClimbStretch s = ClimbStretchBetween(hit.profile(), firstPoint, secondPoint);
  // On a time axis, startKm and endKm stay as ClimbStretchBetween set them from the points.
  if (!hit.timeAxis()) {
    s.startKm = first;
    s.endKm = second;
  }
  s.startAltitude = firstAltitude;
  s.endAltitude = secondAltitude;
  return s;
}

bool MeasureDialogAllowed(const TProfile& profile) { return profile.MarkerCount < kMaxMarkers; }

PercentMarkerPlace PercentMarkerFor(const ChartHitTest& hit, const ClimbStretch& stretch, int pressY, int releaseY,
                                    const std::string& text, bool reversed) {
  PercentMarkerPlace m;
  if (reversed) {
    m.refusal = MarkerRefusal::Reversed;
    return m;
  }
  if (!MeasureDialogAllowed(hit.profile())) {
    m.refusal = MarkerRefusal::Full;
    return m;
  }
  // The marker goes at the middle of the stretch, in km.
  m.position = (stretch.startKm + stretch.endKm) / 2;
  if (!pointFromDistance(hit.profile(), hit.lastIndex(), m.position)) {
    m.refusal = MarkerRefusal::NoPoint;
    return m;
  }
  const ChartLayout& l = hit.layout();
  // The label goes 12 pixels above the middle of the line (its text is drawn 8 pixels higher).
  const double middleY = std::nearbyint(releaseY - (static_cast<double>(releaseY) - pressY) / 2);
  const double sf = std::max(l.SF, kSmallestStretch);
  // Inverts the altitude mapping with 8 px more: H 400, M 70, middleY 150, startOffset 50 and SF
  // 0.1 give (400 − 70 − 150 − 8 + 50) / 0.1 = 2220 m.
  m.height = static_cast<int>(std::nearbyint((l.H - l.M - middleY - 8 + l.startOffset) / sf));
  m.text = text;
  return m;
}

}  // namespace alt
