/*
 * Checks the histograms chart by chart: class layouts that follow the tour's maxima, shares of all
 * points with out-of-range points left out, speed and gradient either as shares or as kilometres
 * per class, climb rates over time across midnight, the axis top, the status texts, the stored
 * chart modes and the command-line kind names. A closing group checks climb rates on steady
 * intervals and that building every form in one pass matches the single charts.
 */
#include "analysis/histograms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "model/profile_fixture.h"

namespace alt {
namespace {

using testing::MakeProfile;

// Builds one chart with the speed and gradient modes both set to the given mode, share mode by
// default.
Histogram Build(HistogramKind kind, const TProfile& p, int mode = kShareMode) {
  HModes modes;
  modes.speed = mode;
  modes.gradient = mode;
  return BuildHistogram(kind, p, modes);
}

double Sum(const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); }

TEST(HistogramClasses, WidthsFollowTheTourMaximum) {
  struct Case {
    HistogramKind kind;
    double maximum;
    int classes, first, second;
  } cases[] = {
      {HistogramKind::Pulse, 139, 22, 30, 35},  {HistogramKind::Pulse, 140, 22, 0, 10},
      {HistogramKind::Speed, 21.9, 22, 0, 1},   {HistogramKind::Speed, 22, 22, 0, 2},
      {HistogramKind::Speed, 44, 22, 0, 3},     {HistogramKind::Speed, 65.9, 22, 0, 3},
      {HistogramKind::Speed, 66, 22, 0, 5},     {HistogramKind::Power, 209, 21, 1, 10},
      {HistogramKind::Power, 210, 21, 1, 25},   {HistogramKind::Power, 524.9, 21, 1, 25},
      {HistogramKind::Power, 525, 21, 1, 50},   {HistogramKind::Cadence, 0, 21, 0, 10},
      {HistogramKind::ClimbRate, 0, 26, 0, 2},  {HistogramKind::Gradient, 0, 26, 0, 2},
  };
  for (const Case& c : cases) {
    // Two empty points with the maximum in the header pulse, the header speed and the second
    // point's power, so whichever kind is built sees it.
    auto p = MakeProfile({{}, {}});
    p->header.MaxPulse = static_cast<int>(c.maximum);
    p->header.MaxSpeed = c.maximum;
    p->series.Power[1] = c.maximum;
    const Histogram h = Build(c.kind, *p);
    ASSERT_EQ(h.lowerBounds.size(), static_cast<std::size_t>(c.classes)) << h.title << " " << c.maximum;
    ASSERT_EQ(h.values.size(), h.lowerBounds.size());
    // Power's first class starts at 1 W, so its second bound shows the width; narrow pulse classes
    // go 30, 35.
    EXPECT_EQ(h.lowerBounds[0], c.first) << h.title << " " << c.maximum;
    EXPECT_EQ(h.lowerBounds[1], c.second) << h.title << " " << c.maximum;
  }
  auto p = MakeProfile({{}});
  const Histogram km = Build(HistogramKind::Gradient, *p, kKilometreMode);
  // In kilometre mode the gradient classes run from -30 to 30 in steps of 2, 31 in all.
  ASSERT_EQ(km.lowerBounds.size(), 31u);
  EXPECT_EQ(km.lowerBounds.front(), -30);
  EXPECT_EQ(km.lowerBounds.back(), 30);
}

TEST(HistogramShares, PointsOutsideTheClassesAreLeftOutButCountInTheShares) {
  struct Case {
    HistogramKind kind;
    int maximum;                            // MaxPulse / highest power
    std::vector<double> values;             // one per point
    std::vector<std::pair<int, double>> expected;  // class, share
  } cases[] = {
      // narrow pulse classes from 30: 25 and 140 are not shown
      {HistogramKind::Pulse, 139, {25, 30, 34, 35, 139, 140}, {{0, 200.0 / 6}, {1, 100.0 / 6}, {21, 100.0 / 6}}},
      // wide classes from 0: a pulse of 0 is counted, 220 is beyond the last class
      {HistogramKind::Pulse, 219, {0, 9, 10, 219, 220}, {{0, 40}, {1, 20}, {21, 20}}},
      // 0 W (and a fraction of a watt) is no power; 1..9 is the first class
      {HistogramKind::Power, 209, {0, 0.5, 1, 9.9, 10, 209}, {{0, 200.0 / 6}, {1, 100.0 / 6}, {20, 100.0 / 6}}},
      // above 525 W the classes are 50 wide: 1..49 is the first
      {HistogramKind::Power, 1050, {24, 25, 1049, 1050}, {{0, 50}, {20, 25}}},
      // cadence: classes of 10 up to 209, the rest left out
      {HistogramKind::Cadence, 0, {0, 95, 99, 209, 210, 400}, {{0, 100.0 / 6}, {9, 200.0 / 6}, {20, 100.0 / 6}}},
  };
  for (const Case& c : cases) {
    auto p = std::make_unique<TProfile>();
    // Each case fills pulse, power and cadence from the same values, and only the kind under test
    // reads them; cadence is clamped to fit its 16-bit field.
    p->LastIndex = static_cast<int>(c.values.size()) - 1;
    p->header.MaxPulse = c.maximum;
    for (std::size_t i = 0; i < c.values.size(); ++i) {
      p->series.Pulse[i] = static_cast<std::uint16_t>(c.values[i]);
      p->series.Power[i] = c.values[i];
      p->series.Cadence[i] = static_cast<std::uint16_t>(std::min(c.values[i], 65535.0));
    }
    const Histogram h = Build(c.kind, *p);
    double expectedSum = 0;
    for (const auto& [k, share] : c.expected) {
      // Each share is the class count over all points, for example 2 of 6 is 33.3 %.
      EXPECT_NEAR(h.values[k], share, 1e-9) << h.title << " class " << k;
      expectedSum += share;
    }
    // The shares fall short of 100 % by exactly the points that were left out.
    EXPECT_NEAR(Sum(h.values), expectedSum, 1e-9) << h.title << " " << c.maximum;
  }
}

TEST(HistogramSpeed, SharesOrKilometresPerClassAndOverFastPointsLeftOut) {
  // The header says 20 km/h, but one point went 25: it lies beyond the last class of 1 km/h.
  auto p = MakeProfile({{0, 0, "", 0, 0}, {1, 0, "", 0, 0.9}, {3, 0, "", 0, 5.5}, {6, 0, "", 0, 25}});
  // A header maximum of 20 km/h gives 22 classes of 1 km/h, so 25 km/h falls past the last one.
  p->header.MaxSpeed = 20;
  const Histogram shares = Build(HistogramKind::Speed, *p, kShareMode);
  EXPECT_EQ(shares.title, "Geschwindigkeit");
  EXPECT_EQ(shares.leftAxis, "%");
  EXPECT_FALSE(shares.kilometres);
  EXPECT_DOUBLE_EQ(shares.values[0], 50);
  EXPECT_DOUBLE_EQ(shares.values[5], 25);
  EXPECT_DOUBLE_EQ(Sum(shares.values), 75);

  const Histogram km = Build(HistogramKind::Speed, *p, kKilometreMode);
  EXPECT_EQ(km.title, "Geschwindigkeit pro Kilometer");
  EXPECT_EQ(km.leftAxis, "km");
  EXPECT_TRUE(km.kilometres);
  EXPECT_DOUBLE_EQ(km.values[0], 1);  // the first point has no step
  // Class 5 gets the 2 km from km 1 to km 3; the 3 km of the 25 km/h point are left out, so the
  // classes sum to 3.
  EXPECT_DOUBLE_EQ(km.values[5], 2);
  EXPECT_DOUBLE_EQ(Sum(km.values), 3);
}

TEST(HistogramGradient, PairsWithDistanceRoundedHalfAwayFromZero) {
  auto p = MakeProfile({
      {0.0, 100},    //
      {0.1, 105},    // +5 %
      {0.1, 300},    // no distance: nothing
      {0.2, 290},    // -10 %: downhill, only the km chart
      {0.3, 346},    // +56 %: beyond both charts
      {1.3, 351},    // +0.5 % -> 1
      {2.3, 346},    // -0.5 % -> -1
      {2.4, 377},    // +31 %: only the km chart
  });
  const Histogram shares = Build(HistogramKind::Gradient, *p, kShareMode);
  EXPECT_EQ(shares.title, "Steigung");
  // The +5 % pair is class 2; the -10 % pair appears only in the kilometre chart, in class (−10 +
  // 30) / 2 = 10.
  EXPECT_DOUBLE_EQ(shares.values[2], 100.0 / 8);   // 4..5 %
  EXPECT_DOUBLE_EQ(shares.values[0], 100.0 / 8);   // 0..1 %
  EXPECT_DOUBLE_EQ(shares.values[15], 100.0 / 8);  // 30..31 %
  EXPECT_DOUBLE_EQ(Sum(shares.values), 300.0 / 8);

  const Histogram km = Build(HistogramKind::Gradient, *p, kKilometreMode);
  EXPECT_EQ(km.title, "Steigung pro Kilometer");
  auto at = [&](int gradient) { return km.values[(gradient + 30) / 2]; };
  EXPECT_NEAR(at(4), 0.1, 1e-12);
  EXPECT_NEAR(at(-10), 0.1, 1e-12);
  // +0.5 % and -0.5 % round away from zero to 1 and -1, which fall in the classes of 0 and -2, 1
  // km each.
  EXPECT_NEAR(at(0), 1.0, 1e-12);
  EXPECT_NEAR(at(-2), 1.0, 1e-12);
  EXPECT_NEAR(at(30), 0.1, 1e-12);
  // 0.1 + 0.1 + 1 + 1 + 0.1 = 2.3 km; the +56 % step lies beyond the kilometre chart too.
  EXPECT_NEAR(Sum(km.values), 2.3, 1e-12);
}

TEST(HistogramClimbRate, PairsWithTimeRoundedAndAcrossMidnight) {
  auto p = MakeProfile({
      {0, 100, "23:58:00"},
      {0, 110, "23:59:00"},  // 10 m/min
      {0, 110, "23:59:00"},  // no time: nothing
      {0, 110, "23:59:30"},  // level: 0 m/min
      {0, 114, "00:00:30"},  // past midnight: 4 m in 60 s
      {0, 100, "00:01:30"},  // descent: not shown
      {0, 152, "00:02:30"},  // 52 m/min: beyond the classes
      {0, 152, "00:03:30"},  // level
      {0, 153, "00:05:30"},  // 0.5 m/min -> 1
  });
  const Histogram h = Build(HistogramKind::ClimbRate, *p);
  EXPECT_EQ(h.title, "Steigrate");
  EXPECT_EQ(h.bottomAxis, "m/min");
  const double one = 100.0 / 9;
  // 10 m/min is class 5, the 4 m/min across midnight is class 2, and class 0 holds the two level
  // pairs and the 0.5 m/min that rounds to 1.
  EXPECT_NEAR(h.values[5], one, 1e-9);
  EXPECT_NEAR(h.values[2], one, 1e-9);
  EXPECT_NEAR(h.values[0], 3 * one, 1e-9);
  // Of 9 points, five land in a class; the first point, the pair without time, the descent and the
  // 52 m/min do not.
  EXPECT_NEAR(Sum(h.values), 5 * one, 1e-9);
}

TEST(HistogramAxisTop, NextMultipleOfTenAboveTheRoundedLargestValue) {
  struct Case {
    std::vector<double> values;
    int top;
  } cases[] = {{{37.6, 2}, 40}, {{40.0}, 50}, {{0, 0}, 0}, {{}, 0}, {{0.3}, 10},
               {{44.5}, 50},    {{9.5}, 20},  {{8.5}, 10},  {{0, 100}, 110}};
  // The top lies strictly above the largest value in tens: 40 gives 50, 9.5 gives 20 and 8.5 gives
  // 10. A largest value of 0, or no values, gives 0, while 0.3 already gives 10.
  for (const Case& c : cases) EXPECT_EQ(HistogramAxisTop(c.values), c.top) << (c.values.empty() ? -1 : c.values[0]);
}

TEST(HistogramStatus, PercentAndKilometreTexts) {
  Histogram shares;
  shares.values = {12.25, 0};
  // A share shows with one decimal and a comma, so 12.25 becomes 12,3.
  EXPECT_EQ(HistogramStatusText(shares, 0, 40), "Prozentwert: 12,3 %");
  EXPECT_EQ(HistogramStatusText(shares, 1, 40), "Prozentwert: 0,0 %");
  EXPECT_EQ(HistogramStatusText(shares, 2, 40), "");
  // An index outside the values gives no text.
  EXPECT_EQ(HistogramStatusText(shares, -1, 40), "");
  Histogram km = shares;
  km.kilometres = true;
  km.values = {3.2};
  // A kilometre class is also set against the total given: 3.2 of 32 km is 10 %, and a total of 0
  // shows 0,0 % instead of dividing by zero.
  EXPECT_EQ(HistogramStatusText(km, 0, 32), "Kilometerwert: 3,2 km  ->  10,0 %");
  EXPECT_EQ(HistogramStatusText(km, 0, 0), "Kilometerwert: 3,2 km  ->  0,0 %");
}

TEST(HModesValue, OnlyTheFirstThreeAreReadAndTheGradientModeIsCapped) {
  struct Case {
    const char* stored;
    HModes modes;
  } cases[] = {
      {"", {1, 1, 2}},          {"1,1,2,1,1,1", {1, 1, 2}}, {"2,1,1,1,1,1", {2, 1, 1}},
      {"3,4,2", {2, 4, 2}},     {"x,1,1", {1, 1, 1}},       {"2", {2, 1, 2}},
      {"0,0,0,9,9,9", {1, 1, 2}}, {"2,1,7", {2, 1, 1}},
  };
  // Missing, unreadable or zero fields take the defaults 1, 1, 2; a 3 in the first field reads as
  // 2 and a 7 in the third as 1; fields after the third are not read.
  for (const Case& c : cases) EXPECT_EQ(ParseHModes(c.stored), c.modes) << c.stored;
  // The text carries three more fields, written as 1,1,1, which reading skips.
  EXPECT_EQ(HModesText({}), "1,1,2,1,1,1");
  EXPECT_EQ(HModesText({2, 1, 1}), "2,1,1,1,1,1");
  EXPECT_EQ(ParseHModes(HModesText({2, 3, 1})), (HModes{2, 3, 1}));
}

TEST(HistogramBadInput, OnePointNoHeartRateNoTimes) {
  // A cleared profile and a single point: no pairs, N = 1, nothing divided by zero.
  for (int points : {1, 2}) {
    auto p = std::make_unique<TProfile>();
    p->LastIndex = points - 1;
    for (HistogramKind kind : kAllHistogramKinds) {
      for (int mode : {kShareMode, kKilometreMode}) {
        const Histogram h = Build(kind, *p, mode);
        for (double v : h.values) EXPECT_TRUE(std::isfinite(v)) << h.title;
        // Without heart rate (MaxPulse 0) the classes start at 30 and nothing is shown; the
        // cadence chart counts its 0 rpm points in the first class.
        if (kind != HistogramKind::Cadence && kind != HistogramKind::Speed) {
          EXPECT_EQ(Sum(h.values), 0) << h.title;
          EXPECT_EQ(h.axisTop, 0) << h.title;
        }
      }
    }
  }
}

TEST(HistogramKindNames, CommandLineNamesRoundTrip) {
  for (HistogramKind kind : kAllHistogramKinds) {
    HistogramKind back = HistogramKind::Pulse;
    // Each kind's name parses back to that kind; the spelling "Pulse" and the empty name are
    // refused.
    ASSERT_TRUE(HistogramKindFromName(HistogramKindName(kind), back));
    EXPECT_EQ(back, kind);
  }
  HistogramKind unused;
  EXPECT_FALSE(HistogramKindFromName("Pulse", unused));
  EXPECT_FALSE(HistogramKindFromName("", unused));
}

}  // namespace
}  // namespace alt

