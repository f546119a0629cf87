/*
 * Builds the surface page from the per-surface distances and the header's total distance. Entry k
 * + 1 of the distance table belongs to surface name k. With no total distance, every share and
 * percent is 0 and the pie is drawn as one full circle.
 */
#include "analysis/surface_shares.h"

#include "model/surface_distances.h"
#include "platform/number_format.h"

namespace alt {

SurfacePage BuildSurfacePage(const TProfile& p, const TOptions& o) {
  const SurfaceDistanceTable distances = SurfaceDistances(p);
  const double total = p.header.TotalDistance;
  SurfacePage page;
  page.fullPie = !(total > 0);
  for (int k = 0; k < kSurfaceNames; ++k) {
    const double km = distances[k + 1];
    const double share = total > 0 ? km * 100 / total : 0;
    page.kilometres[k] = km;
    page.percents[k] = total > 0 ? static_cast<int>(share + 0.5) : 0;
    page.rows[k] = {o.personal.SurfaceNames[k] + ":", formatFixed(km, 2) + " km", formatFixed(share, 1) + " %"};
  }
  page.rows[kSurfaceNames] = {"Total:", formatFixed(total, 2) + " km", "100 %"};
  return page;
}

}  // namespace alt
