/*
 * Tests CurveRuns, which turns one drawing pass over a profile into polylines per curve kind, each
 * with a colour key, and CurveShown, which reports which curves the switches enable. Each test
 * builds a profile with MakeChartProfile or a local builder and wraps it in a PassFixture with
 * options and a view. It then compares the runs with rows from the conversion helpers (PulseToY,
 * SpeedToY, TemperatureToY, GradientToY, PowerToY). The last test rebuilds every curve segment by
 * segment from the fixture's coordinate buffer. It requires the reduced runs to render identical
 * pixels with a bounded point count.
 */
#include "chart/chart_curves.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "chart/chart_curve_axes.h"
#include "chart/column_spans.h"
#include "chart/curve_values.h"
#include "profile_chart_fixtures.h"

namespace alt {
namespace {

using testing::ChartOptions;
using testing::ChartPoint;
using testing::MakeChartProfile;
using testing::PassFixture;

// Every point of every run, in order.
QPolygon Joined(const std::vector<CurveRun>& runs) {
  QPolygon all;
  for (const CurveRun& r : runs) all << r.line;
  return all;
}

// Four points at km 0 to 3 spread over x 50 to 550 land on 50, 217, 383 and 550, at 500/3 px per
// km rounded. Every row is capped at curveFloor, as the last expected point shows.
TEST(PulseCurve, SegmentsRunFromThePreviousValueToThisOne) {
  const auto p = MakeChartProfile({{0, 0, 100}, {1, 0, 150}, {2, 0, 150}, {3, 0, 300}});
  TOptions o = ChartOptions();
  // KV[0] switches the pulse curve on.
  o.KV[0] = 1;
  const PassFixture f(*p, o, testing::DistanceView(0, 3));
  const auto runs = CurveRuns(f.pass(), CurveKind::Pulse);
  ASSERT_EQ(runs.size(), 1u);
  const ChartLayout& l = f.layout;
  // point 0 has no segment; the first one starts at point 0's x and value
  EXPECT_EQ(runs[0].line, QPolygon({{50, PulseToY(l, 100)},
                                    {217, PulseToY(l, 150)},
                                    {383, PulseToY(l, 150)},
                                    {550, l.curveFloor < PulseToY(l, 300) ? l.curveFloor : PulseToY(l, 300)}}));
  EXPECT_EQ(QColor::fromRgb(runs[0].key.rgb), testing::PaletteColour(testing::kPulseIndex));
}

TEST(PulseCurve, NoValueIsDrawnBelowTheCurveFloor) {
  const auto p = MakeChartProfile({{0, 0, 0}, {1, 0, 0}});
  TOptions o = ChartOptions();
  o.KS[1] = 60;  // pulse low 60: a pulse of 0 would lie below the baseline
  const PassFixture f(*p, o, testing::DistanceView(0, 1));
  // Every point of a pulse of 0, including the start of the first segment, is clamped to
  // curveFloor.
  for (const QPoint& pt : Joined(CurveRuns(f.pass(), CurveKind::Pulse))) EXPECT_EQ(pt.y(), f.layout.curveFloor);
}

TEST(PulseCurve, ZoneModeUsesTheZonePulseColour) {
  const auto p = MakeChartProfile({{0, 0, 100}, {1, 0, 150}});
  ChartViewState v = testing::DistanceView(0, 1);
  v.zoneMode = true;
  const PassFixture f(*p, ChartOptions(), v);
  const auto runs = CurveRuns(f.pass(), CurveKind::Pulse);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(QColor::fromRgb(runs[0].key.rgb), testing::PaletteColour(testing::kZonePulseIndex));
}

// The view runs from km 0.5 to 2.5. The first segment starts at the left edge x 50 and carries
// point 0's speed of 10, even though point 0 lies before the window.
TEST(ZoomedCurves, StartAtTheLeftEdgeWithThePreviousPointsValueAndEndAtTheRightEdge) {
  const auto p = MakeChartProfile({{0, 0, 0, 10}, {1, 0, 0, 20}, {2, 0, 0, 30}, {3, 0, 0, 40}});
  const PassFixture f(*p, ChartOptions(), testing::DistanceView(0.5, 2.5));
  const QPolygon line = Joined(CurveRuns(f.pass(), CurveKind::Speed));
  const ChartLayout& l = f.layout;
  ASSERT_EQ(line.size(), 4);
  EXPECT_EQ(line[0], QPoint(50, SpeedToY(l, 10)));
  EXPECT_EQ(line[1], QPoint(DistanceToX(l, 1), SpeedToY(l, 20)));
  EXPECT_EQ(line[2], QPoint(DistanceToX(l, 2), SpeedToY(l, 30)));
  // point 3 lies past the window: its segment ends at the right edge with its value
  EXPECT_EQ(line.last(), QPoint(l.plotRight(), SpeedToY(l, 40)));
}

// The −39 at point 2 counts as unrecorded. Both the segment into it and the segment out of it are
// dropped, so the curve splits into two runs. At 100 px per km the first run ends at point 1 (x
// 150) and the second starts at point 3 (x 350).
TEST(TemperatureCurve, AnUnrecordedTemperatureEndsNoSegment) {
  const auto p = MakeChartProfile({{0, 0, 0, 0, 10}, {1, 0, 0, 0, 12}, {2, 0, 0, 0, -39}, {3, 0, 0, 0, 14},
                                   {4, 0, 0, 0, 15}, {5, 0, 0, 0, 16}});
  const PassFixture f(*p, ChartOptions(), testing::DistanceView(0, 5));
  for (CurveKind kind : {CurveKind::Temperature, CurveKind::Windchill}) {
    const auto runs = CurveRuns(f.pass(), kind);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].line.last().x(), 150);   // up to point 1
    EXPECT_EQ(runs[1].line.first().x(), 350);  // from point 3
    for (const CurveRun& r : runs)
      for (const QPoint& pt : r.line) EXPECT_NE(pt.y(), TemperatureToY(f.layout, -39));
  }
}