namespace alt {
namespace {

TEST(HistogramClimbRate, SteadyIntervalsAndLargeClimbsGiveTheSameRates) {
  // Two minutes per pair throughout: the rates of small climbs are looked up, large ones computed.
  auto p = testing::MakeProfile({{0, 100, "10:00:00"},
                                 {0, 101, "10:02:00"},   // 0.5 m/min -> 1
                                 {0, 171, "10:04:00"},   // 70 m: 35 m/min
                                 {0, 174, "10:06:00"},   // 1.5 m/min -> 2
                                 {0, 274, "10:08:00"},   // 50 m/min
                                 {0, 377, "10:10:00"},   // 51.5 m/min -> 52: beyond the classes
                                 {0, 377, "10:11:00"}}); // level
  const Histogram h = Build(HistogramKind::ClimbRate, *p);
  const double one = 100.0 / 7;
  // Seven points, two minutes per pair. Class 0 holds the 1 m pair and the level pair. 70 m is 35
  // m/min, class 17. 3 m is 1.5 m/min, rounded to 2, class 1. 100 m is class 25. 103 m is 51.5
  // m/min, which rounds past the last class.
  EXPECT_NEAR(h.values[0], 2 * one, 1e-9);
  EXPECT_NEAR(h.values[1], one, 1e-9);
  EXPECT_NEAR(h.values[17], one, 1e-9);
  EXPECT_NEAR(h.values[25], one, 1e-9);
  EXPECT_NEAR(Sum(h.values), 5 * one, 1e-9);
}

TEST(HistogramForms, EveryFormFromOnePassMatchesTheSingleCharts) {
  auto p = testing::MakeProfile({{0, 100, "10:00:00", 120, 12},
                                 {0.5, 120, "10:01:00", 150, 18},
                                 {1.0, 110, "10:02:00", 160, 25},
                                 {2.0, 140, "10:04:00", 130, 31}});
  p->header.MaxPulse = 160;
  p->header.MaxSpeed = 31;
  for (int i = 0; i <= 3; ++i) {
    p->series.Power[i] = 90.0 * i;
    p->series.Cadence[i] = static_cast<std::uint16_t>(70 + 5 * i);
  }
  // One pass gives the six share charts in kind order, then speed and gradient per kilometre.
  const std::vector<Histogram> every = BuildEveryHistogramForm(*p);
  ASSERT_EQ(every.size(), 8u);
  for (int k = 0; k < kHistogramKinds; ++k) {
    const Histogram single = Build(kAllHistogramKinds[k], *p, kShareMode);
    EXPECT_EQ(every[k].title, single.title);
    EXPECT_EQ(every[k].values, single.values) << single.title;
  }
  EXPECT_EQ(every[6].values, Build(HistogramKind::Speed, *p, kKilometreMode).values);
  EXPECT_EQ(every[7].values, Build(HistogramKind::Gradient, *p, kKilometreMode).values);
  // The window's set follows its modes: with these, its speed chart shows shares and its gradient
  // chart kilometres.
  const auto window = BuildHistograms(*p, {kKilometreMode, 1, kShareMode});
  EXPECT_EQ(window[3].title, "Steigung pro Kilometer");
  EXPECT_EQ(window[2].title, "Geschwindigkeit");
}

}  // namespace
}  // namespace alt
