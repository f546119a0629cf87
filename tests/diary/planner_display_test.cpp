/*
 * Tests the planner's display helpers: the cycle through its five measures, their captions and
 * setting names, legend texts from pulse zones or four thresholds, the threshold text, and which
 * symbol a day shows.
 */
#include "diary/planner_display.h"

#include <gtest/gtest.h>

namespace alt {
namespace {

TEST(PlannerDisplay, MeasureCyclesBothWays) {
  const PlannerMode order[] = {PlannerMode::Pulse, PlannerMode::Time, PlannerMode::Km, PlannerMode::Speed,
                               PlannerMode::Climb};
  for (int i = 0; i < 5; ++i) {
    // true steps forward through Pulse, Time, Km, Speed, Climb and wraps to Pulse; false steps
    // back the same way.
    EXPECT_EQ(NextPlannerMode(order[i], true), order[(i + 1) % 5]);
    EXPECT_EQ(NextPlannerMode(order[(i + 1) % 5], false), order[i]);
  }
  EXPECT_EQ(PlannerModeCaption(PlannerMode::Speed), "km/h");
  EXPECT_EQ(ThresholdSettingName(PlannerMode::Climb), "YHM");
  // Time has no threshold setting, so its name is empty.
  EXPECT_EQ(ThresholdSettingName(PlannerMode::Time), "");
}

TEST(PlannerDisplay, LegendTextsPerMode) {
  const std::array<std::int16_t, 6> zones{133, 155, 156, 175, 176, 186};
  // Normalising lifts each threshold to at least two above the one before: 10,10,50,40 becomes
  // 10,12,50,52, as the Km legend shows.
  const auto t = NormaliseThresholds(ThresholdsFromText("10,10,50,40"));
  using L = std::array<std::string, 5>;
  // The pulse legend uses the zone pairs 133–155, 156–175 and 176–186 with one range below and one
  // above; the time legend is fixed hours.
  EXPECT_EQ(LegendTexts(PlannerMode::Pulse, zones, t), (L{"< 133", "133 - 155", "156 - 175", "176 - 186", "> 186"}));
  EXPECT_EQ(LegendTexts(PlannerMode::Time, zones, t), (L{"0 - 1 h", "1 - 2 h", "2 - 3 h", "3 - 4 h", "> 4 h"}));
  EXPECT_EQ(LegendTexts(PlannerMode::Km, zones, t), (L{"<= 10", "11 - 12", "13 - 50", "51 - 52", ">= 53 km"}));
  EXPECT_EQ(LegendTexts(PlannerMode::Speed, zones, t)[4], ">= 53 km/h");
  EXPECT_EQ(LegendTexts(PlannerMode::Climb, zones, t)[4], ">= 53 hm");
}

TEST(PlannerDisplay, ThresholdTexts) {
  using T = std::array<int, 4>;
  EXPECT_EQ(ThresholdsFromText("10,20,30,40"), (T{10, 20, 30, 40}));
  // Blanks are trimmed; empty, unreadable and missing fields give 0.
  EXPECT_EQ(ThresholdsFromText(" 5,,x"), (T{5, 0, 0, 0}));
  EXPECT_EQ(ThresholdsFromText(""), (T{0, 0, 0, 0}));
  EXPECT_EQ(NormaliseThresholds(ThresholdsFromText("")), (T{0, 2, 4, 6}));
  EXPECT_EQ(ThresholdsText(T{10, 12, 50, 52}), "10,12,50,52");
}

TEST(PlannerDisplay, SymbolOfADayByPrecedence) {
  struct Case {
    int event, mood, superComp, over;
    int symbol;  // −1: none
    bool emphasis;
  } cases[] = {
      {1, 5, 1, 1, 4, false},   // an event marker comes first
      {2, 10, 0, 0, 3, false},
      {0, 5, 1, 1, 1, false},   // then "kränklich"
      {0, 4, 1, 1, 2, false},   // then supercompensation
      {0, 10, 0, 1, 0, true},   // overtraining, emphasised
      {0, 10, 0, 0, -1, false},
      {3, 10, 0, 0, -1, false},  // an event value the dialog never writes shows nothing
  };
  // Earlier rules win: event 1 or 2, then mood 5, then supercompensation, then overtraining; mood
  // 4 does not count as mood 5 does.
  for (const Case& c : cases) {
    DayEntry d;
    d.EventMarker = static_cast<std::uint8_t>(c.event);
    d.Mood = static_cast<std::uint8_t>(c.mood);
    d.SupercompensationMarker = static_cast<std::uint8_t>(c.superComp);
    d.OvertrainingMarker = static_cast<std::uint8_t>(c.over);
    const auto s = SymbolOfDay(d);
    if (c.symbol < 0) {
      EXPECT_FALSE(s) << c.event << c.mood;
    } else {
      ASSERT_TRUE(s) << c.event << c.mood;
      EXPECT_EQ(s->index, c.symbol);
      EXPECT_EQ(s->emphasis, c.emphasis);
    }
  }
}

}  // namespace
}  // namespace alt
