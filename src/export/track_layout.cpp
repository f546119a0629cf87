/*
 * Lays a tour out along the equator and measures distances on the same sphere. EquatorLongitude
 * wraps the arc angle into −180..180; GreatCircleKm is the haversine with `a` capped at 1 so that
 * rounding cannot push asin out of its domain.
 */
#include "export/track_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace alt {

double EquatorLongitude(double distanceKm) {
  const double degrees = distanceKm / kEarthRadiusKm * 180.0 / std::numbers::pi;
  double wrapped = std::fmod(degrees + 180.0, 360.0);
  if (wrapped < 0) wrapped += 360.0;
  return wrapped - 180.0;
}

double GreatCircleKm(double lat1, double lon1, double lat2, double lon2) {
  constexpr double k = std::numbers::pi / 180.0;
  const double dLat = (lat2 - lat1) * k, dLon = (lon2 - lon1) * k;
  const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(lat1 * k) * std::cos(lat2 * k) * std::sin(dLon / 2) * std::sin(dLon / 2);
  return 2 * kEarthRadiusKm * std::asin(std::sqrt(std::min(1.0, a)));
}

}  // namespace alt
