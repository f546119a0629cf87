/*
 * Builds the texts shown about the chart point under the pointer. These are the cursor marker's
 * status fields, the Shift-click balloon lines, the day balloon and date marker of the balance
 * charts, and the captions of the context menu. Each entry point asks ChartHitTest for the
 * position at x, the point index there and that point's gradient, altitude or elapsed time. It
 * then formats the series values at that index with the small helpers below. No function keeps
 * state, so they may be called in any order.
 */
#include "chart/point_info.h"

#include <array>
#include <cstdio>

#include "chart/curve_values.h"
#include "model/tour_length.h"
#include "platform/number_format.h"

namespace alt {
namespace {

// The marker for "no temperature was recorded" at a point.
constexpr double kNoTemperature = -40;

std::string fixed(double value, int decimals) { return formatFixed(value, decimals); }

// A value as a person writes it: at most one decimal, none when it is whole.
std::string plain(double value) {
  // The text uses the decimal comma, so a whole value ends in ",0" and loses it: 12.0 gives "12",
  // 12.5 stays "12,5", and "0,0" becomes "0". A rounded "-0,0" would otherwise be left as "-0",
  // which the next line turns into "0".
  std::string text = formatFixed(value, 1);
  if (text.size() > 2 && text.compare(text.size() - 2, 2, ",0") == 0) text.resize(text.size() - 2);
  if (text == "-0") text = "0";
  return text;
}

std::string twoDigits(int value) {
  char buffer[16];
  // "%02d" pads to at least two digits, so 7 gives "07" and 123 stays "123".
  std::snprintf(buffer, sizeof buffer, "%02d", value);
  return buffer;
}

std::string dateText(int day, int month, int year) {
  return twoDigits(day) + "." + twoDigits(month) + "." + std::to_string(year);
}

std::string dayTemperature(double celsius) {
  // A temperature that TemperatureRecorded rejects shows "n.a." in place of a number.
  return TemperatureRecorded(celsius) ? plain(celsius) + "°C" : std::string("n.a.");
}

}  // namespace

CursorMarker CursorMarkerAt(const ChartHitTest& hit, int x, int y, MarkerLine line, bool clockAsElapsed) {
  const ChartLayout& l = hit.layout();
  const TDKPType& s = hit.profile().series;
  // On a time axis this position is in seconds, so the km field takes the point's distance
  // instead.
  const double position = hit.positionAtX(x);
  CursorMarker m;
  m.x = x;
  m.point = hit.pointAt(position);
  double shown = hit.timeAxis() ? s.Distance[m.point] : position;
  // Right of the plot the marker sticks to the tour's last point, and the km field shows the whole
  // tour length rather than a position.
  if (hit.beyondPlot(x)) {
    m.point = hit.lastIndex();
    shown = TourLength(hit.profile());
  }
  const int i = m.point;
  m.kmField = fixed(shown, 2) + " km / " + std::to_string(s.Altitude[i]) + " hm / " + fixed(hit.gradientAt(i), 1) + " %";

  // Outside the chart width modeField stays unset, so the status field keeps its normal text.
  const bool outside = x < 0 || x > l.W;
  if (!outside) {
    // The elapsed time replaces the recorded clock text only when both the time axis and
    // `clockAsElapsed` hold.
    const std::string clock = hit.timeAxis() && clockAsElapsed ? formatTime(hit.elapsedOf(i)) : s.TimeText[i];
    m.modeField = fixed(s.Speed[i], 1) + " km/h - " + std::to_string(s.Pulse[i]) + " P/min - " + clock;
  }
  switch (line) {
    case MarkerLine::None: m.y = -1; break;
    // -1 means no horizontal line; with Pointer the line also disappears once x leaves the chart.
    case MarkerLine::Pointer: m.y = outside ? -1 : y; break;
    case MarkerLine::PointAltitude: m.y = AltitudeToY(l, s.Altitude[i]); break;
  }
  return m;
}

std::string WindchillText(double celsius, double kmh) {
  // The exact comparison with the -40 marker gives the fixed text "WC: 0 °C" without calling
  // Windchill.
  if (celsius == kNoTemperature) return "WC: 0 °C";
  return "WC: " + fixed(Windchill(celsius, kmh), 1) + "°C";
}

PointInfo PointInfoAt(const ChartHitTest& hit, int x, int y) {
  const TDKPType& s = hit.profile().series;
  const double position = hit.positionAtX(x);
  PointInfo info;
  info.point = hit.pointAt(position);
  // Unlike the cursor marker, the point snaps to the last index beyond the plot only on a time
  // axis; on a distance axis the point from pointAt is kept.
  if (hit.timeAxis() && hit.beyondPlot(x)) info.point = hit.lastIndex();
  const int i = info.point;
  // On a time axis the position is seconds; the balloon speaks of km, so it shows the point's
  // distance there, as the cursor marker does.
  const double shown = hit.timeAxis() ? s.Distance[i] : position;
  const std::string km = fixed(shown, 2);
  // The altitude comes from the pointer's y, not from the point's recorded altitude.
  const std::string altitude = fixed(hit.altitudeAtY(y), 0);
  const std::string elapsed = formatTime(hit.elapsedOf(i));
  // A cadence of 0 leaves out the whole " - n RPM" part of the second balloon line.
  const std::string cadence = s.Cadence[i] != 0 ? " - " + std::to_string(s.Cadence[i]) + " RPM" : std::string();
  // The spacing before the unit differs: "°C" directly on a time axis, " °C" with a space on a
  // distance axis.
  const std::string temperature = fixed(s.Temperature[i], 1) + (hit.timeAxis() ? "°C" : " °C");

  info.kmField = km + " km" + " / " + altitude + " hm" + " / " + elapsed;
  info.lines = {
      km + " km - " + altitude + " hm - (" + fixed(hit.gradientAt(i), 1) + ") %",
      fixed(s.Speed[i], 1) + " km/h - " + std::to_string(s.Pulse[i]) + " P/Min" + cadence,
      temperature + " - " + WindchillText(s.Temperature[i], s.Speed[i]),
      elapsed,
  };
  return info;
}

std::string WeatherText(int weather) {
  static const std::array<const char*, 6> texts{"sonnig", "wechselhaft", "bewölkt", "Regen", "Schnee", "Indoor"};
  // Any index outside 0..5, such as the default 10, gives "n.a.".
  return weather >= 0 && weather < 6 ? texts[weather] : "n.a.";
}

std::string MoodText(int mood) {
  static const std::array<const char*, 6> texts{"sehr gut", "gut", "normal", "mäßig", "schlecht", "krank"};
  return mood >= 0 && mood < 6 ? texts[mood] : "n.a.";
}

std::vector<std::string> DayInfoLines(const DayInfoEntry& e, int tab) {
  const std::string date = "Datum: " + dateText(e.day, e.month, e.year);
  const std::string pulse = "Ruhepuls: " + std::to_string(e.restingPulse) + " P/Min";
  const std::string temperature = "Temperatur: " + dayTemperature(e.temperature);
  // Tab 1 lists the ride values together with weight, resting pulse and temperature; tab 3 adds
  // weather and mood and shows the weight through `plain`, so 72.0 appears as "72".
  if (tab == 1) {
    return {date,
            "--------",
            "Distanz: " + fixed(e.distance, 1) + " km",
            "Dauer: " + e.duration + " h",
            "Geschw.: " + fixed(e.avgSpeed, 1) + " km/h",
            "Höhenmeter: " + std::to_string(e.climb) + " m",
            "ø-Puls: " + std::to_string(e.avgPulse) + " P/min",
            "--------",
            "Gewicht: " + fixed(e.weight, 1) + " kg",
            pulse,
            temperature};
  }
  if (tab == 3) {
    return {date,
            "--------",
            "Gewicht: " + plain(e.weight) + " kg",
            pulse,
            temperature,
            "Wetter: " + WeatherText(e.weather),
            "Stimmung: " + MoodText(e.mood)};
  }
  // Any other tab gives no lines at all.
  return {};
}

std::string BalanceMarkerText(int day, int month, int year) { return "Datum: " + dateText(day, month, year); }

ContextMenuCaptions ContextMenuCaptionsFor(bool timeAxis, int tab, bool clipboardHasFiles) {
  ContextMenuCaptions c;
  // The axis caption names the axis the entry switches to, which is the one not currently shown.
  c.axis = timeAxis ? "Wegachse" : "Zeitachse";
  c.scaling = tab == 0 ? "Kurvenskalierung" : "Diagrammskalierung";
  c.pasteEnabled = clipboardHasFiles;
  return c;
}

}  // namespace alt
