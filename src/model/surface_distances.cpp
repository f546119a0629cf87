/*
 * Walks the points once. Each time a valid code appears, the distance since the last change is
 * added to the running surface; the final stretch is closed at the last point. For example, code 2
 * at 3 km with the last point at 10 km gives 3 km of surface 1 and 7 km of surface 2.
 */
#include "model/surface_distances.h"

namespace alt {
namespace {

bool isSurfaceCode(int code) { return code >= 1 && code <= kSurfaceCodes; }

}  // namespace

SurfaceDistanceTable SurfaceDistances(const TProfile& p) {
  const TDKPType& s = p.series;
  SurfaceDistanceTable km{};
  int current = isSurfaceCode(s.Surface[0]) ? s.Surface[0] : 1;
  double markKm = 0;
  for (int i = 0; i <= p.LastIndex; ++i) {
    if (!isSurfaceCode(s.Surface[i])) continue;
    km[current] += s.Distance[i] - markKm;
    current = s.Surface[i];
    markKm = s.Distance[i];
  }
  km[current] += s.Distance[p.LastIndex] - markKm;
  return km;
}

}  // namespace alt