// Every speed here is below 8 km/h (5, 7.9 and 0), so the windchill runs equal the temperature
// runs. At 30 km/h the windchill row has a larger y, so it is drawn lower.
TEST(WindchillCurve, BelowEightKilometresAnHourItIsTheTemperatureCurve) {
  const auto p = MakeChartProfile({{0, 0, 0, 5, 10}, {1, 0, 0, 7.9, 12}, {2, 0, 0, 0, 8}});
  const PassFixture f(*p, ChartOptions(), testing::DistanceView(0, 2));
  EXPECT_EQ(Joined(CurveRuns(f.pass(), CurveKind::Windchill)), Joined(CurveRuns(f.pass(), CurveKind::Temperature)));
  const auto fast = MakeChartProfile({{0, 0, 0, 30, 10}, {1, 0, 0, 30, 12}});
  const PassFixture g(*fast, ChartOptions(), testing::DistanceView(0, 1));
  EXPECT_GT(Joined(CurveRuns(g.pass(), CurveKind::Windchill)).last().y(),
            Joined(CurveRuns(g.pass(), CurveKind::Temperature)).last().y());
}

TEST(PowerAndCadence, OnTheirOwnScales) {
  // The ninth and tenth fields are cadence (60, 90) and power (0, 600). Cadence is drawn on the
  // pulse scale, in purple, and power on its own scale, in blue.
  const auto p = MakeChartProfile({{0, 0, 0, 0, 20, 0, 0, "", 60, 0}, {1, 0, 0, 0, 20, 0, 0, "", 90, 600}});
  const PassFixture f(*p, ChartOptions(), testing::DistanceView(0, 1));
  EXPECT_EQ(Joined(CurveRuns(f.pass(), CurveKind::Power)).last().y(), PowerToY(f.layout, 600));
  EXPECT_EQ(Joined(CurveRuns(f.pass(), CurveKind::Cadence)).last().y(), PulseToY(f.layout, 90));
  EXPECT_EQ(QColor::fromRgb(CurveRuns(f.pass(), CurveKind::Cadence)[0].key.rgb), QColor(128, 0, 128));
  EXPECT_EQ(QColor::fromRgb(CurveRuns(f.pass(), CurveKind::Power)[0].key.rgb), QColor(0, 0, 255));
}

