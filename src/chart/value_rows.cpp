/*
 * Turns the profile's drawn points into climb and average-speed samples at a fixed x spacing, and
 * places and draws the two value rows. The first call to point records the start distance, time
 * and climb state, so every sample is measured from that point. ValueRowPlacesFor decides which
 * rows are on and at which y. The header and sample builders both use it, so labels and values
 * share the same rows.
 */
#include "chart/value_rows.h"

#include <cmath>

#include "platform/number_format.h"

namespace alt {

ValueRowTracker::ValueRowTracker(int imageWidth, int deadBand)
    : spacing_(imageWidth / 9.0 + 25), deadBand_(deadBand), next_(spacing_) {}

std::optional<ValueRowSample> ValueRowTracker::point(int x, double distance, std::int32_t altitude,
                                                     std::int32_t daySeconds) {
  if (!started_) {
    started_ = true;
    climb_ = StartClimb(deadBand_, altitude);
    firstDistance_ = distance;
    firstSeconds_ = daySeconds;
  }
  // Every point feeds the climb, including those that yield no sample, so the climb covers all
  // drawn points.
  ClimbStep(altitude, climb_);
  if (x < next_) return std::nullopt;
  while (next_ <= x) next_ += spacing_;
  const std::int32_t elapsed = ElapsedSeconds(daySeconds, firstSeconds_);
  // With zero or negative elapsed time, the previous speed is kept.
  if (elapsed > 0) {
    // Distance per second scaled to per hour: 10 units over 1800 s gives 20.
    const double speed = (distance - firstDistance_) / elapsed * 3600;
    if (std::isfinite(speed)) speed_ = speed;
  }
  return ValueRowSample{x, climb_.climb, speed_};
}

ValueRowPlaces ValueRowPlacesFor(const ChartLayout& l) {
  ValueRowPlaces p;
  // The first row sits 5 px below H - M and the second 18 px lower. The speed row moves up to the
  // first row when the climb row is off.
  const int first = l.H - l.M + 5, second = l.H - l.M + 23;
  if (l.flags.climbRow) p.climbY = first;
  if (l.flags.speedRow) p.speedY = l.flags.climbRow ? second : first;
  return p;
}

DisplayList ValueRowHeaderItems(const ProfilePass& pass) {
  DisplayList list;
  const ValueRowPlaces p = ValueRowPlacesFor(pass.layout());
  if (p.climbY) list.text({48, *p.climbY}, QStringLiteral("hm"), pass.fonts().axis, pass.colors().maxAltitude);
  if (p.speedY) list.text({48, *p.speedY}, QStringLiteral("km/h"), pass.fonts().axis, pass.colors().axisFont);
  return list;
}

DisplayList ValueRowSampleItems(const ProfilePass& pass, const ValueRowSample& s) {
  DisplayList list;
  const ValueRowPlaces p = ValueRowPlacesFor(pass.layout());
  if (p.climbY) {
    list.text({s.x, *p.climbY}, QString::number(s.climb), pass.fonts().axis, pass.colors().maxAltitude,
              TextAlign::Centre);
  }
  if (p.speedY) {
    list.text({s.x, *p.speedY}, QString::fromStdString(formatFixed(s.speed, 2)), pass.fonts().axis,
              pass.colors().axisFont, TextAlign::Centre);
  }
  return list;
}

int ValueRowDeadBand(const TOptions& o) { return ClimbDeadBand(o.SourceCode, o.StoredSourceCode, o.HKF); }

}  // namespace alt
