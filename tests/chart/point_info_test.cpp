/*
 * Tests for the text shown under the pointer: the cursor marker's km field, mode field and line
 * height, the point balloon, the day balloon of tabs 1 and 3, the context-menu captions and the
 * balance marker date. Chart cases use MouseFixture's ramp tour, where x = 50 + 50 × km and each
 * 0.1 km point climbs 6 m, so every expected value follows from the pointer's x. Numbers are
 * written with a decimal comma.
 */
#include "chart/point_info.h"

#include <gtest/gtest.h>

#include "chart/curve_values.h"
#include "mouse_fixtures.h"

namespace alt::testing {
namespace {

// At 2 km the point is 20. Altitude is 280 + 6 × 20 = 400 hm, gradient 6 m per 100 m, pulse 100 +
// 20 = 120, and clock 10:00:00 + 200 s = 10:03:20.
TEST(CursorMarker, ShowsDistanceAltitudeGradientAndThePointsValues) {
  MouseFixture f;
  const CursorMarker m = CursorMarkerAt(*f.hit, XOfKm(2), 200, MarkerLine::Pointer, false);
  EXPECT_EQ(m.point, 20);
  EXPECT_EQ(m.kmField, "2,00 km / 400 hm / 6,0 %");
  EXPECT_EQ(m.modeField, std::optional<std::string>("18,0 km/h - 120 P/min - 10:03:20"));
  EXPECT_EQ(m.x, XOfKm(2));
  EXPECT_EQ(m.y, 200);
}

// x 1060 is right of the last km at x 1050 and reads point 200: 280 + 6 × 200 = 1480 hm, pulse
// 300, clock +2000 s.
TEST(CursorMarker, RightOfThePlotShowsTheTourLengthAndTheLastPoint) {
  MouseFixture f;
  const CursorMarker m = CursorMarkerAt(*f.hit, 1060, 200, MarkerLine::Pointer, false);
  EXPECT_EQ(m.point, kTourLast);
  EXPECT_EQ(m.kmField, "20,00 km / 1480 hm / 6,0 %");
  ASSERT_TRUE(m.modeField.has_value());
  EXPECT_EQ(*m.modeField, "18,0 km/h - 300 P/min - 10:33:20");
}

// Outside the 1100-pixel picture there is no mode field, and y −1 hides the line. The km field at
// x −5 reads the pointer's own distance (−5 − 50) / 50 = −1.1 km with the first point's altitude.
TEST(CursorMarker, OutsideThePictureTheModeFieldKeepsItsTextAndTheLineHides) {
  MouseFixture f;
  for (int x : {-5, 1101}) {
    const CursorMarker m = CursorMarkerAt(*f.hit, x, 200, MarkerLine::Pointer, false);
    EXPECT_FALSE(m.modeField.has_value()) << x;
    EXPECT_EQ(m.y, -1) << x;
  }
  // At the left edge the first point is read, with no gradient before it.
  EXPECT_EQ(CursorMarkerAt(*f.hit, -5, 0, MarkerLine::None, false).kmField, "-1,10 km / 280 hm / 0,0 %");
}

// None gives y −1. PointAltitude puts the line at the point's height: 460 m at 3 km → 560 − 230 =
// 330.
TEST(CursorMarker, TheHorizontalLineFollowsThePointerThePointOrNothing) {
  MouseFixture f;
  EXPECT_EQ(CursorMarkerAt(*f.hit, XOfKm(3), 77, MarkerLine::None, false).y, -1);
  EXPECT_EQ(CursorMarkerAt(*f.hit, XOfKm(3), 77, MarkerLine::PointAltitude, false).y, YOfAltitude(460));
}

// On the time axis x 550 is 1000 s, which is point 100 at 10 km. The last argument turns clock
// 10:16:40 into elapsed 00:16:40.
TEST(CursorMarker, ATimeAxisShowsThePointsDistanceAndWithZTypTheElapsedTime) {
  MouseFixture f(WholeTimeView());
  const int x = 50 + 500;  // 1000 s: point 100
  const CursorMarker clock = CursorMarkerAt(*f.hit, x, 0, MarkerLine::None, false);
  EXPECT_EQ(clock.kmField, "10,00 km / 880 hm / 6,0 %");
  EXPECT_EQ(*clock.modeField, "18,0 km/h - 200 P/min - 10:16:40");
  EXPECT_EQ(*CursorMarkerAt(*f.hit, x, 0, MarkerLine::None, true).modeField, "18,0 km/h - 200 P/min - 00:16:40");
}

// The balloon's hm and the km field follow the pointer's height, giving 500 rather than point 30's
// 460 m. Unlike the cursor marker, the km field ends with elapsed time rather than gradient.
TEST(PointInfo, BalloonLinesAndKmFieldForThePointUnderThePointer) {
  MouseFixture f;
  f.profile->series.Cadence[30] = 85;
  f.profile->series.Temperature[30] = 10;
  f.profile->series.Speed[30] = 20;
  const PointInfo info = PointInfoAt(*f.hit, XOfKm(3), YOfAltitude(500));
  EXPECT_EQ(info.point, 30);
  EXPECT_EQ(info.kmField, "3,00 km / 500 hm / 00:05:00");
  const std::vector<std::string> expected{
      "3,00 km - 500 hm - (6,0) %",
      "20,0 km/h - 130 P/Min - 85 RPM",
      "10,0 °C - WC: 3,3°C",
      "00:05:00",
  };
  EXPECT_EQ(info.lines, expected);
}

// Windchill reads "0 °C" at −40 and falls back to the air temperature under 8 km/h. x 10 picks
// point 0, whose y 300 reads (560 − 300) × 2 = 520 hm. The speed line ends after pulse since point
// 0's cadence is unset.
TEST(PointInfo, WithoutTemperatureTheWindchillReadsZero) {
  EXPECT_EQ(WindchillText(-40, 30), "WC: 0 °C");
  EXPECT_EQ(WindchillText(5, 4), "WC: 5,0°C");  // below 8 km/h the air itself
  MouseFixture f;
  f.profile->series.Temperature[0] = -40;
  const PointInfo info = PointInfoAt(*f.hit, 10, 300);
  EXPECT_EQ(info.point, 0);
  EXPECT_EQ(info.lines[0], "-0,80 km - 520 hm - (0,0) %");  // first point: no gradient
  EXPECT_EQ(info.lines[1], "18,0 km/h - 100 P/Min");        // no cadence part
  EXPECT_EQ(info.lines[2], "-40,0 °C - WC: 0 °C");
}

// Beyond the plot on the time axis, x 1070 still reads the last point. y at 0 m gives 0 hm, and
// the elapsed time is 200 × 10 = 2000 s.
TEST(PointInfo, ATimeAxisBeyondThePlotReadsTheLastPoint) {
  MouseFixture f(WholeTimeView());
  const PointInfo info = PointInfoAt(*f.hit, 1070, YOfAltitude(0));
  EXPECT_EQ(info.point, kTourLast);
  EXPECT_EQ(info.lines[0], "20,00 km - 0 hm - (6,0) %");
  EXPECT_EQ(info.lines[2], "12,5°C - WC: " + formatFixed(Windchill(12.5, 18), 1) + "°C");
  EXPECT_EQ(info.lines[3], "00:33:20");
}

// Tab 1 gives the tour block, then the day block, split by dashes. Distance and speed round to one
// decimal (54.26 → 54,3), and tabs 0 and 2 give no lines.
TEST(DayInfo, TheYearTabShowsTheTourAndTheDayDetails) {
  DayInfoEntry e;
  e.day = 3;
  e.month = 7;
  e.year = 2026;
  e.distance = 54.26;
  e.duration = "02:10:00";
  e.avgSpeed = 25.04;
  e.climb = 640;
  e.avgPulse = 131;
  e.weight = 72.5;
  e.restingPulse = 48;
  e.temperature = 21;
  const std::vector<std::string> expected{
      "Datum: 03.07.2026", "--------",          "Distanz: 54,3 km", "Dauer: 02:10:00 h",
      "Geschw.: 25,0 km/h", "Höhenmeter: 640 m", "ø-Puls: 131 P/min", "--------",
      "Gewicht: 72,5 kg",  "Ruhepuls: 48 P/Min", "Temperatur: 21°C"};
  EXPECT_EQ(DayInfoLines(e, 1), expected);
  EXPECT_TRUE(DayInfoLines(e, 2).empty());
  EXPECT_TRUE(DayInfoLines(e, 0).empty());
}

// Tab 3 gives only the day block, adding weather and mood, with n.a. for temperature −39. Codes 6,
// −1 and 10 name no weather or mood.
TEST(DayInfo, TheDayDetailsTabNamesWeatherAndMoodOrNA) {
  DayInfoEntry e;
  e.day = 24;
  e.month = 12;
  e.year = 2025;
  e.weight = 70;
  e.restingPulse = 50;
  e.temperature = -39;  // not given
  e.weather = 2;
  e.mood = 3;
  const std::vector<std::string> expected{"Datum: 24.12.2025", "--------",         "Gewicht: 70 kg",
                                          "Ruhepuls: 50 P/Min", "Temperatur: n.a.", "Wetter: bewölkt",
                                          "Stimmung: mäßig"};
  EXPECT_EQ(DayInfoLines(e, 3), expected);
  const struct {
    int value;
    const char* weather;
    const char* mood;
  } cases[] = {{0, "sonnig", "sehr gut"}, {5, "Indoor", "krank"}, {6, "n.a.", "n.a."}, {-1, "n.a.", "n.a."},
               {10, "n.a.", "n.a."}};
  for (const auto& c : cases) {
    EXPECT_EQ(WeatherText(c.value), c.weather) << c.value;
    EXPECT_EQ(MoodText(c.value), c.mood) << c.value;
  }
}

// The first caption names the other axis, the second depends on whether the tab is 0, and the flag
// copies the files argument.
TEST(ContextMenu, TheThreeEntriesFollowAxisTabAndClipboard) {
  const struct {
    bool timeAxis;
    int tab;
    bool files;
    ContextMenuCaptions expected;
  } cases[] = {
      {false, 0, false, {"Zeitachse", "Kurvenskalierung", false}},
      {true, 0, true, {"Wegachse", "Kurvenskalierung", true}},
      {false, 1, false, {"Zeitachse", "Diagrammskalierung", false}},
      {true, 3, false, {"Wegachse", "Diagrammskalierung", false}},
  };
  for (const auto& c : cases) EXPECT_EQ(ContextMenuCaptionsFor(c.timeAxis, c.tab, c.files), c.expected);
  // Day and month are padded to two digits: 5 and 3 become 05.03.
  EXPECT_EQ(BalanceMarkerText(5, 3, 2024), "Datum: 05.03.2024");
}

}  // namespace
}  // namespace alt::testing