// ---- gradient ----

TEST(GradientCurve, FortyFivePercentIsDrawnAtThirtyAsACurve) {
  // 45 m over 0.1 km
  const auto p = MakeChartProfile({{0, 100}, {0.1, 145}, {0.2, 190}});
  // KV2[0] switches the gradient on. PDiag false draws it as a curve on the chart instead of in
  // the diagram.
  TOptions o = ChartOptions();
  o.KV2[0] = 1;
  o.PDiag = false;
  const PassFixture f(*p, o, testing::DistanceView(0, 0.2));
  const QPolygon line = Joined(CurveRuns(f.pass(), CurveKind::Gradient));
  // 45 m over 0.1 km is 45 %, which is drawn at 30 % and, like any curve row, no lower than
  // curveFloor.
  const int at30 = std::min(GradientToY(f.layout, 30), f.layout.curveFloor);
  // point 1: from 0 % to 45 %; point 2: from 45 % to 45 %
  EXPECT_EQ(line, QPolygon({{50, GradientToY(f.layout, 0)}, {300, at30}, {550, at30}}));
}

// In the diagram the same 45 % is clamped to 20, the top row H + a − 165, while 0 % lies on the
// zero line H + a − 120.
TEST(GradientDiagram, FortyFivePercentIsDrawnAtTwentyInTheDiagram) {
  const auto p = MakeChartProfile({{0, 100}, {0.1, 145}, {0.2, 190}});
  TOptions o = ChartOptions();
  o.KV2[0] = 1;
  o.PDiag = true;
  const PassFixture f(*p, o, testing::DistanceView(0, 0.2));
  const int a = GradientDiagramOffset(f.layout.flags);
  const QPolygon line = Joined(CurveRuns(f.pass(), CurveKind::Gradient));
  EXPECT_EQ(line, QPolygon({{50, f.layout.H + a - 120}, {300, f.layout.H + a - 165}, {550, f.layout.H + a - 165}}));
}

// A new run starts wherever the colour changes. Here only the segment with both ends negative is
// blue, and the runs share their joining point.
TEST(GradientDiagram, DownhillSegmentsAreBlueTheOthersMaroon) {
  const auto p = MakeChartProfile({{0, 100}, {0.1, 90}, {0.2, 80}, {0.3, 85}});
  TOptions o = ChartOptions();
  o.KV2[0] = 1;
  const PassFixture f(*p, o, testing::DistanceView(0, 0.3));
  const auto runs = CurveRuns(f.pass(), CurveKind::Gradient);
  ASSERT_EQ(runs.size(), 3u);
  // 0 → −10 maroon, −10 → −10 blue, −10 → +5 maroon
  EXPECT_EQ(QColor::fromRgb(runs[0].key.rgb), QColor(128, 0, 0));
  EXPECT_EQ(QColor::fromRgb(runs[1].key.rgb), QColor(0, 0, 255));
  EXPECT_EQ(QColor::fromRgb(runs[2].key.rgb), QColor(128, 0, 0));
  EXPECT_EQ(runs[1].line.first(), runs[0].line.last());
}

