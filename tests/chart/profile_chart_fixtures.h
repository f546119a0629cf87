#pragma once
// Profiles and settings for the drawing tests of the profile chart: a few points built in code,
// colours that tell every part of the chart apart, and a rendered chart to probe.
#include <QColor>
#include <QImage>
#include <initializer_list>
#include <memory>
#include <string>

#include "chart/chart_renderer.h"
#include "chart/chart_palette.h"
#include "chart_test_support.h"

namespace alt::testing {

struct ChartPoint {
  double km = 0;
  int altitude = 0;
  int pulse = 0;
  double speed = 0;
  double temperature = 20;
  int surface = 0;
  int symbol = 0;
  std::string label{};
  int cadence = 0;
  double power = 0;
  int seconds = 0;  // clock time, seconds of the day
};

inline void SetPoint(TProfile& p, int i, const ChartPoint& pt) {
  TDKPType& s = p.series;
  s.Distance[i] = pt.km;
  s.Altitude[i] = pt.altitude;
  s.Pulse[i] = static_cast<std::uint16_t>(pt.pulse);
  s.Speed[i] = pt.speed;
  s.Temperature[i] = pt.temperature;
  s.Surface[i] = static_cast<std::uint16_t>(pt.surface);
  s.Symbol[i] = static_cast<std::uint16_t>(pt.symbol);
  s.PointLabel[i] = pt.label;
  s.Cadence[i] = static_cast<std::uint16_t>(pt.cadence);
  s.Power[i] = pt.power;
  s.DaySeconds[i] = pt.seconds;
}

// Sets LastIndex and the header's maximum altitude from the points 0..last.
inline void Finish(TProfile& p, int last) {
  p.LastIndex = last;
  p.header.MaxAltitude = p.series.Altitude[0];
  for (int i = 1; i <= last; ++i) p.header.MaxAltitude = std::max(p.header.MaxAltitude, p.series.Altitude[i]);
}

inline std::unique_ptr<TProfile> MakeChartProfile(std::initializer_list<ChartPoint> points) {
  auto p = std::make_unique<TProfile>();
  int i = 0;
  for (const ChartPoint& pt : points) SetPoint(*p, i++, pt);
  Finish(*p, std::max(i - 1, 0));
  return p;
}

// Six points a kilometre apart: 0, 500, 1000, 1000, 500, 0 m.
inline std::unique_ptr<TProfile> HillProfile() {
  return MakeChartProfile({{0, 0}, {1, 500}, {2, 1000}, {3, 1000}, {4, 500}, {5, 0}});
}

// `count` points 10 m apart climbing 1 m each, every curve channel filled.
inline std::unique_ptr<TProfile> LongProfile(int count) {
  auto p = std::make_unique<TProfile>();
  for (int i = 0; i < count; ++i) {
    SetPoint(*p, i, {i * 0.01, 200 + i % 700, 120, 25, 15, 0, 0, "", 80, 150, 36000 + i});
  }
  Finish(*p, count - 1);
  return p;
}

// Palette indexes used by ChartOptions, to name the expected colours.
inline constexpr int kAxisIndex = 0;        // black
inline constexpr int kFillIndex = 9;        // yellow
inline constexpr int kSurfaceA = 7, kSurfaceB = 8, kSurfaceC = 10, kSurfaceD = 11;  // red, lime, blue, fuchsia
inline constexpr int kPulseIndex = 1;       // maroon
inline constexpr int kSpeedIndex = 3;       // navy
inline constexpr int kTemperatureIndex = 2; // green
inline constexpr int kZonePulseIndex = 12;  // aqua

inline QColor PaletteColour(int index) { return ChartPalette::Colour(index, Qt::magenta); }

// PlainOptions (600 × 400, no legend, no curves) with colours that tell the parts apart and a
// profile line one pixel wide.
inline TOptions ChartOptions() {
  TOptions o = PlainOptions();
  o.Colors = {kAxisIndex, 7, 5, 14, 6, 0, kFillIndex, 0, kPulseIndex, kSurfaceA, kSurfaceB, kSurfaceC, kSurfaceD,
              kSpeedIndex, kTemperatureIndex, 6, 9, 7, kZonePulseIndex};
  o.PStyle = 1;
  o.PROZ = 0;
  o.PS = {0, 0, 0, 0};
  return o;
}

inline ChartViewState WholeTour(const TProfile& p) { return DistanceView(0, p.series.Distance[p.LastIndex]); }

inline QImage RenderImage(const TProfile& p, const TOptions& o, const ChartViewState& v) {
  const ChartRequest request{p, o, v};
  return RenderChart(request).image;
}

// The layout, colours, fonts and coordinate buffer of one drawing, for the pass functions.
struct PassFixture {
  const TProfile& profile;
  TOptions options;
  ChartViewState view;
  ChartLayout layout;
  ChartColors colors;
  ChartFonts fonts;
  ChartFrame frame;
  CoordinateBuffer buffer;

  PassFixture(const TProfile& p, const TOptions& o, const ChartViewState& v)
      : profile(p),
        options(o),
        view(v),
        layout(computeLayout(o, FiguresFor(p, v), v)),
        colors(ResolveChartColors(o)),
        fonts(ResolveChartFonts(o)),
        frame{layout, colors, fonts} {
    BuildCoordinateBuffer(p, layout, buffer);
  }
  PassFixture(const PassFixture&) = delete;
  ProfilePass pass() const { return {profile, options, view, frame, buffer}; }
};

}  // namespace alt::testing
