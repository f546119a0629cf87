/*
 * Builds the one tour, option set and view that the chart benchmarks share, so each benchmark
 * draws the same data. FullTour fills every slot of the series from smooth sine formulas of the
 * index and then sets the header from what it filled. AllCurvesOn and WholeTourView add settings
 * sized in pixels and a view over the whole distance. WholeTourView reads the distance at
 * LastIndex, so it needs a profile whose LastIndex is already set, as FullTour's is.
 */
#pragma once
// The tour the chart benchmarks draw: about 100 km over three passes, recorded every 2 s
// (25001 points), with every channel and some annotations, and the settings with every curve on.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "chart/chart_view_state.h"
#include "model/options.h"
#include "model/profile_records.h"

namespace bench {

inline constexpr int kTourStartSeconds = 8 * 3600;

inline std::unique_ptr<alt::TProfile> FullTour() {
  auto p = std::make_unique<alt::TProfile>();
  alt::TDKPType& s = p->series;
  const int last = alt::kProfileSlots - 1;
  for (int i = 0; i <= last; ++i) {
    // t runs from 0 at the first slot to 1 at the last, so Distance ends at exactly 100, matching
    // TotalDistance below.
    const double t = static_cast<double>(i) / last;
    s.Distance[i] = 100.0 * t;
    // a barometric altitude in whole metres
    const double hills = std::sin(3 * std::numbers::pi * t);
    // The squared sine gives three climbs, peaking at t = 1/6, 1/2 and 5/6, each 700 m above a 600
    // m floor, with a 40 m ripple on top.
    s.Altitude[i] = static_cast<std::int32_t>(std::lround(600 + 700 * hills * hills + 40 * std::sin(i * 0.013)));
    s.DaySeconds[i] = kTourStartSeconds + 2 * i;
    s.Pulse[i] = static_cast<std::uint16_t>(120 + 40 * std::sin(i * 0.002) + i % 7);
    s.Speed[i] = 22 + 15 * std::sin(i * 0.004) + (i % 11) * 0.3;
    s.Temperature[i] = 16 + 6 * std::sin(i * 0.0005);
    s.Cadence[i] = static_cast<std::uint16_t>(80 + i % 13);
    s.Power[i] = 180 + 90 * std::sin(i * 0.003);
    // A surface code sits on every 3000th point and cycles 1 to 4: i = 0 gets 1, i = 3000 gets 2,
    // i = 9000 gets 4, and i = 12000 gets 1 again.
    s.Surface[i] = static_cast<std::uint16_t>(i % 3000 == 0 ? 1 + i / 3000 % 4 : 0);
    s.Symbol[i] = static_cast<std::uint16_t>(i % 2500 == 1 ? 1 + i / 2500 % 41 : 0);
    if (i % 2000 == 5) s.PointLabel[i].append("Wegpunkt ").append(std::to_string(i / 2000));
  }
  p->LastIndex = last;
  // Taken from the filled slots 0..last only, so it agrees with the series.
  p->header.MaxAltitude = *std::max_element(s.Altitude.begin(), s.Altitude.begin() + last + 1);
  p->header.Interval = 2;
  p->header.TourDate = "14.08.2026";
  p->header.AvgTemperature = 16;
  p->header.TotalDistance = 100;
  // Markers 1 to 10 sit 9.5 km apart, up to 95 km, with texts alternating "1 %", "-2 %", "3 %";
  // index 0 is left untouched.
  for (int m = 1; m <= 10; ++m) {
    s.MarkerPos[m] = m * 9.5;
    s.MarkerHeight[m] = 1500;
    s.MarkerText[m].append(m % 2 == 0 ? "-" : "").append(std::to_string(m)).append(" %");
  }
  p->MarkerCount = 10;
  return p;
}

inline alt::TOptions AllCurvesOn(int width, int height) {
  alt::TOptions o;
  o.Pbreite = width;
  o.Phoehe = height;
  o.KV = {1, 1, 1};
  o.KV2 = {1, 1};
  o.PDiag = false;
  o.XSkala = 10;
  return o;
}

inline alt::ChartViewState WholeTourView(const alt::TProfile& p) {
  alt::ChartViewState v;
  // Ending the zoom at the last point's distance makes the view span the whole tour.
  v.zoom.endKm = p.series.Distance[p.LastIndex];
  v.zoom.tourStartSeconds = kTourStartSeconds;
  v.cadenceCurve = true;
  v.powerCurve = true;
  return v;
}

}  // namespace bench