// Points 1 and 2 are both at 0.1 km. The 390 m step between them has no length and must give 0 %
// instead of dividing by zero.
TEST(GradientCurve, EqualDistancesGiveZeroPercent) {
  const auto p = MakeChartProfile({{0, 100}, {0.1, 110}, {0.1, 500}, {0.2, 500}});
  TOptions o = ChartOptions();
  o.KV2[0] = 1;
  o.PDiag = false;
  const PassFixture f(*p, o, testing::DistanceView(0, 0.2));
  const QPolygon line = Joined(CurveRuns(f.pass(), CurveKind::Gradient));
  ASSERT_GE(line.size(), 3);
  // the step into point 2 has no length: 0 %
  EXPECT_TRUE(line.contains(QPoint(f.buffer.x[2], GradientToY(f.layout, 0))));
}

// A rise of 2,000,000,000 m over 1e-312 km overflows to an infinite gradient. The curve must skip
// it and still draw the later steps.
TEST(GradientCurve, AnOverflowingStepIsSkippedAndDrawingGoesOn) {
  const auto p = MakeChartProfile({{0, 0}, {1e-312, 2'000'000'000}, {0.1, 2'000'000'000}, {0.2, 2'000'000'010}});
  TOptions o = ChartOptions();
  o.KV2[0] = 1;
  o.PDiag = false;
  const PassFixture f(*p, o, testing::DistanceView(0, 0.2));
  const auto runs = CurveRuns(f.pass(), CurveKind::Gradient);
  ASSERT_EQ(runs.size(), 1u);
  // points 1 and 2 touch the overflowing step; only point 3's segment is left
  EXPECT_EQ(runs[0].line.first().x(), f.buffer.x[2]);
  EXPECT_EQ(runs[0].line.last().x(), f.buffer.x[3]);
}

// Points every 0.01 km rising 1 m each give a steady 10 % from point 1 on; point 0 has 0 %.
std::unique_ptr<TProfile> SteadyClimb(int points) {
  auto p = std::make_unique<TProfile>();
  for (int i = 0; i < points; ++i) testing::SetPoint(*p, i, {i * 0.01, 100 + i});  // 10 %
  testing::Finish(*p, points - 1);
  return p;
}

// Interval 5 together with StoredSourceCode 12 thins the gradient curve. The first drawn segment
// runs from point 0's 0 % at x 50 straight to index 7.
TEST(GradientCurve, FrequentZelRecordingsDrawEveryFourthPointFromIndexFive) {
  auto p = SteadyClimb(20);
  p->header.Interval = 5;
  TOptions o = ChartOptions();
  o.KV2[0] = 1;
  o.PDiag = false;
  o.StoredSourceCode = 12;
  const PassFixture f(*p, o, testing::WholeTour(*p));
  const QPolygon line = Joined(CurveRuns(f.pass(), CurveKind::Gradient));
  // drawn points are counted from 1: the 4th, 8th, ... are indexes 3, 7, 11, 15, 19; 3 is below 5
  const int y10 = GradientToY(f.layout, 10);
  EXPECT_EQ(line, QPolygon({{50, GradientToY(f.layout, 0)}, {f.buffer.x[7], y10}, {f.buffer.x[11], y10},
                            {f.buffer.x[15], y10}, {f.buffer.x[19], y10}}));
  // the same profile from any other source draws every point
  o.StoredSourceCode = 5;
  const PassFixture g(*p, o, testing::WholeTour(*p));
  const QPolygon every = Joined(CurveRuns(g.pass(), CurveKind::Gradient));
  ASSERT_EQ(every.size(), 20);  // 0 % at point 0, then 10 % at each point
  EXPECT_EQ(every[1], QPoint(g.buffer.x[1], y10));
  EXPECT_EQ(every.last(), QPoint(g.buffer.x[19], y10));
}

// A 20000-point tour on a 2500 px wide image: every curve kind must end at point 15000's x, so
// later points add no segment.
TEST(Curves, PointsPastIndex15000GetNoCurves) {
  const auto p = testing::LongProfile(20000);
  TOptions o = ChartOptions();
  o.Pbreite = 2500;
  const PassFixture f(*p, o, testing::WholeTour(*p));
  for (CurveKind kind : kCurveOrder) {
    const QPolygon line = Joined(CurveRuns(f.pass(), kind));
    ASSERT_FALSE(line.isEmpty());
    EXPECT_EQ(line.last().x(), f.buffer.x[15000]) << static_cast<int>(kind);
  }
}

TEST(Curves, ShownFollowsTheSwitches) {
  const auto p = testing::HillProfile();
  TOptions o = ChartOptions();
  // KV is pulse, speed, temperature and KV2 is gradient, windchill. Power comes from the view
  // switch, and cadence stays off in the view.
  o.KV = {1, 0, 1};
  o.KV2 = {0, 1};
  ChartViewState v = testing::WholeTour(*p);
  v.powerCurve = true;
  const PassFixture f(*p, o, v);
  EXPECT_TRUE(CurveShown(f.pass(), CurveKind::Pulse));
  EXPECT_FALSE(CurveShown(f.pass(), CurveKind::Speed));
  EXPECT_TRUE(CurveShown(f.pass(), CurveKind::Temperature));
  EXPECT_FALSE(CurveShown(f.pass(), CurveKind::Gradient));
  EXPECT_TRUE(CurveShown(f.pass(), CurveKind::Windchill));
  EXPECT_TRUE(CurveShown(f.pass(), CurveKind::Power));
  EXPECT_FALSE(CurveShown(f.pass(), CurveKind::Cadence));
}

// ---- the reduction in value space draws what every segment would ----

// A tour of many points per pixel column with ragged channels and a few unrecorded temperatures
// and values that are not numbers.
std::unique_ptr<TProfile> RaggedTour(int count) {
  // The points are 4 m apart. Altitude swings slowly with a fast jitter, pulse and cadence cycle
  // by modulus, and speed, temperature and power follow sines, so many points share each pixel
  // column.
  auto p = std::make_unique<TProfile>();
  for (int i = 0; i < count; ++i) {
    testing::SetPoint(*p, i,
                      {i * 0.004, 600 + static_cast<int>(std::lround(300 * std::sin(i * 0.001) + 20 * std::sin(i * 0.7))),
                       120 + i % 37, 20 + 10 * std::sin(i * 0.05) + (i % 5), 15 + 5 * std::sin(i * 0.002), 0, 0, "",
                       80 + i % 13, 200 + 80 * std::sin(i * 0.3)});
  }
  // Temperatures of −40, every 1777 points from index 500, serve as unrecorded values that break
  // the temperature curves.
  for (int i = 500; i < count; i += 1777) p->series.Temperature[i] = -40;
  // NaN speeds every 2311 points from index 900 exercise the speed and windchill rows with values
  // that are not numbers.
  for (int i = 900; i < count; i += 2311) p->series.Speed[i] = std::numeric_limits<double>::quiet_NaN();
  testing::Finish(*p, count - 1);
  return p;
}

using PointRow = std::function<std::optional<int>(int index)>;

// The curve segment by segment, as drawn before any reduction: each run of segments one polyline.
std::vector<QPolygon> EverySegment(const CoordinateBuffer& b, const PointRow& rowOf) {
  // Segment k runs from segmentStart(k).x with the row of point k − 1 to x[k] with the row of
  // point k. A missing row at either end closes the open run.
  std::vector<QPolygon> runs;
  bool open = false;
  auto visit = [&](int k) {
    const auto from = rowOf(k - 1), to = rowOf(k);
    if (!from || !to) {
      open = false;
      return;
    }
    const QPoint start(b.segmentStart(k).x(), *from), end(b.x[k], *to);
    // A new polyline also begins when this segment's start does not meet the previous end, so
    // jumps in x or row are never bridged.
    if (!open || runs.back().constLast() != start) runs.push_back({start});
    runs.back() << end;
    open = true;
  };
  // The walk starts at 1 because segment k needs point k − 1, and it stops at the first index
  // ExtrasAllowed rejects.
  for (int k = std::max(b.first, 1); k <= b.last && ExtrasAllowed(k); ++k) visit(k);
  // When beyond is positive and allowed, its point past the window gets one more segment.
  if (b.beyond > 0 && ExtrasAllowed(b.beyond)) visit(b.beyond);
  return runs;
}

// Renders the lines black, 1 px, on a white RGB32 image through DrawColumnPolyline, so the reduced
// and full curves can be compared pixel for pixel.
QImage Drawn(const std::vector<QPolygon>& lines, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  for (const QPolygon& line : lines) DrawColumnPolyline(painter, line, QPen(Qt::black, 1));
  return image;
}

TEST(CurveReduction, DrawsThePixelsOfEverySegment) {
  const auto p = RaggedTour(14000);
  TOptions o = ChartOptions();
  o.KV2[0] = 1;
  o.PDiag = false;
  const PassFixture f(*p, o, testing::WholeTour(*p));
  const ChartLayout& l = f.layout;
  const TDKPType& s = p->series;
  // row clamps a y to drawable coordinates. curveRow also caps it at curveFloor, as CurveRuns does
  // for the non-temperature curves.
  auto row = [](int y) { return std::optional<int>(ClampDrawCoord(y)); };
  auto curveRow = [&](int y) { return row(std::min(y, l.curveFloor)); };
  // An unrecorded temperature gives no row, which ends a reference run. Otherwise the row comes
  // from the temperature, or from the windchill of temperature and speed.
  auto temperatureRow = [&](int i, bool windchill) -> std::optional<int> {
    if (!TemperatureRecorded(s.Temperature[i])) return std::nullopt;
    return row(TemperatureToY(l, windchill ? Windchill(s.Temperature[i], s.Speed[i]) : s.Temperature[i]));
  };
  const std::pair<CurveKind, PointRow> cases[] = {
      {CurveKind::Pulse, [&](int i) { return curveRow(PulseToY(l, s.Pulse[i])); }},
      {CurveKind::Cadence, [&](int i) { return curveRow(PulseToY(l, s.Cadence[i])); }},
      {CurveKind::Power, [&](int i) { return curveRow(PowerToY(l, s.Power[i])); }},
      {CurveKind::Speed, [&](int i) { return curveRow(SpeedToY(l, s.Speed[i])); }},
      {CurveKind::Temperature, [&](int i) { return temperatureRow(i, false); }},
      {CurveKind::Windchill, [&](int i) { return temperatureRow(i, true); }},
      {CurveKind::Gradient,
       [&](int i) {
         // Point i's gradient is taken from point i − 1 and clamped to kCurveGradientLimit; point
         // 0 has 0 %.
         const double g = i > 0 ? SeriesGradient(s, i - 1, i) : 0;
         return curveRow(GradientToY(l, ClampGradient(g, kCurveGradientLimit)));
       }},
  };
  const QSize size(o.Pbreite, o.Phoehe);
  for (const auto& [kind, rowOf] : cases) {
    std::vector<QPolygon> reduced;
    for (const CurveRun& run : CurveRuns(f.pass(), kind)) reduced.push_back(run.line);
    const std::vector<QPolygon> full = EverySegment(f.buffer, rowOf);
    ASSERT_FALSE(full.empty());
    // The reduced runs must render exactly the same pixels as the segment-by-segment reference.
    EXPECT_EQ(Drawn(reduced, size), Drawn(full, size)) << static_cast<int>(kind);
    std::size_t points = 0;
    for (const QPolygon& line : reduced) points += line.size();
    // The reduction may keep at most four points per pixel column (plotWidth + 1 columns) plus
    // eight per reference run, far fewer than the 14000 segments.
    EXPECT_LE(points, 4u * (l.plotWidth + 1) + 8 * full.size()) << static_cast<int>(kind);
  }
}

}  // namespace
}  // namespace alt
