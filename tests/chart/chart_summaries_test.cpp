// The summaries of the profile chart: fitness index and category texts, the tour-info box of the
// distance and the time chart, the value rows' climb and speed, and the section gradients.
#include <gtest/gtest.h>

#include "chart/chart_sections.h"
#include "chart/tour_info_box.h"
#include "chart/value_rows.h"
#include "profile_chart_fixtures.h"

namespace alt {
namespace {

using testing::ChartOptions;
using testing::OnlyText;
using testing::TextStrings;

// Pulses of 60 and below, and a speed of 0, give "n.a.". Equal speed-to-pulse ratios, 24/120 and
// 30/150, give the same index, 10,0. The text uses a decimal comma.
TEST(FitnessIndex, NotAvailableAtLowPulseOrWithoutSpeed) {
  struct Case {
    int pulse;
    double speed;
    const char* text;
  };
  for (const Case& c : {Case{60, 24, "n.a."}, Case{61, 0, "n.a."}, Case{120, 24, "10,0"}, Case{150, 30, "10,0"},
                        Case{100, 15, "5,0"}}) {
    EXPECT_EQ(FitnessIndex(c.pulse, c.speed), c.text) << c.pulse << " " << c.speed;
  }
}

// Only a count of 1 takes the singular word.
TEST(CategoryText, OneStarIsSingular) {
  EXPECT_EQ(CategoryText(1), "1 Stern");
  EXPECT_EQ(CategoryText(0), "0 Sterne");
  EXPECT_EQ(CategoryText(4), "4 Sterne");
}

// A rise counts only once it exceeds 3 m above the last counted altitude. From 100, 102 is ignored
// and 104 counts 4. The fall to 103 and the rise to 107, only 3 above 104, add nothing. 108, 4
// above 104, brings the total to 8.
TEST(ValueRowTracker, ClimbCountsBeyondTheDeadBandOnly) {
  ValueRowTracker rows(0, 3);  // spacing 25 px
  const int altitudes[] = {100, 102, 104, 103, 107, 108};
  const long long expected[] = {0, 0, 4, 4, 4, 8};
  for (int i = 0; i < 6; ++i) {
    const auto s = rows.point(25 * (i + 1), i * 0.1, altitudes[i], 36000 + 10 * i);
    ASSERT_TRUE(s) << i;
    EXPECT_EQ(s->climb, expected[i]) << i;
  }
}

// With a spacing of 125 px, a sample is written at 125 and the next one is due at 250. The jump to
// 520 passes 250, 375 and 500 but writes only once, and the next sample is then due at 625.
TEST(ValueRowTracker, SamplesOnceEachTimeXReachesTheNextMultiple) {
  ValueRowTracker rows(900, 0);  // W / 9 + 25 = 125
  EXPECT_FALSE(rows.point(50, 0, 0, 0));
  EXPECT_FALSE(rows.point(124, 1, 0, 10));
  EXPECT_TRUE(rows.point(125, 2, 0, 20));
  EXPECT_FALSE(rows.point(200, 3, 0, 30));
  // a jump over several multiples writes once and goes on from the one after
  EXPECT_TRUE(rows.point(520, 4, 0, 40));
  EXPECT_FALSE(rows.point(624, 5, 0, 50));
  EXPECT_TRUE(rows.point(625, 6, 0, 60));
}

// Time wraps at midnight: 86000 s to 400 s is 800 s, and 10 km in 800 s is 45 km/h. Speed is taken
// from the first point: 11 km in 1200 s is 33 km/h.
TEST(ValueRowTracker, SpeedPassesMidnightAndRepeatsWhileNoTimePasses) {
  ValueRowTracker rows(0, 0);
  rows.point(25, 0, 0, 86000);
  const auto overMidnight = rows.point(50, 10, 0, 400);  // 800 s later
  ASSERT_TRUE(overMidnight);
  EXPECT_DOUBLE_EQ(overMidnight->speed, 45);
  const auto later = rows.point(75, 11, 0, 800);  // 1200 s after the first point
  ASSERT_TRUE(later);
  EXPECT_DOUBLE_EQ(later->speed, 33);
  ValueRowTracker standing(0, 0);
  EXPECT_DOUBLE_EQ(standing.point(25, 5, 0, 100)->speed, 0);  // no time yet: the initial 0
}

// Text width is 6 px per character here. "4,3" is 18 px and needs 18 < pixels − 1, so it fits at
// 20 but not at 19, where the rounded "4" follows. At 7 px even "4" fails 6 < 6. -12,5 rounds away
// from zero to -13.
TEST(SectionGradientText, FallsBackToWholeNumbersAndThenToNothing) {
  const TextWidth width = [](const QString& t) { return 6 * static_cast<int>(t.size()); };
  struct Case {
    double gradient;
    int pixels;
    const char* text;
  };
  // a text fits when it is narrower than the section less one pixel: "4,3" (18 px) from 20 px on,
  // "4" (6 px) from 8 px on
  for (const Case& c : {Case{4.26, 20, "4,3"}, Case{4.26, 19, "4"}, Case{4.26, 8, "4"}, Case{4.26, 7, ""},
                        Case{-12.5, 32, "-12,5"}, Case{-12.5, 31, "-13"}}) {
    EXPECT_EQ(SectionGradientText(c.gradient, c.pixels, width), QString::fromUtf8(c.text)) << c.pixels;
  }
}

// The result is the smaller of the two steps, except that a distance step of 0 leaves the first
// step as it is.
TEST(SectionStep, NeverWiderThanTheDistanceStep) {
  EXPECT_DOUBLE_EQ(SectionStep(1, 5), 1);
  EXPECT_DOUBLE_EQ(SectionStep(25, 10), 10);
  EXPECT_DOUBLE_EQ(SectionStep(0, 10), 0);
  EXPECT_DOUBLE_EQ(SectionStep(2, 0), 2);
}

// Boundaries every 2 km from 0 fall at 0, 2 and 4 km. The first points at or beyond them are at 0,
// 2.2 and 4.5 km. From 100 m to 150 m over 2.2 km, the gradient is 50/22 %.
TEST(SectionBoundaries, FirstPointAtOrBeyondEachBoundary) {
  auto p = testing::MakeChartProfile({{0, 100}, {0.9, 110}, {2.2, 150}, {2.2, 150}, {4.5, 100}, {5, 90}});
  const TOptions o = ChartOptions();
  const ChartViewState v = testing::DistanceView(0, 5);
  const ChartLayout l = computeLayout(o, FiguresFor(*p, v), v);
  const auto b = SectionBoundaries(*p, l, 2);
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[0].index, 0);
  EXPECT_EQ(b[1].index, 2);
  EXPECT_EQ(b[2].index, 4);
  ASSERT_TRUE(SectionGradient(*p, 0, 2));
  EXPECT_NEAR(*SectionGradient(*p, 0, 2), 50.0 / 22, 1e-9);
  EXPECT_FALSE(SectionGradient(*p, 2, 3));  // two boundaries on points of one distance: no text
}

// The constructor overrides the hill profile's header and sets the display switches. Box builds a
// fresh pass from the current options and part on each call, so tests change those members before
// calling it.
class InfoBox : public ::testing::Test {
 protected:
  InfoBox() {
    p = testing::HillProfile();
    THRMGenType& h = p->header;
    h.TourName = "Runde";
    h.Climb = 1000;
    h.Descent = 990;
    h.TotalTime = "02:10:00";
    h.RidingTime = "01:50:00";
    h.NetAvgSpeed = 0;
    h.AvgSpeed = 18.5;
    h.MaxSpeed = 52.25;
    h.Category = 1;
    h.AvgPulse = 131;
    h.MaxPulse = 170;
    h.TotalDistance = 5;
    options.DPAR = {1, 1, 0};
    options.Titel = {1, 1};
    options.NAV = 0;
  }
  TourInfoBox Box(const ChartViewState& v) const {
    testing::PassFixture f(*p, options, v);
    return TourInfoBoxFor(f.pass(), part);
  }

