#pragma once
// A 20 km tour for the mouse tools: a point every 0.1 km and every 10 s from 10:00:00, climbing
// 60 m per km from 280 m (400 m at 2 km, 460 m at 3 km), drawn 1100 pixels wide so that one km
// is 50 pixels (x = 50 + 50 × km) and one metre half a pixel above the baseline y0 = 560.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "chart/chart_hit_test.h"
#include "chart/chart_layout.h"
#include "model/profile_records.h"
#include "platform/number_format.h"

namespace alt::testing {

inline constexpr int kTourLast = 200;
inline constexpr int kTourStart = 10 * 3600;

inline int TourAltitude(int i) { return 280 + 6 * i; }

inline std::unique_ptr<TProfile> RampTour() {
  auto p = std::make_unique<TProfile>();
  TDKPType& s = p->series;
  for (int i = 0; i <= kTourLast; ++i) {
    s.Distance[i] = i / 10.0;
    s.Altitude[i] = TourAltitude(i);
    s.DaySeconds[i] = kTourStart + 10 * i;
    s.TimeText[i] = formatTime(kTourStart + 10 * i);
    s.Pulse[i] = static_cast<std::uint16_t>(100 + i);
    s.Speed[i] = 18;
    s.Temperature[i] = 12.5;
  }
  // Slots beyond the tour hold stale values of an earlier one; no lookup may reach them.
  for (int i = kTourLast + 1; i <= kTourLast + 50; ++i) s.Distance[i] = 1;
  p->LastIndex = kTourLast;
  p->header.TotalDistance = s.Distance[kTourLast];
  p->header.MaxAltitude = TourAltitude(kTourLast);
  p->header.StartTime = formatTime(kTourStart);
  return p;
}

inline TOptions MouseOptions() {
  TOptions o;
  o.Pbreite = 1100;
  o.Phoehe = 600;
  o.OPST = 0;
  o.Belag = 0;
  o.GH = {0, 0};
  o.KMH = {0, 0, 1};
  o.KV = {0, 0, 0};
  o.KV2 = {0, 0};
  o.PDiag = false;
  o.KMS = 0;
  o.SF = 0.5;
  o.DPAR = {1, 1, 0};
  o.Loaded = true;
  return o;
}

inline ChartViewState WholeDistanceView() {
  ChartViewState v;
  v.zoom.startKm = 0;
  v.zoom.endKm = 20;
  v.zoom.tourStartSeconds = kTourStart;
  return v;
}

inline ChartViewState WholeTimeView() {
  ChartViewState v;
  v.zoom.timeAxis = true;
  v.zoom.startSeconds = 0;
  v.zoom.endSeconds = 10 * kTourLast;
  v.zoom.tourStartSeconds = kTourStart;
  return v;
}

inline int XOfKm(double km) { return static_cast<int>(std::lround(50 + 50 * km)); }
inline int YOfAltitude(int metres) { return 560 - metres / 2; }

// Layout and hit test of the ramp tour over a view.
struct MouseFixture {
  std::unique_ptr<TProfile> profile = RampTour();
  TOptions options = MouseOptions();
  ChartLayout layout;
  std::unique_ptr<ChartHitTest> hit;

  explicit MouseFixture(const ChartViewState& view = WholeDistanceView()) { redo(view); }
  void redo(const ChartViewState& view) {
    layout = computeLayout(options, FiguresFor(*profile, view), view);
    hit = std::make_unique<ChartHitTest>(layout, *profile);
  }
};

}  // namespace alt::testing