  std::unique_ptr<TProfile> p;
  TOptions options = ChartOptions();
  PartialView part;
};

// The expected positions are written as offsets from x0 = 300 and e = 25.
TEST_F(InfoBox, DistanceChartColumnsAndValues) {
  const TourInfoBox box = Box(testing::WholeTour(*p));
  const int x0 = 300, e = 25;
  const auto distance = OnlyText(box.list, "5,00 km");
  ASSERT_TRUE(distance);
  EXPECT_EQ(distance->at, QPoint(x0 - 130, e + 5));
  EXPECT_EQ(distance->align, TextAlign::Right);
  EXPECT_EQ(OnlyText(box.list, "Bergab:")->at, QPoint(x0 - 270, e + 45));
  EXPECT_TRUE(OnlyText(box.list, "02:10:00 h"));  // total time without "Nettofahrzeit"
  EXPECT_TRUE(OnlyText(box.list, "18,50 km/h"));  // no net average: the average over the total time
  EXPECT_EQ(OnlyText(box.list, "1 Stern")->at, QPoint(x0 + 270, e + 5));
  EXPECT_EQ(OnlyText(box.list, "Kategorie:")->at, QPoint(x0 + e + 90, e + 5));
  EXPECT_EQ(OnlyText(box.list, "170 P/min")->at, QPoint(x0 + 270, e + 45));
  EXPECT_EQ(OnlyText(box.list, "Runde")->at, QPoint(x0 - 270, 4));
  EXPECT_EQ(box.climbLabel, "1000 m");
  EXPECT_TRUE(box.list.rects().empty());  // "Toureninfos transparent" is on
}

// With Tinfo at 0 the box gets one background band, spanning x 120 to 479 and y 0 to 66.
TEST_F(InfoBox, BandWithoutTransparencyAndRowsWithoutTheName) {
  options.Tinfo = 0;
  options.Titel = {0, 0};
  options.DPAR = {1, 0, 0};
  const TourInfoBox box = Box(testing::WholeTour(*p));
  ASSERT_EQ(box.list.rects().size(), 1u);
  EXPECT_EQ(box.list.rects()[0].rect, QRect(QPoint(120, 0), QPoint(479, 66)));
  EXPECT_EQ(OnlyText(box.list, "Distanz:")->at, QPoint(30, 5));
  EXPECT_FALSE(OnlyText(box.list, "AV-Puls:"));  // no heart rates without "Pulswerte Ø"
  EXPECT_FALSE(OnlyText(box.list, "Runde"));
}

// With only the name switched on, the list holds the name alone, at x 50.
TEST_F(InfoBox, WithoutTourInfosOnlyTheNameAtTheLeft) {
  options.DPAR = {0, 1, 0};
  options.Tinfo = 0;
  const TourInfoBox box = Box(testing::WholeTour(*p));
  EXPECT_EQ(TextStrings(box.list), QStringList{"Runde"});
  EXPECT_EQ(OnlyText(box.list, "Runde")->at, QPoint(50, 4));
  EXPECT_TRUE(box.list.rects().empty());
}

// A partial view shows the totals from part instead of the header: 600 s is shown as 00:10:00 h,
// the range appears as a from–to text, and the category is left out.
TEST_F(InfoBox, PartialViewTakesTheWindowsTotals) {
  part.partial = true;
  part.totals.distanceKm = 2;
  part.totals.climb = 500;
  part.totals.ridingSeconds = 600;
  part.totals.avgSpeed = 12;
  const TourInfoBox box = Box(testing::DistanceView(1, 3));
  EXPECT_TRUE(OnlyText(box.list, "Teilausschnitt:"));
  EXPECT_TRUE(OnlyText(box.list, "1,00 - 3,00 km"));
  EXPECT_TRUE(OnlyText(box.list, "500 hm"));
  EXPECT_TRUE(OnlyText(box.list, "00:10:00 h"));
  EXPECT_FALSE(OnlyText(box.list, "Kategorie:"));
}

// On the hill profile, 0 to 2 km gives 50,0 %. On the flat profile the window 0 to 0.5 km covers
// only points at 0 km, so it has no length and no gradient text.
TEST_F(InfoBox, SectionModeAddsTheAverageGradientUnlessTheWindowHasNoLength) {
  ChartViewState v = testing::DistanceView(0, 2);
  v.sectionMode = true;
  const TourInfoBox box = Box(v);
  EXPECT_EQ(OnlyText(box.list, "50,0 %")->at, QPoint(170, 25 + 65));
  EXPECT_TRUE(OnlyText(box.list, "(durchschnittliche Steigung)"));
  auto flat = testing::MakeChartProfile({{0, 100}, {0, 200}, {1, 300}});
  ChartViewState one = testing::DistanceView(0, 0.5);
  one.sectionMode = true;
  testing::PassFixture f(*flat, options, one);
  EXPECT_FALSE(OnlyText(TourInfoBoxFor(f.pass(), part).list, "Steigung: "));
}

// With NAV on, a riding time of zero still prints as 00:00:00 h on the distance chart. A time view
// of 0 to 7800 s prints 02:10:00 h and "ca. 130 min", since 7800 s is 130 minutes.
TEST_F(InfoBox, NetTimeOfZero) {
  options.NAV = 1;
  p->header.RidingTime = "00:00:00";
  EXPECT_TRUE(OnlyText(Box(testing::WholeTour(*p)).list, "00:00:00 h"));
  const TourInfoBox time = Box(testing::TimeView(0, 7800, 36000));
  EXPECT_TRUE(OnlyText(time.list, "02:10:00 h"));
  EXPECT_TRUE(OnlyText(time.list, "ca. 130 min"));
  EXPECT_TRUE(OnlyText(time.list, "Fahrzeit:"));
}

// A tour of 0.1 km is labelled "Laufzeit:". Clock times are the tour start plus the window: 85500
// + 600 = 86100 s is 23:55:00, and 85500 + 1200 = 86700 s wraps past 86400 to 00:05:00. The
// partial pulse comes from part.
TEST_F(InfoBox, ShortTourShowsLaufzeitAndThePartialClockTimesWrap) {
  p->header.TotalDistance = 0.1;
  part.partial = true;
  part.avgPulse = "99";
  const TourInfoBox box = Box(testing::TimeView(600, 1200, 85500));
  EXPECT_TRUE(OnlyText(box.list, "Laufzeit:"));
  EXPECT_TRUE(OnlyText(box.list, "23:55:00 - 00:05:00 Uhr")) << TextStrings(box.list).join('|').toStdString();
  EXPECT_TRUE(OnlyText(box.list, "99 P/min"));
}

}  // namespace
}  // namespace alt
